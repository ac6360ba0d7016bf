#include "reminder/core/event_editor.h"

#include "engine/date_parser.h"
#include "engine/intl_settings.h"
#include "engine/period.h"
#include "engine/period_parser.h"
#include "engine/time_parser.h"
#include "platform/portable/date_format.h"
#include "platform/portable/datetime.h"
#include "platform/portable/strings.h"

namespace reminder {

namespace {

// A summary part that names a date or time; a value outside the calendar cannot be
// named and reads as unreadable.
std::string dated_part(const char* prefix, const char* pattern, double dt) {
  try {
    return prefix + rt::format_date_time(pattern, dt);
  } catch (const rt::convert_error&) {
    return unreadable_mark;
  }
}

std::string on_date(double date) { return dated_part("on ", "ddd ddddd", date); }
std::string at_time(double time) { return dated_part("at ", "t", time); }
std::string last_day(double date) { return dated_part("last day ", "ddd ddddd", date); }

std::string field_date_text(double date) {
  try {
    return rt::format_date_time("ddddd", date);
  } catch (const rt::convert_error&) {
    return unreadable_mark;
  }
}

// A period as loading writes it into its field: "2 wks", "1 day", empty for none. A unit
// the editor never writes (a damaged record) shows the count and "???".
std::string period_text(std::int32_t count, std::uint8_t unit) {
  if (count == 0) return "";
  if (unit > engine::unit_year) return rt::format("%d %s", count, unreadable_mark);
  return engine::format_period(count, unit, "%d %s");
}

std::string period_part(std::int32_t count, std::uint8_t unit, const char* fmt) {
  if (count == 0) return "";
  if (unit > engine::unit_year) return unreadable_mark;
  return engine::format_period(count, unit, fmt);
}

constexpr const char* every_fmt = "every %d %s";
constexpr const char* warn_fmt = "warn %d %s before";
constexpr const char* rewarn_fmt = "re-warn every %d %s";
constexpr const char* reserved_fmt = "%d %s reserved";

bool contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

}  // namespace

day_month_year advance_one_day(day_month_year d) {
  const std::uint16_t length = engine::days_in_month(d.month, d.year);
  if (d.day == 0 || d.day > length) return d;
  if (++d.day > length) {
    d.day = 1;
    if (++d.month > 12) {
      d.month = 1;
      ++d.year;
    }
  }
  return d;
}

time_reading parse_time_edit(const std::string& text) {
  std::uint16_t hour = 0, minute = 0;
  bool is_am = false, next_day = false;
  std::string t = text;
  engine::parse_time(hour, minute, is_am, next_day, t);
  const std::uint16_t h24 = engine::uses_24_hour_clock ? hour : engine::to_24_hour(hour, is_am);
  time_reading r;
  r.readable = rt::try_encode_time(h24, minute, 0, 0, r.time);
  if (!r.readable) r.time = 0;
  r.next_day = r.readable && next_day;
  return r;
}

std::string update_schedule_summary(const schedule_summary& s) {
  std::string line = "Event is scheduled " + s.date + ", " + s.time;
  for (const std::string* part : {&s.recurrence, &s.until, &s.warning, &s.rewarn, &s.reserved}) {
    if (!part->empty()) line += ", " + *part;
  }
  return line;
}

std::string startup_folder_of(const std::string& text, const exists_fn& exists) {
  const std::string program = split_program(text, exists).program;
  const std::size_t cut = program.find_last_of(":\\");
  return cut == std::string::npos ? "" : program.substr(0, cut + 1);
}

sched_ev_editor::sched_ev_editor(double today) : today_(today) {}

editor_texts sched_ev_editor::init_new_event(engine::event_kind kind,
                                             const engine::t_ini_data& settings) {
  edit_ev_data = engine::t_event_data{};
  edit_ev_data.item_height = 200;
  edit_ev_data.confirm = kind == engine::event_kind::message;
  edit_ev_data.date = tomorrow();
  edit_ev_data.until_date = engine::no_date;
  sound.show_sound_settings(edit_ev_data, settings.default_sound_type, settings.default_sound_path,
                            settings.default_sound_count, settings.default_sound_spacing);
  added_exceptions.clear();
  date_status_.reset();  // untouched: the date stays tomorrow
  date_typed_ = 0;
  date_parts_ = {};
  time_next_day_ = false;
  loaded_date_text_.clear();
  loaded_month_weekday_ = loaded_month_nth_ = 0;
  summary = schedule_summary{};
  summary.date = on_date(tomorrow());
  summary.time = at_time(1.0);

  editor_texts t;
  t.sound_path = edit_ev_data.sound_path;
  t.sound_count = sound_number_text(edit_ev_data.sound_count);
  t.sound_spacing = sound_number_text(edit_ev_data.sound_spacing);
  return t;
}

editor_texts sched_ev_editor::load_event_for_edit(const engine::t_event_data& d) {
  init_new_event(engine::event_kind::message, engine::t_ini_data{});
  edit_ev_data = d;
  edit_ev_data.item_height = 200;
  loaded_month_weekday_ = d.month_weekday;
  loaded_month_nth_ = d.month_nth;

  editor_texts t;
  t.text = d.text;
  t.startup_dir = d.startup_dir;
  t.confirm = d.confirm;
  t.date = loaded_date_text_ = field_date_text(d.date);
  date_changed(t.date);
  t.time = rt::format_date_time("t", rt::time_of(d.time));
  time_changed(t.time);

  // Each field reads its text back as typing it would; a field of a damaged unit is left
  // unread so that its record keeps what the file held and OK refuses it.
  struct period_field {
    std::string& text;
    std::int32_t count;
    std::uint8_t unit;
    void (sched_ev_editor::*changed)(const std::string&);
    std::string& part;
  };
  for (const period_field& f : {
           period_field{t.recurr, d.recurr_count, d.recurr_unit, &sched_ev_editor::recurr_changed,
                        summary.recurrence},
           period_field{t.warning, d.warn_count, d.warn_unit, &sched_ev_editor::warning_changed,
                        summary.warning},
           period_field{t.rewarn, d.rewarn_count, d.rewarn_unit, &sched_ev_editor::rewarn_changed,
                        summary.rewarn},
           period_field{t.reserved, d.reserved_count, d.reserved_unit,
                        &sched_ev_editor::reserved_changed, summary.reserved},
       }) {
    f.text = period_text(f.count, f.unit);
    if (f.count != 0 && f.unit > engine::unit_year) {
      f.part = unreadable_mark;
    } else if (!f.text.empty()) {
      (this->*f.changed)(f.text);
    }
  }
  const bool has_until = d.until_date <= engine::no_date - engine::tolerance;
  if (has_until) {
    t.until = field_date_text(d.until_date);
    until_changed(t.until);
  }
  t.exceptions = d.exceptions;
  sound.show_sound_settings(edit_ev_data, d.sound_type, d.sound_path, d.sound_count,
                            d.sound_spacing);
  t.sound_path = edit_ev_data.sound_path;
  t.sound_count = sound_number_text(edit_ev_data.sound_count);
  t.sound_spacing = sound_number_text(edit_ev_data.sound_spacing);

  // The summary tells the record as the fields left it; a field that could not read its
  // own text keeps its mark.
  const engine::t_event_data& r = edit_ev_data;
  const auto keep_mark = [](std::string& part, std::string value) {
    if (part != unreadable_mark) part = std::move(value);
  };
  keep_mark(summary.date, on_date(r.date));
  keep_mark(summary.time, at_time(r.time));
  keep_mark(summary.recurrence, period_part(r.recurr_count, r.recurr_unit, every_fmt));
  keep_mark(summary.until,
            r.until_date <= engine::no_date - engine::tolerance ? last_day(r.until_date) : "");
  keep_mark(summary.warning, period_part(r.warn_count, r.warn_unit, warn_fmt));
  keep_mark(summary.rewarn, period_part(r.rewarn_count, r.rewarn_unit, rewarn_fmt));
  keep_mark(summary.reserved, period_part(r.reserved_count, r.reserved_unit, reserved_fmt));
  return t;
}

void sched_ev_editor::apply_date() {
  double date = date_typed_ < 0.1 ? tomorrow() : date_typed_;
  // A time that has already gone by today means that time tomorrow: the date moves with
  // it, or the event would be announced at once.
  if (date_status_ == engine::parse_status::recognised && time_next_day_ && date_typed_ == today_) {
    const day_month_year next = advance_one_day(date_parts_);
    double moved;
    if (rt::try_encode_date(next.year, next.month, next.day, moved)) date = moved;
  }
  edit_ev_data.date = date;
  if (date_status_ == engine::parse_status::recognised ||
      date_status_ == engine::parse_status::monthly_special)
    summary.date = on_date(date);
}

void sched_ev_editor::date_changed(const std::string& text) {
  std::int32_t weekday = 0, nth = 0;
  engine::parse_status status;
  day_month_year p;
  date_typed_ = engine::date_text_to_date(text, p.day, p.month, p.year, weekday, nth, status);
  date_status_ = status;
  date_parts_ = p;
  if (status == engine::parse_status::monthly_special) {
    edit_ev_data.month_weekday = weekday;
    edit_ev_data.month_nth = nth;
  } else if (loaded_month_weekday_ != 0 && text == loaded_date_text_) {
    // Loading writes a monthly event's date as a plain date: while that text stays, the
    // event keeps its rule.
    edit_ev_data.month_weekday = loaded_month_weekday_;
    edit_ev_data.month_nth = loaded_month_nth_;
  } else {
    edit_ev_data.month_weekday = 0;
  }
  apply_date();
  if (status == engine::parse_status::empty_or_none ||
      status == engine::parse_status::not_recognised)
    summary.date = unreadable_mark;
}

void sched_ev_editor::time_changed(const std::string& text) {
  const time_reading r = parse_time_edit(text);
  edit_ev_data.time = r.time;
  time_next_day_ = r.next_day;
  summary.time = r.readable ? at_time(r.time) : unreadable_mark;
  apply_date();
}

void sched_ev_editor::period_changed(const std::string& text, std::int32_t& count,
                                     std::uint8_t& unit, std::string& part, const char* fmt) {
  engine::parse_status status;
  count = engine::period_text_to_count(text, unit, status);
  part = status == engine::parse_status::recognised      ? engine::format_period(count, unit, fmt)
         : status == engine::parse_status::empty_or_none ? std::string()
                                                         : std::string(unreadable_mark);
}

void sched_ev_editor::recurr_changed(const std::string& text) {
  engine::t_event_data& r = edit_ev_data;
  period_changed(text, r.recurr_count, r.recurr_unit, summary.recurrence, every_fmt);
  added_exceptions.clear();
  if (contains(text, "week")) {
    if (contains(text, "end")) added_exceptions = weekend_exceptions;
    if (contains(text, "day")) added_exceptions = weekday_exceptions;
  }
  if (!added_exceptions.empty()) {
    r.recurr_count = 1;
    r.recurr_unit = engine::unit_day;
    summary.recurrence = engine::format_period(1, engine::unit_day, every_fmt);
  }
}

void sched_ev_editor::until_changed(const std::string& text) {
  std::int32_t weekday = 0, nth = 0;
  engine::parse_status status;
  day_month_year p;
  const double until =
      engine::date_text_to_date(text, p.day, p.month, p.year, weekday, nth, status);
  const bool empty = status == engine::parse_status::empty_or_none;
  edit_ev_data.until_date = empty || p.year == 0 ? engine::no_date : until;
  summary.until = empty ? std::string()
                  : status == engine::parse_status::not_recognised
                      ? std::string(unreadable_mark)
                      : last_day(edit_ev_data.until_date);
}

void sched_ev_editor::warning_changed(const std::string& text) {
  engine::t_event_data& r = edit_ev_data;
  period_changed(text, r.warn_count, r.warn_unit, summary.warning, warn_fmt);
}

void sched_ev_editor::rewarn_changed(const std::string& text) {
  engine::t_event_data& r = edit_ev_data;
  period_changed(text, r.rewarn_count, r.rewarn_unit, summary.rewarn, rewarn_fmt);
}

void sched_ev_editor::reserved_changed(const std::string& text) {
  engine::t_event_data& r = edit_ev_data;
  period_changed(text, r.reserved_count, r.reserved_unit, summary.reserved, reserved_fmt);
}

void sched_ev_editor::field_changed(editor_field f, const std::string& text) {
  switch (f) {
    case editor_field::date: date_changed(text); break;
    case editor_field::time: time_changed(text); break;
    case editor_field::recurr: recurr_changed(text); break;
    case editor_field::until: until_changed(text); break;
    case editor_field::warning: warning_changed(text); break;
    case editor_field::rewarn: rewarn_changed(text); break;
    case editor_field::reserved: reserved_changed(text); break;
    default: break;
  }
}

text_change sched_ev_editor::text_changed(const std::string& text, engine::event_kind kind,
                                          const exists_fn& exists) {
  text_change c;
  const bool path = text.size() > 1 && text[1] == ':' && text[0] != ':';
  c.warn_full_path = kind == engine::event_kind::file && text.size() > 1 && text[1] != ':';
  if (path) {
    edit_ev_data.startup_dir = startup_folder_of(text, exists);
    c.startup_dir_changed = true;
  }
  return c;
}

void sched_ev_editor::text_left(const std::string& memo_text) {
  edit_ev_data.text = memo_text.empty() ? engine::no_text_entered : memo_text;
}

std::string sched_ev_editor::exceptions_left(const std::string& memo_text) {
  edit_ev_data.exceptions = memo_text.empty() ? std::string() : read_exceptions_memo(memo_text);
  return edit_ev_data.exceptions;
}

sched_ev_editor::confirm_result sched_ev_editor::confirm(const std::string& text_memo,
                                                         const std::string& exceptions_memo,
                                                         engine::t_ini_data& settings) {
  text_left(text_memo);
  confirm_result r;
  r.exceptions_memo = exceptions_left(exceptions_memo + added_exceptions);
  r.code = validate();
  if (r.code == 0) store_default_sound(edit_ev_data, settings);
  return r;
}

int sched_ev_editor::validate() const {
  return validate_event(
      {summary, sound.path_text, sound.count_text, sound.spacing_text, edit_ev_data});
}

}  // namespace reminder
