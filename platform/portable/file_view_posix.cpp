// file_view on POSIX systems: the file mapped read-only.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform/portable/files.h"

namespace rt {

std::optional<file_view> file_view::open(const std::string& path, std::size_t largest_size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uintmax_t>(st.st_size) > largest_size) {
    ::close(fd);
    return std::nullopt;
  }
  void* at = MAP_FAILED;
  // Only a regular file has a size to map; an empty one cannot be mapped at all.
  if (S_ISREG(st.st_mode) && st.st_size > 0) {
    // Mapped as the reading comes to the pages, not all at once (MAP_POPULATE): a file
    // the program wrote itself, in whole pieces, is cached in pages of up to 256 KiB, and
    // each fault maps one whole, where mapping the file at once goes 4 KiB at a time
    // (0.44 against 0.80 ms for 23 MB). A file cached in 4 KiB pages loads about 2%
    // slower so.
    at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  }
  ::close(fd);
  return mapped_or_read(path, at == MAP_FAILED ? nullptr : at,
                        static_cast<std::size_t>(st.st_size));
}

void file_view::unmap(void* at, std::size_t size) noexcept { ::munmap(at, size); }

}  // namespace rt
