#include "installer/core/paths.h"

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

std::string FileExtension(const std::string& path) {
  size_t start = path.find_last_of("\\:");
  start = start == std::string::npos ? 0 : start + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return "";
  return path.substr(dot);
}

std::string FolderOf(const std::string& path) {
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
