// Test support for the Win32 helpers: a private temporary folder and small file tools.
#pragma once

#include <windows.h>

#include <string>

namespace qz::test {

// A new, empty folder below the user's temporary folder, removed with its contents
// (links inside are removed, never followed) when the object ends.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  // The folder, without a trailing backslash.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
// The file a started program writes, once it can be read ("<missing>" after 15 seconds):
// the program moves it into place, and for a moment after the move its handle still
// keeps others out.
std::string read_when_written(const std::string& path);
bool exists(const std::string& path);
// Sets the last-write time to 1 June 2020 12:00 UTC plus `seconds`.
void set_write_time(const std::string& path, int seconds);
// The names in a folder, sorted, without "." and "..".
std::string list_folder(const std::string& folder);
// The Unix path of a Windows path under Wine; empty elsewhere.
std::string unix_path(const std::string& path);
// Starts the command line and waits for its end; false when it cannot start.
bool run_and_wait(const std::string& command_line);

}  // namespace qz::test
