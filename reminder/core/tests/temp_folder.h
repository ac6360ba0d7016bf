// A folder of the test's own under the system's temporary folder, removed with its files
// at the end of the test; it stands for the program's folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/portable/files.h"

namespace plim_test {

// The names in a folder, sorted.
inline std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class temp_folder {
 public:
  // Named by the test and a count: no two tests share one, whichever test programs run
  // side by side.
  temp_folder() {
    static int n = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("plim_") + info->test_suite_name() + "." + info->name() + "_" +
                       std::to_string(++n);
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests' names
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~temp_folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // With a trailing delimiter, as program_dir has.
  std::string dir() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return dir() + name; }
  void put(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(rt::write_file_replacing(file(name), bytes));
  }
  std::vector<std::string> names() const { return names_in(path_); }

 private:
  std::filesystem::path path_;
};

}  // namespace plim_test
