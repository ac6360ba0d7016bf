#include "installer/win32/message.h"

#include <windows.h>

namespace qz {

namespace {

std::string program_name() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name = path;
  size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

void show_message(const std::string& text) {
  MessageBoxA(GetActiveWindow(), text.c_str(), program_name().c_str(), MB_OK);
}

}  // namespace qz
