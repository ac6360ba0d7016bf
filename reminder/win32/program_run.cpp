#include "reminder/win32/program_run.h"

#include "platform/win32/system_libraries.h"

long long run_program(const std::string& file, const std::string& parameters,
                      const std::string& folder, int show, HWND owner) {
  const HINSTANCE r = ui::shell_execute(owner, nullptr, file.c_str(), parameters.c_str(),
                                        folder.empty() ? nullptr : folder.c_str(), show);
  return static_cast<long long>(reinterpret_cast<INT_PTR>(r));
}

bool path_exists(const std::string& path) {
  return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
