#include "platform/win32/profile.h"

#include <windows.h>

namespace ui {

std::string read_win_ini_string(const std::string& section, const std::string& key,
                                const std::string& def) {
  char buffer[1024];
  const DWORD n =
      GetProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer, sizeof buffer);
  return std::string(buffer, n);
}

}  // namespace ui
