// A folder of the test's own under the system's temporary folder, removed with its files
// at the end of the test; it stands for the program's folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/portable/files.h"

namespace plim_test {

class temp_folder {
 public:
  temp_folder() {
    static int n = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("plim_evs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             std::to_string(++n) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~temp_folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;

  // With a trailing delimiter, as program_dir has.
  std::string dir() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return dir() + name; }
  void put(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(rt::write_file_replacing(file(name), bytes));
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace plim_test
