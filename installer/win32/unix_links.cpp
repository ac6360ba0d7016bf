#include "installer/win32/unix_links.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace qz {

namespace {

using unix_name_fn = char*(CDECL*)(LPCWSTR);
using host_version_fn = void(CDECL*)(const char** sysname, const char** release);

// Wine's own way from a Windows path to the Unix one; nullptr outside Wine on Linux.
unix_name_fn unix_name_converter() {
  static const unix_name_fn fn = []() -> unix_name_fn {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    auto host = ntdll ? reinterpret_cast<host_version_fn>(
                            reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_host_version")))
                      : nullptr;
    if (!host) return nullptr;
    const char* sysname = nullptr;
    const char* release = nullptr;
    host(&sysname, &release);
    if (!sysname || std::strcmp(sysname, "Linux") != 0) return nullptr;
    return reinterpret_cast<unix_name_fn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  }();
  return fn;
}

std::string unix_path(const std::string& path) {
  unix_name_fn convert = unix_name_converter();
  if (!convert) return "";
  const int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (n <= 0) return "";
  std::vector<wchar_t> wide(static_cast<size_t>(n));
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), n);
  char* name = convert(wide.data());
  if (!name) return "";
  std::string out = name;
  HeapFree(GetProcessHeap(), 0, name);
  return out;
}

// Wine runs the program as a Linux process of the i386 system-call interface; Windows
// has no call that sees the link, so the two calls go to Linux directly.
#if defined(__i386__)
long linux_call(long number, long a, long b) {
  long result;
  asm volatile("int $0x80" : "=a"(result) : "a"(number), "b"(a), "c"(b) : "memory");
  return result;
}
constexpr long linux_unlink = 10;
constexpr long linux_lstat64 = 196;
constexpr size_t stat64_size = 96;
constexpr size_t stat64_mode_offset = 16;
#endif

}  // namespace

bool is_unix_link(const std::string& path) {
#if defined(__i386__)
  const std::string name = unix_path(path);
  if (name.empty()) return false;
  alignas(8) unsigned char st[stat64_size + 32] = {};
  if (linux_call(linux_lstat64, reinterpret_cast<long>(name.c_str()), reinterpret_cast<long>(st)) !=
      0)
    return false;
  unsigned mode = 0;
  std::memcpy(&mode, st + stat64_mode_offset, sizeof mode);
  return (mode & 0170000) == 0120000;
#else
  (void)path;
  return false;
#endif
}

bool remove_unix_link(const std::string& path) {
#if defined(__i386__)
  if (!is_unix_link(path)) return false;
  const std::string name = unix_path(path);
  return linux_call(linux_unlink, reinterpret_cast<long>(name.c_str()), 0) == 0;
#else
  (void)path;
  return false;
#endif
}

}  // namespace qz
