// file_view on Windows: the file mapped read-only through a file mapping object.
#include <windows.h>

#include "platform/portable/files.h"

namespace rt {

std::optional<file_view> file_view::open(const std::string& path, std::size_t largest_size) {
  // Shared as fopen shares a file it reads.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  LARGE_INTEGER size{};
  void* at = nullptr;
  const bool disk_file = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size);
  if (disk_file && static_cast<unsigned long long>(size.QuadPart) > largest_size) {
    CloseHandle(file);
    return std::nullopt;
  }
  // An empty file cannot be mapped.
  if (disk_file && size.QuadPart > 0) {
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    // The view keeps the mapping object alive once it is made.
    if (mapping) {
      at = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
      CloseHandle(mapping);
    }
  }
  CloseHandle(file);
  return mapped_or_read(path, at, static_cast<std::size_t>(size.QuadPart));
}

void file_view::unmap(void* at, std::size_t) noexcept { UnmapViewOfFile(at); }

}  // namespace rt
