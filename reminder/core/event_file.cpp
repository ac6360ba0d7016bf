#include "reminder/core/event_file.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/period.h"
#include "platform/portable/datetime.h"
#include "platform/portable/errors.h"
#include "platform/portable/files.h"
#include "platform/portable/strings.h"
#include "reminder/core/event_file_reader.h"
#include "reminder/core/settings.h"

namespace reminder {
namespace {

using detail::crlf;
using detail::end_of_file_byte;
using detail::end_of_line;
using detail::is_blank;
using detail::line_end_at;
using detail::only_blanks;

constexpr int damaged_copies_max = 99;

// Largest values that keep their fields apart and that the program's own entries give.
constexpr std::int32_t count_max = 99999;
constexpr std::int32_t sound_count_max = 999;
constexpr std::int32_t sound_spacing_max = 99999;
constexpr std::uint8_t unit_max = engine::unit_year;
constexpr std::uint8_t sound_type_max = engine::sound_wave_file;

void put_int(std::string& out, std::int64_t value, int width) { rt::append_int(out, value, width); }

// A number that follows another on its line: its field's blanks are the separator, and
// a value that fills the field gets one blank before it, or the reader would take the
// two for one token.
void put_next_int(std::string& out, std::int64_t value, int width) {
  const std::size_t at = out.size();
  rt::append_int(out, value, width);
  if (!is_blank(out[at])) out.insert(at, 1, ' ');
}

void put_real(std::string& out, double value, int width, int decimals = real_decimals) {
  if (value == 0) value = 0;  // no "-0.0"
  rt::append_fixed(out, value, width, decimals);
}

void put_next_real(std::string& out, double value, int width) {
  const std::size_t at = out.size();
  put_real(out, value, width);
  if (!is_blank(out[at])) out.insert(at, 1, ' ');
}

void end_line(std::string& out) { out += crlf; }

// A string as one line of the file: a line end inside it would end the line early and
// shift every later field, and a byte 0x1A would end the file there; both become blanks.
void put_line(std::string& out, std::string_view s) {
  const std::size_t from = out.size();
  out += s;
  for (std::size_t i = from; i < out.size(); ++i) {
    if (out[i] == '\r' || out[i] == '\n' || out[i] == end_of_file_byte) out[i] = ' ';
  }
  end_line(out);
}

// The text's lines as the reader will find them (split at CR LF, CR or LF), each written
// with CR LF. A line that is "~" alone would end the text early; it is written with a
// blank after it, and reads back as "~ ".
void put_text(std::string& out, std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = end_of_line(text, start);
    const std::string_view line = text.substr(start, end - start);
    put_line(out, line == "~" ? std::string_view("~ ") : line);
    if (end == text.size()) break;
    start = end + line_end_at(text, end);
  }
  put_line(out, "~");
}

bool is_date_time(double v) { return v >= rt::min_date_time && v <= rt::max_date_time; }
bool is_date_time_or_none(double v) { return v == engine::no_date || is_date_time(v); }
bool is_count(std::int32_t v) { return v >= 0 && v <= count_max; }

// One block, into a record that is still as default-made. False when it ran past the end of the
// bytes where the file does not end: its numbers after its text was ended (the file was cut short,
// or a line held fewer numbers than it should and every later field was read from the wrong place),
// or its text at a byte 0x1A that more bytes follow.
bool read_block(event_file_reader& r, engine::t_event_data& d) {
  const bool text_ended = read_block_head(r, d);
  d.exceptions = r.read_line();
  d.overlap = false;
  return text_ended ? !r.ran_out() : only_blanks(r.after_end());
}

// A file that gave no event holds at most the header number.
bool header_only(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && is_blank(bytes[i])) ++i;
  std::size_t j = i;
  while (j < bytes.size() && !is_blank(bytes[j])) ++j;
  std::int32_t header;
  return (i == j || rt::try_str_to_int(bytes.substr(i, j - i), header)) &&
         only_blanks(bytes.substr(j));
}

// Keeps a damaged event file's bytes beside it; returns the copy's path, or "".
std::string keep_damaged_copy(const std::string& path, std::string_view bytes) {
  for (int n = 1; n <= damaged_copies_max; ++n) {
    const std::string name = path + ".damaged" + (n == 1 ? std::string() : rt::int_to_str(n));
    if (rt::file_exists(name)) {
      const auto old = rt::read_file(name);
      if (old && *old == bytes) return name;
      continue;
    }
    if (rt::write_file_replacing(name, bytes)) return name;  // else the name is taken otherwise
  }
  return std::string();
}

}  // namespace

namespace {

void append_event_block(std::string& out, const engine::t_event_data& d, std::int32_t item_height) {
  put_int(out, item_height, 4);
  end_line(out);
  put_text(out, d.text);
  put_line(out, d.startup_dir);
  put_int(out, d.confirm ? 1 : 0, 2);
  end_line(out);
  put_real(out, d.date, 8, date_decimals);
  put_next_real(out, d.time, 13);
  end_line(out);
  put_int(out, d.recurr_count, 5);
  put_next_int(out, d.recurr_unit, 2);
  end_line(out);
  put_real(out, d.until_date, 17);
  end_line(out);
  put_int(out, d.warn_count, 5);
  put_next_int(out, d.warn_unit, 2);
  end_line(out);
  put_int(out, d.rewarn_count, 5);
  put_next_int(out, d.rewarn_unit, 2);
  end_line(out);
  put_int(out, d.reserved_count, 5);
  put_next_int(out, d.reserved_unit, 2);
  end_line(out);
  put_real(out, d.trigger_datetime, 17);
  end_line(out);
  put_real(out, d.put_off_datetime, 17);
  end_line(out);
  put_int(out, d.month_weekday, 2);
  put_next_int(out, d.month_nth, 2);
  end_line(out);
  put_int(out, d.sound_type, 2);
  end_line(out);
  put_line(out, std::string_view(d.sound_path).substr(0, engine::sound_path_max));
  put_int(out, d.sound_count, 3);
  put_next_int(out, d.sound_spacing, 6);
  end_line(out);
  put_line(out, d.exceptions);
}

// The header, with room for the blocks of this many events.
void begin_event_file(std::string& out, int events) {
  out.reserve(static_cast<std::size_t>(events) * 200 + 8);
  put_line(out, event_file_header);
}

}  // namespace

std::string format_event_block(const engine::t_event_data& d) {
  std::string out;
  append_event_block(out, d, d.item_height);
  return out;
}

std::string format_event_file(const event_store& store) {
  std::string out;
  begin_event_file(out, store.count());
  store.for_each([&](int, const engine::t_event& ev) {
    append_event_block(out, ev.data, ev.data.item_height);
  });
  return out;
}

bool fits_event_file(const engine::t_event_data& d) {
  using engine::no_date;
  // Before 30 December 1899 a date-time holds its time as a negative fraction, and the
  // engine splits such an occurrence into a date and a negative time.
  const bool time_ok = d.time < 1 && d.time > -1 && (d.time >= 0 || d.date <= 0);
  return is_date_time(d.date) && d.date == std::trunc(d.date) && time_ok &&
         is_count(d.recurr_count) && d.recurr_unit <= unit_max &&
         is_date_time_or_none(d.until_date) && is_count(d.warn_count) && d.warn_unit <= unit_max &&
         is_count(d.rewarn_count) && d.rewarn_unit <= unit_max && is_count(d.reserved_count) &&
         d.reserved_unit <= unit_max && is_date_time_or_none(d.trigger_datetime) &&
         is_date_time(d.put_off_datetime) &&
         (d.month_weekday == -2 || (d.month_weekday >= 0 && d.month_weekday <= 7)) &&
         d.month_nth >= 0 && d.month_nth <= 7 && d.sound_type <= sound_type_max &&
         d.sound_count >= 0 && d.sound_count <= sound_count_max && d.sound_spacing >= 0 &&
         d.sound_spacing <= sound_spacing_max;
}

parsed_events parse_event_file(std::string_view bytes) {
  parsed_events result;
  event_file_reader r(bytes);
  r.read_int();  // the header: its value is not checked
  r.next_line();
  while (!r.only_blanks_left()) {
    try {
      // Read in place: the record is large, and a load makes many.
      auto ev = engine::t_event::create(engine::t_event_data{}, false);
      if (!read_block(r, ev->data) || !fits_event_file(ev->data)) {
        throw rt::convert_error("Not an event block");
      }
      // The store forms each event's sort key: within the ranges above it always can be
      // formed (the date decodes to a year 1..9999, the time to a time of day).
      result.events.push_back(std::move(ev));
    } catch (const std::exception&) {
      result.damaged = true;
      break;
    }
  }
  // Bytes the reading never reached, or that gave nothing, hold events it cannot see.
  if (!only_blanks(r.after_end())) result.damaged = true;
  if (result.events.empty() && !header_only(bytes.substr(0, bytes.find(end_of_file_byte)))) {
    result.damaged = true;
  }
  return result;
}

bool save_event_file(const event_store& store, const std::string& file_name) {
  if (store.empty()) return rt::delete_file(file_name);
  return rt::write_file_replacing(file_name, format_event_file(store));
}

load_result load_event_file(event_store& store, const std::string& program_dir) {
  load_result result;
  const std::string path = program_dir + event_file_name;
  result.found = rt::file_exists(path);
  auto file = rt::file_view::open(path);
  if (!file) return result;
  result.read = true;
  parsed_events parsed = parse_event_file(file->bytes());
  if (parsed.damaged) {
    result.damaged = true;
    result.kept_copy = keep_damaged_copy(path, file->bytes());
  }
  result.events = static_cast<int>(parsed.events.size());
  // The events hold all they need of the bytes: they go before the store fills.
  file.reset();
  store.add_all(std::move(parsed.events));
  return result;
}

std::string backup_file_name(const std::string& program_dir, int n) {
  return program_dir + rt::format("%s%d.evs", backup_prefix, n);
}

namespace {

// Writes backup number curr_backup through write(name) unless backups is 0, and moves
// curr_backup on when it was written.
template <class Write>
bool write_next_backup(const std::string& program_dir, engine::t_ini_data& settings, Write write) {
  if (settings.backups == 0) return true;
  if (!write(backup_file_name(program_dir, settings.curr_backup))) return false;
  settings.curr_backup =
      static_cast<std::int32_t>((std::int64_t{settings.curr_backup} + 1) % settings.backups);
  return true;
}

}  // namespace

bool write_backup(const event_store& store, const std::string& program_dir,
                  engine::t_ini_data& settings) {
  return write_next_backup(program_dir, settings,
                           [&](const std::string& name) { return save_event_file(store, name); });
}

namespace {

// "<digits>" + rest, with an optional minus before the digits when signed.
bool number_then(std::string_view s, std::string_view rest, bool may_be_empty, bool is_signed) {
  std::size_t i = 0;
  if (is_signed && i < s.size() && s[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == digits && !(may_be_empty && i == 0)) return false;
  return s.substr(i) == rest;
}

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The temporary names that rt::write_file_replacing uses for this program's files.
bool is_own_temporary(const std::string& file_name) {
  const std::string name = rt::lower_case(file_name);
  const std::string event_file = rt::lower_case(event_file_name);
  if (name == event_file + ".tmp" || name == rt::lower_case(ini_file_name) + ".tmp") return true;
  const std::string damaged = event_file + ".damaged";
  if (starts_with(name, damaged)) {
    return number_then(std::string_view(name).substr(damaged.size()), ".tmp", true, false);
  }
  const std::string backup = rt::lower_case(backup_prefix);
  return starts_with(name, backup) &&
         number_then(std::string_view(name).substr(backup.size()), ".evs.tmp", false, true);
}

}  // namespace

void remove_stale_temporaries(const std::string& program_dir) {
  for (const std::string& name : rt::file_names_in(program_dir)) {
    if (is_own_temporary(name)) rt::delete_file(program_dir + name);
  }
}

std::vector<start_up_notice> start_up_notices(const load_result& r, const std::string& path) {
  std::vector<start_up_notice> notices;
  if (r.damaged) notices.push_back({true, damaged_event_file_message});
  if (r.keep_file()) {
    std::string why;
    if (!r.read) {
      why = "could not be read";
    } else if (r.kept_copy.empty()) {
      why = "is damaged and could not be kept as a copy";
    } else {
      why = "gave no event that could be read (its bytes are kept in " + r.kept_copy + ")";
    }
    notices.push_back({false, "The event file " + path + " " + why +
                                  ". Plimora Pro will not write it during this run, so that "
                                  "no event in it is lost."});
  }
  if (!r.backup_failed.empty()) {
    notices.push_back({true, "The backup file " + r.backup_failed +
                                 " could not be written. The events are not backed up at "
                                 "this start."});
  }
  return notices;
}

load_result load_start_up_events(event_store& store, const std::string& program_dir) {
  remove_stale_temporaries(program_dir);
  if (!rt::file_exists(program_dir + event_file_name)) return load_result{};
  return load_event_file(store, program_dir);
}

std::optional<start_up_backup> backup_of_load(const load_result& r, const event_store& store) {
  if (!r.complete()) return std::nullopt;
  start_up_backup b{r, {}, {}, 0};
  b.item_heights.reserve(static_cast<std::size_t>(store.count()));
  store.for_each(
      [&](int, const engine::t_event& ev) { b.item_heights.push_back(ev.data.item_height); });
  return b;
}

bool format_start_up_backup(const event_store& store, start_up_backup& backup, int max_events) {
  const int n = std::min(store.count(), static_cast<int>(backup.item_heights.size()));
  if (backup.text.empty()) begin_event_file(backup.text, n);
  const int end = backup.formatted + std::min(std::max(max_events, 0), n - backup.formatted);
  for (int i = backup.formatted; i < end; ++i) {
    append_event_block(backup.text, store.at(i).data,
                       backup.item_heights[static_cast<std::size_t>(i)]);
  }
  backup.formatted = end;
  return end == n;
}

load_result write_start_up_backup(const event_store& store, const std::string& program_dir,
                                  engine::t_ini_data& settings, start_up_backup& backup) {
  load_result r = backup.load;
  format_start_up_backup(store, backup, store.count());
  const std::string name = backup_file_name(program_dir, settings.curr_backup);
  const bool written = write_next_backup(program_dir, settings, [&](const std::string& file) {
    return rt::write_file_replacing(file, backup.text);
  });
  if (!written) r.backup_failed = name;
  return r;
}

load_result load_events_at_start(event_store& store, const std::string& program_dir,
                                 engine::t_ini_data& settings) {
  const load_result result = load_start_up_events(store, program_dir);
  auto backup = backup_of_load(result, store);
  return backup ? write_start_up_backup(store, program_dir, settings, *backup) : result;
}

}  // namespace reminder
