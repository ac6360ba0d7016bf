#include <gtest/gtest.h>

#include <set>
#include <string>

#include "installer/core/dir_dialogs.h"

namespace qz {
namespace {

TEST(CreateDirectoryDialog, KeyFilter) {
  struct Case {
    int code;
    name_key key;
  } cases[] = {
      {13, name_key::ok},       {27, name_key::cancel},   {8, name_key::pass},
      {' ', name_key::pass},    {'-', name_key::pass},    {'.', name_key::pass},
      {'0', name_key::pass},    {'9', name_key::pass},    {'@', name_key::pass},
      {'A', name_key::pass},    {'Z', name_key::pass},    {'_', name_key::pass},
      {'a', name_key::pass},    {'z', name_key::pass},    {'~', name_key::pass},
      {'\\', name_key::refuse}, {':', name_key::refuse},  {'/', name_key::refuse},
      {'*', name_key::refuse},  {'[', name_key::refuse},  {'`', name_key::refuse},
      {9, name_key::refuse},    {10, name_key::refuse},   {127, name_key::refuse},
      {0xe9, name_key::refuse}, {0x80, name_key::refuse},
  };
  for (const Case& c : cases)
    EXPECT_EQ(filter_directory_name_key(static_cast<char>(c.code)), c.key) << c.code;
}

TEST(CreateDirectoryDialog, NewPathHasOneBackslash) {
  EXPECT_EQ(new_directory_path("c:\\", "new"), "c:\\new");
  EXPECT_EQ(new_directory_path("c:\\apps", "new dir "), "c:\\apps\\new dir ");
  EXPECT_EQ(new_directory_path("c:\\apps\\", ""), "c:\\apps\\");
}

TEST(DirectoryBox, OpensAtTheDeepestExistingFolder) {
  const std::set<std::string> folders = {"c:\\", "c:\\apps", "d:\\", "d:\\src"};
  const auto is_dir = [&](const std::string& p) { return folders.count(p) > 0; };
  struct Case {
    const char* wanted;
    const char* opened;
  } cases[] = {
      {"c:\\apps", "c:\\apps"},
      {"c:\\apps\\", "c:\\apps"},
      {"d:\\src\\gone\\deeper", "d:\\src"},
      {"d:\\gone", "d:\\"},
      {"d:", "d:\\"},
      {"e:\\disk1", "c:\\"},
      {"", "c:\\"},
      {"relative\\dir", "c:\\"},
      {"\\\\server\\share\\x", "c:\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(opening_directory(c.wanted, is_dir), c.opened) << c.wanted;
}

TEST(DirectoryBox, NotReadyMessage) {
  EXPECT_EQ(drive_not_ready_message('a'), "Drive:  A: not ready.");
  EXPECT_EQ(drive_not_ready_message('D'), "Drive:  D: not ready.");
}

}  // namespace
}  // namespace qz
