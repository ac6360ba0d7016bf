#include <windows.h>
#include <lzexpand.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "installer/core/errors.h"
#include "installer/win32/file_util.h"
#include "installer/win32/tests/test_folder.h"
#include "installer/win32/unix_links.h"
#include "testing/gui/gui_driver.h"

namespace qz {
namespace {

using test::exists;
using test::list_folder;
using test::read_file;
using test::set_write_time;
using test::TestFolder;
using test::write_file;

const std::string original = read_file(QZ_FIXTURES "\\sample.dat");
const std::string compressed = read_file(QZ_FIXTURES "\\sample.da_");

TEST(Fixtures, AreRealSzddFiles) {
  ASSERT_GT(original.size(), 5000u);
  ASSERT_EQ(compressed.compare(0, 4, "SZDD"), 0);
  ASSERT_LT(compressed.size(), original.size() / 2);
  char name[] = QZ_FIXTURES "\\sample.da_";
  char expanded[MAX_PATH] = {};
  GetExpandedNameA(name, expanded);
  EXPECT_STREQ(expanded, QZ_FIXTURES "\\sample.dat");
}

TEST(Copy, ExpandsCompressedAndCopiesPlainFiles) {
  TestFolder dir;
  write_file(dir / "app.ex_", compressed);
  write_file(dir / "plain.txt", original);
  // A source path beyond LZ32's 128 characters is read as well.
  std::string deep = dir.path();
  while (deep.size() < 140) {
    deep += "\\a-rather-long-folder-name";
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
  }
  write_file(deep + "\\deep.ex_", compressed);
  struct Case {
    std::string source, target;
  } cases[] = {
      {dir / "app.ex_", dir / "app.exe"},
      {dir / "plain.txt", dir / "copy.txt"},
      {deep + "\\deep.ex_", deep + "\\deep.exe"},
  };
  for (const Case& c : cases) {
    int status = 99;
    std::string message = "old";
    ExpandCopyFile(c.source, c.target, status, message);
    EXPECT_EQ(status, 0) << c.source;
    EXPECT_EQ(message, "");
    EXPECT_EQ(read_file(c.target), original) << c.target;
  }
  // Nothing else is left beside the copies.
  EXPECT_EQ(list_folder(dir.path()),
            "a-rather-long-folder-name app.ex_ app.exe copy.txt plain.txt");
}

TEST(Copy, OnlyWhenTheSourceIsNewer) {
  TestFolder dir;
  const std::string source = dir / "app.ex_";
  const std::string target = dir / "app.exe";
  write_file(source, compressed);
  set_write_time(source, 0);
  struct Case {
    int target_seconds;  // -1: no target
    bool copies;
  } cases[] = {{-1, true}, {0, false}, {60, false}, {1, false}, {-3600, true}};
  for (const Case& c : cases) {
    DeleteFileA(target.c_str());
    if (c.target_seconds != -1) {
      write_file(target, "installed");
      set_write_time(target, c.target_seconds);
    }
    int status = 99;
    std::string message = "old";
    CopyFileIfNewer(source, target, status, message);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(message, "");
    EXPECT_EQ(read_file(target) == original, c.copies) << c.target_seconds;
  }
  // The copy carries the source's date: copying again finds nothing to do.
  EXPECT_FALSE(IsSourceNewer(source, target));
}

TEST(Copy, AFailedCopyLeavesTheInstalledFileIntact) {
  TestFolder dir;
  const std::string target = dir / "app.exe";
  write_file(dir / "app.ex_", compressed);
  write_file(dir / "cut.ex_", compressed.substr(0, compressed.size() / 2));
  struct Case {
    const char* what;
    std::string source;
    int status;
    std::string message;
  } cases[] = {
      {"read-only", dir / "app.ex_", -1, "Can not copy file to:\r" + target},
      {"in use", dir / "app.ex_", -1, "Can not copy file to:\r" + target},
      {"cut short", dir / "cut.ex_", -2, "Can not create file:\r" + target},
      {"no source", dir / "none.ex_", -1, "Can not copy file from:\r" + dir / "none.ex_"},
  };
  for (const Case& c : cases) {
    write_file(target, "installed");
    HANDLE in_use = INVALID_HANDLE_VALUE;
    if (std::string(c.what) == "read-only")
      SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
    if (std::string(c.what) == "in use") {
      in_use = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
      ASSERT_NE(in_use, INVALID_HANDLE_VALUE);
    }
    int status = 0;
    std::string message;
    ExpandCopyFile(c.source, target, status, message);
    if (in_use != INVALID_HANDLE_VALUE) CloseHandle(in_use);
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
    EXPECT_EQ(read_file(target), "installed") << c.what;
    // Neither a half-written nor a renamed file ("app.ex_" written over) is left.
    EXPECT_EQ(read_file(dir / "app.ex_"), compressed) << c.what;
    EXPECT_EQ(list_folder(dir.path()), "app.ex_ app.exe cut.ex_") << c.what;
  }
}

// The temporaries that killed copies of a target left are removed when that target is
// copied again; nothing else in the folder is touched.
TEST(Copy, LeftoverTemporariesOfTheTargetGo) {
  TestFolder dir;
  write_file(dir / "big.dat.src", "new contents");
  const std::string target = dir / "target\\big.dat";
  CreateDirectoryA((dir / "target").c_str(), nullptr);
  const char* const leftovers[] = {"big.dat.~qz5d7c.tmp", "BIG.DAT.~QZ0000.TMP"};
  const char* const kept[] = {"~qz5d7c.tmp",          "big.dat.~qz5d7.tmp",
                              "big.dat.~qzzzzz.tmp",  "other.dat.~qz1234.tmp",
                              "big.dat.~qz12345.tmp", "big.dat.tmp"};
  for (const char* name : leftovers) write_file(dir / ("target\\" + std::string(name)), "half");
  for (const char* name : kept) write_file(dir / ("target\\" + std::string(name)), "theirs");
  int status = -1;
  std::string message;
  ExpandCopyFile(dir / "big.dat.src", target, status, message);
  EXPECT_EQ(status, 0) << message;
  EXPECT_EQ(read_file(target), "new contents");
  EXPECT_EQ(list_folder(dir / "target"),
            "big.dat big.dat.tmp big.dat.~qz12345.tmp big.dat.~qz5d7.tmp big.dat.~qzzzzz.tmp "
            "other.dat.~qz1234.tmp ~qz5d7c.tmp");
}

TEST(Copy, IntoAMissingFolderFails) {
  TestFolder dir;
  write_file(dir / "app.ex_", compressed);
  const std::string target = dir / "missing\\app.exe";
  int status = 0;
  std::string message;
  CopyFileIfNewer(dir / "app.ex_", target, status, message);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(message, "Can not copy file to:\r" + target);
  EXPECT_EQ(list_folder(dir.path()), "app.ex_");
}

TEST(Files, InfoAndExistence) {
  TestFolder dir;
  TFileInfo info;
  info.Exists = true;
  info.Name = "x";
  GetFileInfo(dir / "missing", info);
  EXPECT_FALSE(info.Exists);
  EXPECT_EQ(info.Date, 29221.0);
  EXPECT_EQ(info.Size, 0);
  EXPECT_EQ(info.Name, "");

  write_file(dir / "Setup.BAT", "@echo off");
  write_file(dir / "tool.exe.exe", "");
  CreateDirectoryA((dir / "folder.exe").c_str(), nullptr);
  GetFileInfo(dir / "setup.bat", info);
  EXPECT_TRUE(info.Exists);
  EXPECT_EQ(info.Name, "Setup.BAT");
  EXPECT_EQ(info.Size, 9);

  EXPECT_TRUE(ProgramFileExists(dir / "setup"));
  EXPECT_FALSE(ProgramFileExists(dir / "tool.exe"));  // has an extension: exactly that name
  EXPECT_FALSE(ProgramFileExists(dir / "folder"));    // a directory does not count
  EXPECT_TRUE(IsDirectory(dir / "folder.exe"));
  EXPECT_FALSE(IsPlainFile(dir / "folder.exe"));
  EXPECT_TRUE(IsPlainFile(dir / "setup.bat"));
  EXPECT_FALSE(IsDirectory("c:\\"));
}

char missing_drive() {
  DWORD drives = GetLogicalDrives();
  for (char d = 'Y'; d > 'D'; --d) {
    if (!(drives & (1u << (d - 'A')))) return d;
  }
  return 0;
}

TEST(Folders, MakeDirPathMakesEveryLevelOrFails) {
  TestFolder dir;
  int status = 99;
  std::string message = "old";
  MakeDirPath(dir / "a\\b\\c", status, message);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(message, "");
  EXPECT_TRUE(IsDirectory(dir / "a\\b\\c"));

  MakeDirPath(dir / "a\\b", status, message);  // exists: nothing to make
  EXPECT_EQ(status, 0);
  MakeDir(dir / "a\\b", status, message);
  EXPECT_EQ(status, -3);
  EXPECT_EQ(message, "Directory already exists");

  write_file(dir / "file", "");
  MakeDirPath(dir / "file", status, message);
  EXPECT_EQ(status, -3);
  MakeDirPath(dir / "file\\sub", status, message);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(message, "Unable to create directory " + dir / "file\\sub");

  // A drive that does not exist: nothing can be made, and that is reported.
  char d = missing_drive();
  ASSERT_NE(d, 0);
  const std::string on_missing = std::string(1, d) + ":\\qz\\x";
  MakeDirPath(on_missing, status, message);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(message, "Unable to create directory " + on_missing);

  MakeDirPath("  ", status, message);
  EXPECT_EQ(status, 0);
}

TEST(Folders, MakeDirPathTakesARelativePathFromTheInstallersFolder) {
  TestFolder dir;
  char cwd[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, cwd);
  SetCurrentDirectoryA(dir.path().c_str());
  // Below the test program itself, a file: nothing can be made there, nor anywhere else.
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string name = self;
  name.erase(0, name.find_last_of('\\') + 1);
  int status = 0;
  std::string message;
  MakeDirPath(name + "\\sub", status, message);
  SetCurrentDirectoryA(cwd);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(message, "Unable to create directory " + GetInstallerDir() + name + "\\sub");
  EXPECT_EQ(list_folder(dir.path()), "");
}

TEST(Folders, DeleteTreeRemovesProtectedFilesAndNestedFolders) {
  TestFolder dir;
  const std::string tree = dir / "tree";
  CreateDirectoryA(tree.c_str(), nullptr);
  CreateDirectoryA((tree + "\\sub").c_str(), nullptr);
  CreateDirectoryA((tree + "\\sub\\deeper").c_str(), nullptr);
  write_file(tree + "\\ro.txt", "x");
  write_file(tree + "\\sub\\hidden.sys", "x");
  write_file(tree + "\\sub\\deeper\\f", "x");
  SetFileAttributesA((tree + "\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA((tree + "\\sub\\hidden.sys").c_str(),
                     FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
  std::string message = "old";
  EXPECT_TRUE(DeleteTree(tree, message));
  EXPECT_EQ(message, "");
  EXPECT_FALSE(exists(tree));

  EXPECT_FALSE(DeleteTree(tree, message));
  EXPECT_EQ(message, "Directory does not exist");
  EXPECT_FALSE(DeleteTree("c:\\", message));
}

TEST(Folders, DeleteTreeDoesNotFollowLinks) {
  TestFolder dir;
  const std::string tree = dir / "tree";
  const std::string kept = dir / "kept";
  CreateDirectoryA(tree.c_str(), nullptr);
  CreateDirectoryA(kept.c_str(), nullptr);
  write_file(kept + "\\precious.txt", "keep me");
  write_file(tree + "\\own.txt", "x");
  // A link to a folder inside the tree: a symbolic link where the system makes one,
  // else (under Wine, whose CreateSymbolicLinkA makes nothing) a Unix link.
  const std::string link = tree + "\\link";
  using create_link = BOOLEAN(WINAPI*)(LPCSTR, LPCSTR, DWORD);
  auto create_symbolic_link = reinterpret_cast<create_link>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateSymbolicLinkA")));
  bool made =
      create_symbolic_link && create_symbolic_link(link.c_str(), kept.c_str(), 1) && exists(link);
  if (!made && !test::unix_path(link).empty()) {
    test::run_and_wait("z:\\bin\\ln -s \"" + test::unix_path(kept) + "\" \"" +
                       test::unix_path(link) + "\"");
    // Wine does not wait for the end of a Unix program.
    made = gui::wait_until([&] { return exists(link); }, gui::millis(5000));
  }
  if (!made) GTEST_SKIP() << "no link can be made here: " << test::unix_path(link);
  DWORD attrs = GetFileAttributesA(link.c_str());
  ASSERT_TRUE(attrs & FILE_ATTRIBUTE_REPARSE_POINT) << std::hex << attrs;

  std::string message;
  bool removed = false;
  try {
    removed = DeleteTree(tree, message);
  } catch (const in_out_error&) {
    // Wine cannot remove a link to a non-empty folder without touching what it
    // points to; the link, and with it the tree, then stays.
  }
  EXPECT_EQ(read_file(kept + "\\precious.txt"), "keep me");
  EXPECT_FALSE(exists(tree + "\\own.txt"));
  if (removed) {
    EXPECT_FALSE(exists(tree));
  } else if (exists(link)) {
    test::run_and_wait("z:\\bin\\rm \"" + test::unix_path(link) + "\"");
    gui::wait_until([&] { return !exists(link); }, gui::millis(5000));
  }
  EXPECT_EQ(read_file(kept + "\\precious.txt"), "keep me");
}

// Links made by ln, as a user's tree under Wine holds them: each goes as a link, and
// nothing outside the tree is touched.
TEST(Folders, DeleteTreeRemovesUnixLinksAsLinks) {
  TestFolder dir;
  if (test::unix_path(dir.path()).empty()) GTEST_SKIP() << "not under Wine";
  const std::string outside = dir / "outside";
  CreateDirectoryA(outside.c_str(), nullptr);
  CreateDirectoryA((outside + "\\empty").c_str(), nullptr);
  CreateDirectoryA((outside + "\\full").c_str(), nullptr);
  write_file(outside + "\\precious.txt", "keep me");
  write_file(outside + "\\full\\inner.txt", "keep me too");
  // All links by one ln run: every Unix program started from here costs a process.
  auto ln = [](const std::vector<std::pair<std::string, std::string>>& links) {
    std::string script;
    for (const auto& [target, link] : links)
      script += "ln -s '" + target + "' '" + test::unix_path(link) + "' && ";
    test::run_and_wait("z:\\bin\\sh -c \"" + script + "true\"");
    // Wine does not wait for the end of a Unix program.
    auto all = [&] {
      for (const auto& l : links)
        if (!is_unix_link(l.second)) return false;
      return true;
    };
    return gui::wait_until(all, gui::millis(5000));
  };
  const std::string tree = dir / "tree";
  CreateDirectoryA(tree.c_str(), nullptr);
  CreateDirectoryA((tree + "\\sub").c_str(), nullptr);
  write_file(tree + "\\own.txt", "x");
  struct Link {
    const char* name;
    std::string target;
  } links[] = {
      {"file", test::unix_path(outside + "\\precious.txt")},
      {"empty", test::unix_path(outside + "\\empty")},
      {"full", test::unix_path(outside + "\\full")},
      {"sub\\deep", test::unix_path(outside + "\\full\\inner.txt")},
  };
  const std::string linked_tree = dir / "linked";
  std::vector<std::pair<std::string, std::string>> made = {{test::unix_path(outside), linked_tree}};
  for (const Link& l : links) made.emplace_back(l.target, tree + "\\" + l.name);
  ASSERT_TRUE(ln(made));
  EXPECT_FALSE(is_unix_link(tree + "\\own.txt"));
  EXPECT_FALSE(is_unix_link(tree + "\\sub"));

  std::string message;
  EXPECT_TRUE(DeleteTree(tree, message));
  EXPECT_FALSE(exists(tree));
  EXPECT_EQ(read_file(outside + "\\precious.txt"), "keep me");
  EXPECT_EQ(read_file(outside + "\\full\\inner.txt"), "keep me too");
  EXPECT_TRUE(IsDirectory(outside + "\\empty"));

  // A tree that is itself a link: only the link goes.
  EXPECT_TRUE(DeleteTree(linked_tree, message));
  EXPECT_FALSE(is_unix_link(linked_tree));
  EXPECT_EQ(read_file(outside + "\\precious.txt"), "keep me");
  EXPECT_EQ(read_file(outside + "\\full\\inner.txt"), "keep me too");
}

}  // namespace
}  // namespace qz
