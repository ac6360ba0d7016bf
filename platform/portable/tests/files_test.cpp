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

TEST_F(FilesTest, AViewHoldsTheFilesBytesWhileItLives) {
  EXPECT_FALSE(rt::file_view::open(path("missing.txt")).has_value());

  ASSERT_TRUE(rt::write_file_replacing(path("empty.txt"), ""));
  const auto empty = rt::file_view::open(path("empty.txt"));
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->bytes(), "");

  std::string bytes(100000, 'x');
  for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i % 256);
  ASSERT_TRUE(rt::write_file_replacing(path("a.bin"), bytes));
  const std::size_t before = rt::file_view::mapped_bytes();
  {
    auto view = rt::file_view::open(path("a.bin"));
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(view->mapped());
    EXPECT_EQ(rt::file_view::mapped_bytes(), before + bytes.size());
    rt::file_view moved = std::move(*view);
    EXPECT_EQ(moved.bytes(), bytes);
    EXPECT_EQ(view->bytes(), "");
    EXPECT_EQ(rt::file_view::mapped_bytes(), before + bytes.size());
  }
  EXPECT_EQ(rt::file_view::mapped_bytes(), before);
}
