#include "installer/core/paths.h"

#include <cctype>
#include <string_view>

#include "installer/core/qz_strings.h"
#include "platform/portable/strings.h"

namespace qz {

std::string WithTrailingBackslash(const std::string& text) {
  if (rt::trim(text).empty()) return "";
  if (text.back() == '\\') return text;
  return text + "\\";
}

bool IsAbsolutePath(const std::string& path) {
  std::string p = rt::trim(path);
  if (!p.empty() && p[0] == '"') p.erase(0, 1);
  if (p.empty()) return false;
  return (p.size() >= 2 && p[1] == ':') || p[0] == '\\';
}

namespace {

bool is_device_name(std::string_view component) {
  // The name before any extension, as Windows compares it: without trailing blanks.
  std::string_view base = component.substr(0, component.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string name = rt::upper_case(base);
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL") return true;
  return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

// "." and ".." end in a dot too. A control character at the end counts as a blank.
bool component_stays(std::string_view component) {
  if (component.empty()) return true;
  const auto last = static_cast<unsigned char>(component.back());
  if (last == '.' || last <= ' ') return false;
  return !is_device_name(component);
}

}  // namespace

bool stays_in_folder(const std::string& name) {
  if (name.find(':') != std::string::npos) return false;
  const std::string t = rt::trim(name);
  if (!t.empty() && (t[0] == '\\' || t[0] == '/')) return false;
  const std::string_view all = name;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = all.size();
    if (!component_stays(all.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

namespace {

constexpr size_t longest_file_name = 255;
constexpr std::string_view temp_mark = ".~qz";
constexpr std::string_view temp_end = ".tmp";
constexpr size_t temp_digits = 4;

std::string temp_base(const std::string& target_name) {
  const size_t room = longest_file_name - temp_mark.size() - temp_digits - temp_end.size();
  return target_name.substr(0, room);
}

}  // namespace

std::string copy_temp_name(const std::string& target_name, unsigned number) {
  return temp_base(target_name) + std::string(temp_mark) + rt::format("%04x", number & 0xffff) +
         std::string(temp_end);
}

std::string copy_temp_pattern(const std::string& target_name) {
  return temp_base(target_name) + std::string(temp_mark) + "*";
}

bool is_copy_temp_of(const std::string& target_name, const std::string& file_name) {
  const std::string base = temp_base(target_name);
  const size_t size = base.size() + temp_mark.size() + temp_digits + temp_end.size();
  if (target_name.empty() || file_name.size() != size) return false;
  const std::string_view name = file_name;
  if (!rt::same_text(name.substr(0, base.size()), base)) return false;
  std::string_view rest = name.substr(base.size());
  if (!rt::same_text(rest.substr(0, temp_mark.size()), temp_mark)) return false;
  rest.remove_prefix(temp_mark.size());
  for (char c : rest.substr(0, temp_digits))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return rt::same_text(rest.substr(temp_digits), temp_end);
}

std::string MakeAbsolutePath(const std::string& path, const std::string& installer_dir) {
  if (IsAbsolutePath(path)) return path;
  return installer_dir + path;
}

std::vector<std::string> ListPathPrefixes(const std::string& path) {
  std::vector<std::string> list;
  if (rt::trim(path).empty()) return list;
  list.push_back(path);
  // The shortest prefix that still names a folder: the root of the path.
  size_t root_len = 0;
  if (path.size() >= 2 && path[1] == ':') {
    root_len = (path.size() >= 3 && path[2] == '\\') ? 3 : 2;
  } else if (path.compare(0, 2, "\\\\") == 0) {
    size_t server_end = path.find('\\', 2);
    size_t share_end =
        server_end == std::string::npos ? std::string::npos : path.find('\\', server_end + 1);
    root_len = share_end == std::string::npos ? path.size() : share_end;
  } else if (path[0] == '\\') {
    root_len = 1;
  }
  std::string current = path;
  while (current.size() > root_len) {
    size_t slash = current.find_last_of('\\');
    if (slash == std::string::npos || slash + 1 < root_len) break;
    current = slash + 1 <= root_len ? current.substr(0, root_len) : current.substr(0, slash);
    if (current.empty()) break;
    list.push_back(current);
  }
  return list;
}

std::string file_extension(const std::string& path) {
  size_t start = path.find_last_of("\\:");
  start = start == std::string::npos ? 0 : start + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return "";
  return path.substr(dot);
}

std::string folder_of(const std::string& path) {
  size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) {
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return "";
  }
  if (slash == 2 && path[1] == ':') return path.substr(0, 3);
  if (slash == 0) return "\\";
  return path.substr(0, slash);
}

}  // namespace qz
