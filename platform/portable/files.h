// Whole-file reading and writing.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

bool file_exists(const std::string& path);
// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> read_file(const std::string& path);
// Writes the bytes to a temporary file beside path and then puts it in path's place, so
// path holds either its old contents or the new ones, never a part. False when any step
// failed; path is then unchanged and no temporary file is left.
bool write_file_replacing(const std::string& path, std::string_view bytes);
// The same in pieces, for bytes made as they are written: they go to the temporary file
// as they come, and commit() puts it in path's place. Dropped before a commit that
// succeeded, it removes the temporary file and path is unchanged.
class replacing_file {
 public:
  explicit replacing_file(const std::string& path);
  replacing_file(const replacing_file&) = delete;
  replacing_file& operator=(const replacing_file&) = delete;
  ~replacing_file();

  // False once a write failed (or the temporary file could not be made).
  bool write(std::string_view bytes);
  bool commit();

 private:
  std::string path_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  bool ok_ = false;
};
// A file's bytes, read once and held as long as the view lives: mapped into memory where
// the system can map it (no copy, nothing zero-filled), else read into the heap. Only
// for a file this program replaces whole (write_file_replacing puts a new file in its
// place and leaves a mapped one as it was).
class file_view {
 public:
  file_view() = default;
  file_view(file_view&& other) noexcept;
  file_view& operator=(file_view&& other) noexcept;
  file_view(const file_view&) = delete;
  file_view& operator=(const file_view&) = delete;
  ~file_view();

  std::string_view bytes() const { return {data_, size_}; }
  std::size_t size() const { return size_; }
  // The bytes are a mapping of the file rather than a copy in the heap.
  bool mapped() const { return mapping_ != nullptr; }

  // The largest file open() takes by default: a 32-bit process can map no file of 1 GiB or
  // more in one piece (its 2 GiB of address space hold the program and its heap too), nor
  // hold one read whole.
  static constexpr std::size_t largest =
      sizeof(void*) < 8 ? (std::size_t{1} << 30) - 1 : static_cast<std::size_t>(-1);

  // Opens the file (implemented per system: a mapping where it succeeds, else a read);
  // nothing when it cannot be read, or when it is a file of more than largest_size bytes.
  static std::optional<file_view> open(const std::string& path, std::size_t largest_size = largest);

  // The bytes of every file mapped now, for a measure of the memory a program holds.
  static std::size_t mapped_bytes();

 private:
  // The view of a mapping the system made (at, of size bytes), or when it made none
  // (at is null) of the file read into the heap instead.
  static std::optional<file_view> mapped_or_read(const std::string& path, void* at,
                                                 std::size_t size);
  // Gives a mapping back to the system (implemented per system).
  static void unmap(void* at, std::size_t size) noexcept;
  void release() noexcept;

  const char* data_ = nullptr;
  std::size_t size_ = 0;
  void* mapping_ = nullptr;  // the system's mapping, when the bytes are mapped
  std::string copy_;         // the bytes, when they were read instead
};

// False when the file exists and could not be deleted.
bool delete_file(const std::string& path);
// The names of the files (not folders) in folder; none when it cannot be listed.
std::vector<std::string> file_names_in(const std::string& folder);

}  // namespace rt
