#include "installer/core/dir_dialogs.h"

#include "installer/core/paths.h"
#include "platform/portable/strings.h"

namespace qz {

name_key filter_directory_name_key(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u == 13) return name_key::ok;
  if (u == 27) return name_key::cancel;
  const bool allowed = u == 8 || u == 32 || u == 45 || u == 46 || (u >= 48 && u <= 57) ||
                       (u >= 64 && u <= 90) || u == 95 || (u >= 97 && u <= 122) || u == 126;
  return allowed ? name_key::pass : name_key::refuse;
}

std::string new_directory_path(const std::string& base, const std::string& name) {
  std::string path = base;
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + name;
}

std::string opening_directory(const std::string& wanted,
                              const std::function<bool(const std::string&)>& is_directory) {
  for (std::string folder : ListPathPrefixes(rt::trim(wanted))) {
    while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    if (folder.size() >= 3 && folder[1] == ':' && is_directory(folder)) return folder;
  }
  return "c:\\";
}

std::string drive_not_ready_message(char drive) {
  return std::string("Drive:  ") + rt::upper_char(drive) + ": " + "not ready.";
}

}  // namespace qz
