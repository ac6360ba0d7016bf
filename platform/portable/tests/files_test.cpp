#include "platform/portable/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct FilesTest : testing::Test {
  std::string dir;
  void SetUp() override {
    dir = (fs::temp_directory_path() /
           ("plim-files-" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name())))
              .string();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  std::string path(const char* name) const { return (fs::path(dir) / name).string(); }
};

}  // namespace

TEST_F(FilesTest, ReplacesAnExistingFileWhole) {
  const std::string p = path("a.txt");
  EXPECT_FALSE(rt::file_exists(p));
  EXPECT_FALSE(rt::read_file(p).has_value());
  ASSERT_TRUE(rt::write_file_replacing(p, std::string("one\r\n\0two", 10)));
  ASSERT_TRUE(rt::write_file_replacing(p, "second"));
  EXPECT_EQ(rt::read_file(p).value(), "second");
  EXPECT_FALSE(rt::file_exists(p + ".tmp"));
  EXPECT_TRUE(rt::delete_file(p));
  EXPECT_TRUE(rt::delete_file(p));  // a missing file is no error
  EXPECT_FALSE(rt::file_exists(p));
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFile) {
  const std::string p = path("a.txt");
  ASSERT_TRUE(rt::write_file_replacing(p, "old"));
  // The temporary name is taken by a folder, so the new contents cannot be written.
  fs::create_directory(p + ".tmp");
  EXPECT_FALSE(rt::write_file_replacing(p, "new"));
  EXPECT_EQ(rt::read_file(p).value(), "old");
  EXPECT_FALSE(rt::write_file_replacing(path("missing/b.txt"), "x"));
}
