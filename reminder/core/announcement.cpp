#include "reminder/core/announcement.h"

#include "engine/ini_data.h"
#include "engine/period.h"
#include "platform/portable/date_format.h"

namespace reminder {

bool is_file_event(const std::string& text) { return text.find(':') == 1; }

announcement_view describe_announcement(const engine::t_event_data& d, double now) {
  announcement_view v;
  const double occurrence = d.date + d.time;
  v.is_warning = occurrence - engine::tolerance > now;
  v.is_message = !is_file_event(d.text);
  v.put_off_visible = v.edit_visible = v.delete_visible = !v.is_warning;
  v.skip_visible = !v.is_message && !v.is_warning;
  if (v.is_warning)
    v.caption = warning_caption;
  else
    v.caption =
        std::string(due_caption) + (v.is_message ? "note message" : "confirm program launch");
  v.text = d.text;
  v.sched_date_time = rt::format_date_time("ddd ddddd, \"at\" t", occurrence);
  if (d.put_off_datetime > engine::tolerance) v.sched_date_time += put_off_note;
  v.recurr_period = d.recurr_count != 0
                        ? engine::format_period(d.recurr_count, d.recurr_unit, "every %d %s")
                        : "none";
  v.auto_run = !v.is_message && !d.confirm && !v.is_warning;
  return v;
}

void play_event_sound(std::uint8_t type, const std::string& path, std::int32_t count,
                      std::int32_t spacing, sound_output& out) {
  if (type == engine::sound_none) return;
  if (type > engine::sound_wave_file) {
    out.message(bad_sound_message);
    return;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    if (i > 0) out.wait_ms(spacing);
    if (type == engine::sound_beeps)
      out.beep();
    else
      out.play_wave(path);
  }
}

void wait_ms(std::int32_t ms, wait_clock& clock) {
  const std::uint32_t start = clock.tick_count();
  std::uint32_t t;
  do {
    t = clock.tick_count();
    clock.pause_until(t, wait_step_ms);
    clock.process_messages();
  } while (static_cast<std::int64_t>(t - start) <= ms);
}

void advance_event(event_store& store, int index, double now, overlap_view* view) {
  engine::t_event& ev = store.at(index);
  const double next = ev.update_trigger_datetime(now);
  store.reserved_changed(index);
  if (next > engine::tolerance)
    ev.data.overlap =
        check_overlap(store, ev.data.reserved_count, ev.data.reserved_unit, index, next, view);
  // An unchanged key keeps the event in its place among equal keys: a single event stays
  // ahead of another one due in the same minute, which the scan announces next.
  if (ev.get_sort_str() != store.key(index)) store.resort(index);
}

void due_announcement::start(int index) {
  state_.editor_cancelled = false;
  index_ = index;
  engine::t_event_data& d = store_.at(index).data;
  host_.play_event_sound(d.sound_type, d.sound_path, d.sound_count, d.sound_spacing);
  // The sound's waits handle window messages: take the event again.
  if (index_ >= store_.count()) return;
  engine::t_event_data& ev = store_.at(index_).data;
  view_ = describe_announcement(ev, engine::curr_date_time);
  ev.put_off_datetime = 0;
  store_.reserved_changed(index_);
  if (view_.auto_run) {
    ok();
    return;
  }
  host_.set_stay_on_top(engine::ini_data.always_on_top);
  host_.show_modal(view_);
}

void due_announcement::ok() {
  if (!state_.announcement_active) return;
  host_.play_effect(engine::effect_ok);
  if (!view_.is_message && !view_.is_warning) {
    const engine::t_event_data& d = store_.at(index_).data;
    const program_command cmd =
        split_program(d.text, [this](const std::string& path) { return host_.exists(path); });
    if (!run_succeeded(host_.run_program(cmd.program, cmd.parameters, d.startup_dir)))
      host_.error(run_failed_message);
  }
  update_ev_and_list(index_);
}

void due_announcement::skip() {
  host_.play_effect(engine::effect_cancel);
  update_ev_and_list(index_);
}

void due_announcement::put_off() {
  host_.play_effect(engine::effect_put_off);
  if (host_.put_off_dialog(index_))
    update_ev_and_list(index_);
  else
    close_unless_auto_run();  // still due: the next minute's scan announces it again
}

void due_announcement::edit() {
  host_.play_effect(engine::effect_edit);
  host_.set_stay_on_top(false);
  host_.edit_event(index_,
                   view_.is_message ? engine::event_kind::message : engine::event_kind::file);
  close_unless_auto_run();
}

void due_announcement::remove() {
  host_.play_effect(engine::effect_delete);
  host_.delete_event(index_);
  close_unless_auto_run();
}

bool due_announcement::close_query() {
  if (!state_.editor_cancelled) return true;
  state_.editor_cancelled = false;
  return false;
}

void due_announcement::update_ev_and_list(int index) {
  advance_event(store_, index, engine::curr_date_time, host_.overlap());
  close_unless_auto_run();
}

void due_announcement::close_unless_auto_run() {
  if (!view_.auto_run) host_.close();
}

}  // namespace reminder
