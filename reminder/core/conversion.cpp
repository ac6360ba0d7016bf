#include "reminder/core/conversion.h"

#include <exception>
#include <new>

#include "engine/list_item.h"
#include "engine/period.h"
#include "platform/portable/datetime.h"
#include "platform/portable/errors.h"
#include "platform/portable/files.h"
#include "reminder/core/event_editor.h"
#include "reminder/core/event_file.h"

namespace reminder {

namespace {

constexpr const char* conversion_successful =
    "Conversion successful! You are now up and running with the old events.";

// The event kind as the version 1.62 reader tells it.
bool is_file_text(const std::string& text) { return text.size() >= 2 && text[1] == ':'; }

// Text lines ended by "~", then confirm, the date line (year, month, day, hour, minute),
// recurrence, warning, reserved period and the monthly rule.
bool read_v162_event(event_file_reader& r, engine::t_event_data& d,
                     const engine::t_ini_data& settings, const exists_fn& exists) {
  d = engine::t_event_data{};
  d.item_height = engine::max_item_height;
  bool first = true;
  bool text_ended = false;
  while (!r.at_end()) {
    const std::string line = r.read_line();
    if (line == "~") {
      text_ended = true;
      break;
    }
    if (!first) d.text += detail::crlf;
    d.text += line;
    first = false;
  }
  r.clear_ran_out();
  d.confirm = r.read_byte() != 0;
  r.next_line();
  const int year = r.read_int(), month = r.read_int(), day = r.read_int();
  const int hour = r.read_int(), minute = r.read_int();
  r.next_line();
  d.recurr_count = r.read_int();
  d.recurr_unit = r.read_byte();
  r.next_line();
  d.warn_count = r.read_int();
  d.warn_unit = r.read_byte();
  r.next_line();
  d.reserved_count = r.read_int();
  d.reserved_unit = r.read_byte();
  r.next_line();
  d.month_weekday = r.read_int();
  d.month_nth = r.read_int();
  r.next_line();
  if (!text_ended || r.ran_out()) return false;

  if (!rt::try_encode_date(year, month, day, d.date) ||
      !rt::try_encode_time(hour, minute, 0, 0, d.time)) {
    throw rt::convert_error("Not a valid date or time");
  }
  if (is_file_text(d.text)) d.startup_dir = startup_folder_of(d.text, exists);
  d.until_date = engine::no_date;
  d.trigger_datetime = d.date + d.time;
  if (d.warn_count > 0) {
    d.trigger_datetime = engine::subtract_period(d.warn_count, d.warn_unit, d.trigger_datetime);
  }
  d.sound_type = settings.default_sound_type;
  d.sound_path = settings.default_sound_path.substr(0, engine::sound_path_max);
  d.sound_count = settings.default_sound_count;
  d.sound_spacing = settings.default_sound_spacing;
  return true;
}

std::string file_of(old_layout layout) {
  return layout == old_layout::v162 ? event_file_name : v202_file_name;
}

}  // namespace

bool read_v202_event(event_file_reader& r, engine::t_event_data& ev_data) {
  ev_data = engine::t_event_data{};
  r.read_int();
  r.next_line();
  for (int i = 0; i < 4; ++i) r.read_real();
  r.next_line();
  r.read_int();
  r.read_int();
  r.next_line();
  const bool text_ended = read_block_head(r, ev_data);
  ev_data.exceptions.clear();
  ev_data.overlap = false;
  return text_ended && !r.ran_out();
}

old_events read_old_events(old_layout layout, const std::string& bytes,
                           const engine::t_ini_data& settings, const exists_fn& exists) {
  old_events result;
  event_file_reader r(bytes);
  const std::string header = r.read_line();
  if (header == event_file_header) {
    result.current_format = true;
    return result;
  }
  if (layout == old_layout::v202) r.next_line();
  try {
    while (!r.only_blanks_left()) {
      engine::t_event_data d;
      const bool whole = layout == old_layout::v162 ? read_v162_event(r, d, settings, exists)
                                                    : read_v202_event(r, d);
      if (!whole || !fits_event_file(d)) throw rt::convert_error("Not an event block");
      auto ev = engine::t_event::create(d, false);
      ev->get_sort_str();
      result.events.push_back(std::move(ev));
    }
  } catch (const std::exception&) {
    result.damaged = true;
    result.events.clear();
  }
  if (!detail::only_blanks(r.after_end())) {
    result.damaged = true;
    result.events.clear();
  }
  return result;
}

conversion_result convert_old_events(old_layout layout, event_store& store,
                                     const std::string& program_dir,
                                     const engine::t_ini_data& settings, event_file_host& host,
                                     const exists_fn& exists) {
  conversion_result result;
  const std::string path = program_dir + file_of(layout);
  if (!rt::file_exists(path)) return result;
  old_events read;
  try {
    // Read whole and closed before the store or any file changes.
    const std::optional<std::string> bytes = rt::read_file(path);
    if (!bytes) {
      result.status = conversion_status::unreadable;
      return result;
    }
    read = read_old_events(layout, *bytes, settings, exists);
  } catch (const std::bad_alloc&) {
    result.status = conversion_status::no_memory;
    return result;
  }
  if (read.current_format) {
    result.status = conversion_status::current_format;
    return result;
  }
  if (read.damaged) {
    result.status = conversion_status::damaged;
    return result;
  }
  if (read.events.empty()) {
    result.status = conversion_status::no_events;
    return result;
  }

  result.events = static_cast<int>(read.events.size());
  std::vector<const engine::t_event*> added;
  std::vector<std::unique_ptr<engine::t_event>> replaced;
  try {
    added.reserve(read.events.size());
    for (const auto& ev : read.events) added.push_back(ev.get());
    if (layout == old_layout::v162) {
      replaced.reserve(static_cast<std::size_t>(store.count()));
      while (!store.empty()) replaced.push_back(store.take(store.count() - 1));
    }
    // Adding all at once leaves the store as it was when memory runs out.
    store.add_all(std::move(read.events));
  } catch (const std::bad_alloc&) {
    // The converted events are freed by now: there is room to give the replaced ones back.
    if (!replaced.empty()) store.add_all(std::move(replaced));
    result.status = conversion_status::no_memory;
    result.events = 0;
    return result;
  }

  if (host.write_event_file(layout == old_layout::v162)) {
    result.status = conversion_status::converted;
    return result;
  }
  for (const engine::t_event* ev : added) store.remove(store.index_of(ev));
  if (!replaced.empty()) store.add_all(std::move(replaced));
  result.status = conversion_status::not_written;
  result.events = 0;
  return result;
}

std::optional<conversion_notice> conversion_message(old_layout layout, const conversion_result& r) {
  const bool v162 = layout == old_layout::v162;
  const std::string failed = v162 ? "Conversion unsuccessful. Possibly, plimora.que corrupt or "
                                    "incorrect version."
                                  : "Plimpro202.evs is corrupt, or not from V2.02.";
  const std::string unchanged = " The events and the event file are as they were.";
  switch (r.status) {
    case conversion_status::no_file:
      if (v162) return std::nullopt;
      return conversion_notice{false, "Hint: Rename your old V2.02 file to Plimpro202.evs"};
    case conversion_status::unreadable:
      return conversion_notice{true, file_of(layout) + " could not be read." + unchanged};
    case conversion_status::current_format:
      return conversion_notice{
          true, v162 ? "PlimPro.evs is already in the current format: there is nothing to "
                       "convert. Run Plimconv.exe first (see menu)." +
                           unchanged
                     : "Plimpro202.evs is in the current format, not from V2.02." + unchanged};
    case conversion_status::damaged: return conversion_notice{true, failed + unchanged};
    case conversion_status::no_events:
      return conversion_notice{true, file_of(layout) + " holds no events." + unchanged};
    case conversion_status::not_written:
      return conversion_notice{
          true, "Conversion unsuccessful: the event file could not be written." + unchanged};
    case conversion_status::no_memory:
      return conversion_notice{
          true, "Conversion unsuccessful: the events do not fit in memory." + unchanged};
    case conversion_status::converted: return conversion_notice{false, conversion_successful};
  }
  return std::nullopt;
}

}  // namespace reminder
