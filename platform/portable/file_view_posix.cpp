// file_view on POSIX systems: the file mapped read-only.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/portable/files.h"

namespace rt {

std::optional<file_view> file_view::open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  void* at = MAP_FAILED;
  // Only a regular file has a size to map; an empty one cannot be mapped at all.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
    // The pages are read at once, front to back: one call instead of a fault per page.
    flags |= MAP_POPULATE;
#endif
    at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, flags, fd, 0);
  }
  ::close(fd);
  if (at == MAP_FAILED) {
    std::optional<std::string> bytes = read_file(path);
    if (!bytes) return std::nullopt;
    return holding(std::move(*bytes));
  }
  file_view view;
  view.mapping_ = at;
  view.data_ = static_cast<const char*>(at);
  view.size_ = static_cast<std::size_t>(st.st_size);
  view.count_mapping(true);
  return view;
}

void file_view::release() noexcept {
  if (mapping_) {
    ::munmap(mapping_, size_);
    count_mapping(false);
  }
  mapping_ = nullptr;
  data_ = nullptr;
  size_ = 0;
  copy_.clear();
}

}  // namespace rt
