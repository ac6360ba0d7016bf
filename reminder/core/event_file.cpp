#include "reminder/core/event_file.h"

#include <string_view>

#include "platform/portable/files.h"
#include "platform/portable/strings.h"

namespace reminder {
namespace {

constexpr const char* crlf = "\r\n";
constexpr char end_of_file_byte = 0x1A;
constexpr int damaged_copies_max = 99;

void put_int(std::string& out, std::int64_t value, int width) {
  out += rt::int_to_str(value, width);
}

void put_real(std::string& out, double value, int width, int decimals = 10) {
  if (value == 0) value = 0;  // no "-0.0"
  out += rt::float_to_fixed(value, width, decimals);
}

void end_line(std::string& out) { out += crlf; }

void put_line(std::string& out, std::string_view s) {
  out += s;
  end_line(out);
}

// The text's lines as the file holds them. The reader ends a line at every CR (an LF
// right after it belongs to the line end), so a line that is "~" alone there would end
// the text early; it is written with a blank after it, and reads back as "~ ".
void put_text(std::string& out, const std::string& text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t cr = text.find('\r', start);
    const std::string_view line = std::string_view(text).substr(
        start, cr == std::string::npos ? std::string::npos : cr - start);
    out += line == "~" ? std::string_view("~ ") : line;
    if (cr == std::string::npos) break;
    out += '\r';
    start = cr + 1;
    if (start < text.size() && text[start] == '\n') {
      out += '\n';
      ++start;
    }
  }
  end_line(out);
  put_line(out, "~");
}

// Reads an event file the way its readers always have: numbers as tokens that skip
// what comes before them, strings as whole lines.
class file_reader {
 public:
  explicit file_reader(std::string_view bytes)
      : s_(bytes.substr(0, bytes.find(end_of_file_byte))) {}

  bool at_end() const { return pos_ >= s_.size(); }

  // Nothing but blanks, control characters and line ends is left.
  bool only_blanks_left() const {
    for (std::size_t i = pos_; i < s_.size(); ++i) {
      if (static_cast<unsigned char>(s_[i]) > 32) return false;
    }
    return true;
  }

  std::int32_t read_int() {
    const std::string_view t = token();
    std::int32_t v;
    if (rt::try_str_to_int(t, v)) return v;
    return rt::leading_int(t);
  }

  std::uint8_t read_byte() { return static_cast<std::uint8_t>(read_int() & 0xFF); }

  double read_real() {
    const std::string_view t = token();
    double v;
    if (!t.empty() && rt::try_str_to_float(t, v)) return v;
    return 0;
  }

  // The rest of the line, up to its CR; the line end is passed.
  std::string read_line(std::size_t max = std::string::npos) {
    const std::size_t begin = pos_;
    while (pos_ < s_.size() && s_[pos_] != '\r') ++pos_;
    std::string line(s_.substr(begin, pos_ - begin));
    skip_line_end();
    if (line.size() > max) line.resize(max);
    return line;
  }

  // Passes the rest of the line and its end.
  void next_line() {
    while (pos_ < s_.size() && s_[pos_] != '\r') ++pos_;
    skip_line_end();
  }

 private:
  std::string_view token() {
    while (pos_ < s_.size() && static_cast<unsigned char>(s_[pos_]) <= 32) ++pos_;
    const std::size_t begin = pos_;
    while (pos_ < s_.size() && static_cast<unsigned char>(s_[pos_]) > 32) ++pos_;
    return s_.substr(begin, pos_ - begin);
  }

  void skip_line_end() {
    if (pos_ < s_.size() && s_[pos_] == '\r') {
      ++pos_;
      if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

engine::t_event_data read_block(file_reader& r) {
  engine::t_event_data d;
  d.item_height = r.read_int();
  r.next_line();
  bool first = true;
  while (!r.at_end()) {
    std::string line = r.read_line();
    if (line == "~") break;
    if (!first) d.text += crlf;
    d.text += line;
    first = false;
  }
  d.startup_dir = r.read_line();
  d.confirm = r.read_byte() != 0;
  r.next_line();
  d.date = r.read_real();
  d.time = r.read_real();
  r.next_line();
  d.recurr_count = r.read_int();
  d.recurr_unit = r.read_byte();
  r.next_line();
  d.until_date = r.read_real();
  r.next_line();
  d.warn_count = r.read_int();
  d.warn_unit = r.read_byte();
  r.next_line();
  d.rewarn_count = r.read_int();
  d.rewarn_unit = r.read_byte();
  r.next_line();
  d.reserved_count = r.read_int();
  d.reserved_unit = r.read_byte();
  r.next_line();
  d.trigger_datetime = r.read_real();
  r.next_line();
  d.put_off_datetime = r.read_real();
  r.next_line();
  d.month_weekday = r.read_int();
  d.month_nth = r.read_int();
  r.next_line();
  d.sound_type = r.read_byte();
  r.next_line();
  d.sound_path = r.read_line(engine::sound_path_max);
  d.sound_count = r.read_int();
  d.sound_spacing = r.read_int();
  r.next_line();
  d.exceptions = r.read_line();
  d.overlap = false;
  return d;
}

// Keeps a damaged event file's bytes beside it; returns the copy's path, or "".
std::string keep_damaged_copy(const std::string& path, const std::string& bytes) {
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

std::string format_event_block(const engine::t_event_data& d) {
  std::string out;
  put_int(out, d.item_height, 4);
  end_line(out);
  put_text(out, d.text);
  put_line(out, d.startup_dir);
  put_int(out, d.confirm ? 1 : 0, 2);
  end_line(out);
  put_real(out, d.date, 8, 1);
  put_real(out, d.time, 13);
  end_line(out);
  put_int(out, d.recurr_count, 5);
  put_int(out, d.recurr_unit, 2);
  end_line(out);
  put_real(out, d.until_date, 17);
  end_line(out);
  put_int(out, d.warn_count, 5);
  put_int(out, d.warn_unit, 2);
  end_line(out);
  put_int(out, d.rewarn_count, 5);
  put_int(out, d.rewarn_unit, 2);
  end_line(out);
  put_int(out, d.reserved_count, 5);
  put_int(out, d.reserved_unit, 2);
  end_line(out);
  put_real(out, d.trigger_datetime, 17);
  end_line(out);
  put_real(out, d.put_off_datetime, 17);
  end_line(out);
  put_int(out, d.month_weekday, 2);
  put_int(out, d.month_nth, 2);
  end_line(out);
  put_int(out, d.sound_type, 2);
  end_line(out);
  put_line(out, std::string_view(d.sound_path).substr(0, engine::sound_path_max));
  put_int(out, d.sound_count, 3);
  put_int(out, d.sound_spacing, 6);
  end_line(out);
  put_line(out, d.exceptions);
  return out;
}

std::string format_event_file(const event_store& store) {
  std::string out;
  out.reserve(static_cast<std::size_t>(store.count()) * 200 + 8);
  put_line(out, event_file_header);
  for (int i = 0; i < store.count(); ++i) out += format_event_block(store.at(i).data);
  return out;
}

parsed_events parse_event_file(const std::string& bytes) {
  parsed_events result;
  file_reader r(bytes);
  r.read_int();  // the header: its value is not checked
  r.next_line();
  while (!r.only_blanks_left()) {
    try {
      auto ev = engine::t_event::create(read_block(r), false);
      ev->get_sort_str();  // a key that cannot be formed is damage too
      result.events.push_back(std::move(ev));
    } catch (const std::exception&) {
      result.damaged = true;
      break;
    }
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
  const auto bytes = rt::read_file(path);
  if (!bytes) return result;
  result.read = true;
  parsed_events parsed = parse_event_file(*bytes);
  if (parsed.damaged) {
    result.damaged = true;
    result.kept_copy = keep_damaged_copy(path, *bytes);
  }
  result.events = static_cast<int>(parsed.events.size());
  store.add_all(std::move(parsed.events));
  return result;
}

std::string backup_file_name(const std::string& program_dir, int n) {
  return program_dir + rt::format("%s%d.evs", backup_prefix, n);
}

bool write_backup(const event_store& store, const std::string& program_dir,
                  engine::t_ini_data& settings) {
  if (settings.backups == 0) return true;
  const std::string name = backup_file_name(program_dir, settings.curr_backup);
  settings.curr_backup =
      static_cast<std::int32_t>((std::int64_t{settings.curr_backup} + 1) % settings.backups);
  return save_event_file(store, name);
}

load_result load_events_at_start(event_store& store, const std::string& program_dir,
                                 engine::t_ini_data& settings) {
  if (!rt::file_exists(program_dir + event_file_name)) return load_result{};
  load_result result = load_event_file(store, program_dir);
  if (result.complete()) write_backup(store, program_dir, settings);
  return result;
}

}  // namespace reminder
