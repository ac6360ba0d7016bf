#include "platform/portable/files.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace rt {

bool file_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> read_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  // Read into a string of the file's size: grown piece by piece it would be copied over
  // and over, and hold up to twice the file at the end.
  std::string bytes;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size < bytes.max_size()) {
    bytes.resize(static_cast<std::size_t>(size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  }
  // What is there beyond the size (a file that grew meanwhile, or one whose size is not
  // told) is read as it comes.
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return std::nullopt;
  return bytes;
}

replacing_file::replacing_file(const std::string& path)
    : path_(path), temp_(path + ".tmp"), file_(std::fopen(temp_.c_str(), "wb")), ok_(file_) {
  // Each write goes to the system as it is given: large pieces, kept whole (a buffer would
  // split them at its own size).
  if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
}

replacing_file::~replacing_file() {
  if (!file_) return;  // committed, or never made
  std::fclose(file_);
  std::remove(temp_.c_str());
}

bool replacing_file::write(std::string_view bytes) {
  ok_ = ok_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  return ok_;
}

bool replacing_file::commit() {
  if (!file_) return false;
  bool ok = ok_ && std::fflush(file_) == 0;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;  // closed: the temporary file is this function's from here
  std::error_code ec;
  // Replaces an existing file in one step on both POSIX and Windows.
  if (ok) std::filesystem::rename(temp_, path_, ec);
  if (!ok || ec) {
    std::remove(temp_.c_str());
    ok_ = false;
    return false;
  }
  return true;
}

bool write_file_replacing(const std::string& path, std::string_view bytes) {
  replacing_file file(path);
  return file.write(bytes) && file.commit();
}

file_view::file_view(file_view&& other) noexcept { *this = std::move(other); }

file_view& file_view::operator=(file_view&& other) noexcept {
  if (this == &other) return *this;
  release();
  copy_ = std::move(other.copy_);
  mapping_ = std::exchange(other.mapping_, nullptr);
  size_ = std::exchange(other.size_, 0);
  data_ = mapping_ ? std::exchange(other.data_, nullptr) : copy_.data();
  other.data_ = nullptr;
  return *this;
}

file_view::~file_view() { release(); }

namespace {
std::atomic<std::size_t> mapped_total{0};
}  // namespace

std::size_t file_view::mapped_bytes() { return mapped_total.load(std::memory_order_relaxed); }

std::optional<file_view> file_view::mapped_or_read(const std::string& path, void* at,
                                                   std::size_t size) {
  file_view view;
  if (!at) {
    std::optional<std::string> bytes = read_file(path);
    if (!bytes) return std::nullopt;
    view.copy_ = std::move(*bytes);
    view.data_ = view.copy_.data();
    view.size_ = view.copy_.size();
    return view;
  }
  view.mapping_ = at;
  view.data_ = static_cast<const char*>(at);
  view.size_ = size;
  mapped_total.fetch_add(size, std::memory_order_relaxed);
  return view;
}

void file_view::release() noexcept {
  if (mapping_) {
    unmap(mapping_, size_);
    mapped_total.fetch_sub(size_, std::memory_order_relaxed);
  }
  mapping_ = nullptr;
  data_ = nullptr;
  size_ = 0;
  copy_.clear();
}

bool delete_file(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return !ec;
}

std::vector<std::string> file_names_in(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code type_ec;
    if (it->is_regular_file(type_ec)) names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace rt
