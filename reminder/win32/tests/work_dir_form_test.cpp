// The startup-folder picker in this process: the folder it starts at and hands back, the
// drive selector moving the list, and a drive that cannot be read.
#include "reminder/win32/work_dir_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "platform/portable/strings.h"
#include "testing/gui/gui_driver.h"

namespace fs = std::filesystem;

namespace {

// A drive letter that names no drive of this system.
char missing_drive() {
  const DWORD drives = GetLogicalDrives();
  for (int i = 25; i >= 3; --i)
    if (!(drives & (1u << i))) return static_cast<char>('a' + i);
  return 0;
}

class WorkDirForm : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    saved_cwd_ = cwd;
    tree_ = fs::temp_directory_path() / "plim_work_dir" / "start here";
    fs::create_directories(tree_ / "below");
    SetCurrentDirectoryA(tree_.string().c_str());
    state_.msg_x = 35;
    state_.msg_y = 25;
  }
  void TearDown() override {
    SetCurrentDirectoryA(saved_cwd_.c_str());
    std::error_code ec;
    fs::remove_all(tree_.parent_path(), ec);
  }

  std::string tree_path() const {
    std::string s = tree_.string();
    while (s.size() > 3 && (s.back() == '\\' || s.back() == '/')) s.pop_back();
    return s;
  }

  reminder::program_state state_;
  fs::path tree_;
  std::string saved_cwd_;
};

TEST_F(WorkDirForm, StartsAtTheCurrentDirectoryAndHandsBackFoldersWithoutABackslash) {
  reminder::TWorkDirForm f(state_);
  EXPECT_EQ(f.client_width(), f.MainGroupBox.width());
  EXPECT_EQ(f.client_height(), f.OKBitBtn.top() + f.OKBitBtn.height() + 4);
  EXPECT_TRUE(rt::same_text(f.directory(), tree_path())) << f.directory();
  EXPECT_EQ(f.DirLabel.text(), f.directory());

  f.DirListBox.set_directory(tree_path() + "\\below\\");
  EXPECT_TRUE(rt::same_text(f.directory(), tree_path() + "\\below"));
  EXPECT_EQ(f.DirLabel.text(), f.directory());
  f.DirListBox.set_directory("c:\\");
  EXPECT_TRUE(rt::same_text(f.directory(), "c:\\"));  // a root keeps its backslash

  // Another drive: the list and the label go to that drive's current directory.
  ASSERT_TRUE(f.choose_drive('z'));
  EXPECT_EQ(rt::lower_char(f.DirListBox.drive()), 'z');
  EXPECT_EQ(f.DirDriveComboBox.drive(), 'z');
  EXPECT_EQ(f.DirLabel.text(), f.directory());
  // Picking never moves the process's own current directory.
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwd);
  EXPECT_TRUE(rt::same_text(cwd, tree_path())) << cwd;
}

TEST_F(WorkDirForm, ADriveThatCannotBeReadIsToldAndTheListStays) {
  const char gone = missing_drive();
  ASSERT_NE(gone, 0);
  reminder::TWorkDirForm f(state_);
  f.show();
  const std::string before = f.directory();
  auto told = std::async(std::launch::async,
                         [] { return gui::answer_message_box(GetCurrentProcessId(), "OK"); });
  EXPECT_FALSE(f.choose_drive(gone));
  const gui::MessageBox box = told.get();
  EXPECT_EQ(box.text, std::string("Drive ") + rt::upper_char(gone) +
                          ": cannot be read: it holds no disk, or it is not ready or no longer "
                          "there. The folder list stays where it was.");
  EXPECT_EQ(box.caption, "Error");
  EXPECT_EQ(f.directory(), before);
  EXPECT_EQ(f.DirLabel.text(), before);
  EXPECT_EQ(f.DirDriveComboBox.drive(), rt::lower_char(before[0]));
}

}  // namespace
