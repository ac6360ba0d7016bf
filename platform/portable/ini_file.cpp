#include "platform/portable/ini_file.h"

#include <cstdio>
#include <memory>

#include "platform/portable/files.h"
#include "platform/portable/strings.h"

namespace rt {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view strip(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The name of a "[section]" line; false for any other line.
bool section_name(std::string_view line, std::string_view& name) {
  line = strip(line);
  if (line.empty() || line.front() != '[') return false;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
  name = strip(line.substr(1, close - 1));
  return true;
}

// The key and value of a "key=value" line; false for sections, comments and other lines.
bool key_line(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view name;
  if (section_name(line, name)) return false;
  const std::string_view s = strip(line);
  if (s.empty() || s.front() == ';') return false;
  const std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return false;
  key = strip(s.substr(0, eq));
  value = strip(s.substr(eq + 1));
  return true;
}

bool is_quote(char c) { return c == '"' || c == '\''; }

// Reading takes off the blanks around a value and then one pair of enclosing quotes.
bool needs_quotes(std::string_view value) {
  if (value.empty()) return false;
  return is_blank(value.front()) || is_blank(value.back()) ||
         (value.size() >= 2 && is_quote(value.front()) && value.back() == value.front());
}

std::string key_value(std::string_view key, std::string_view value) {
  std::string line;
  line.reserve(key.size() + 3 + value.size());
  line.append(key).append(1, '=');
  if (needs_quotes(value)) {
    line.append(1, '"').append(value).append(1, '"');
  } else {
    line.append(value);
  }
  return line;
}

struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

}  // namespace

ini_file::ini_file(std::string path) : path_(std::move(path)) {
  file_ptr f(std::fopen(path_.c_str(), "rb"));
  if (!f) return;
  std::string text;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) text.append(buf, n);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines_.emplace_back(text, start, stop - start);
    start = end + 1;
  }
  wipe(text);
}

ini_file::~ini_file() {
  for (std::string& line : lines_) wipe(line);
}

bool ini_file::read_value(std::string_view section, std::string_view key,
                          std::string& value) const {
  bool in_section = false;
  for (const std::string& line : lines_) {
    std::string_view name, k, v;
    if (section_name(line, name)) {
      // Only the first section of a name counts.
      if (in_section) return false;
      in_section = same_text(name, section);
    } else if (in_section && key_line(line, k, v) && same_text(k, key)) {
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
      }
      value.assign(v.substr(0, max_value_length));
      return true;
    }
  }
  return false;
}

std::string ini_file::read_string(std::string_view section, std::string_view key,
                                  std::string_view def) const {
  std::string value;
  if (!read_value(section, key, value)) value.assign(def.substr(0, max_value_length));
  return value;
}

std::int32_t ini_file::read_integer(std::string_view section, std::string_view key,
                                    std::int32_t def) const {
  std::string value;
  if (!read_value(section, key, value)) return def;
  if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
    value.replace(0, 2, "$");
  }
  return str_to_int_def(value, def);
}

bool ini_file::read_bool(std::string_view section, std::string_view key, bool def) const {
  return read_integer(section, key, def ? 1 : 0) != 0;
}

void ini_file::write_string(std::string_view section, std::string_view key,
                            std::string_view value) {
  // Held writes keep no copy to go back to: a copy of a large file per key made a
  // save of every setting take seconds.
  if (held_) {
    put_value(section, key, value);
    return;
  }
  std::vector<std::string> saved = lines_;
  put_value(section, key, value);
  try {
    save();
  } catch (...) {
    lines_.swap(saved);
    for (std::string& line : saved) wipe(line);
    throw;
  }
  for (std::string& line : saved) wipe(line);
}

void ini_file::put_value(std::string_view section, std::string_view key, std::string_view value) {
  // Find the first section of the name, the key in it, and its last non-blank line.
  std::size_t header = std::string::npos;
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name, k, v;
    if (section_name(lines_[i], name)) {
      if (header != std::string::npos) break;
      if (same_text(name, section)) header = last = i;
    } else if (header != std::string::npos) {
      if (key_line(lines_[i], k, v) && same_text(k, key)) {
        std::string line = key_value(k, value);
        wipe(lines_[i]);
        lines_[i] = std::move(line);
        last = std::string::npos;
        break;
      }
      if (!strip(lines_[i]).empty()) last = i;
    }
  }
  const std::string entry = key_value(key, value);
  if (header == std::string::npos) {
    if (!lines_.empty() && !strip(lines_.back()).empty()) lines_.emplace_back();
    std::string header_line;
    header_line.append(1, '[').append(section).append(1, ']');
    lines_.push_back(std::move(header_line));
    lines_.push_back(entry);
  } else if (last != std::string::npos) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last) + 1, entry);
  }
}

void ini_file::write_integer(std::string_view section, std::string_view key, std::int32_t value) {
  write_string(section, key, int_to_str(value));
}

void ini_file::write_bool(std::string_view section, std::string_view key, bool value) {
  write_string(section, key, value ? "1" : "0");
}

void ini_file::flush() {
  held_ = false;
  save();
}

void ini_file::save() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  const bool ok = write_file_replacing(path_, text);
  wipe(text);
  if (!ok) throw io_error("Unable to write to " + path_);
}

}  // namespace rt
