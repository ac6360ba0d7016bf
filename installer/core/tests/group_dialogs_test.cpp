#include "installer/core/group_dialogs.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(GroupDialogs, FirstSelection) {
  EXPECT_EQ(FirstSelectedGroup(0), -1);
  EXPECT_EQ(FirstSelectedGroup(1), -1);
  EXPECT_EQ(FirstSelectedGroup(2), 1);
  EXPECT_EQ(FirstSelectedGroup(9), 1);
}

TEST(GroupDialogs, NewNames) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"Plimora Pro", true},  {"Tools\\Plim", true}, {"", false},          {".hidden", false},
      {"..\\Startup", false}, {"a:b", false},        {"\\Startup", false}, {"x&y", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AcceptNewGroupName(c.name), c.accepted) << c.name;
}

TEST(GroupDialogs, ChosenGroups) {
  EXPECT_TRUE(IsChosenGroup(true, "Games"));
  EXPECT_FALSE(IsChosenGroup(false, "Games"));
  EXPECT_FALSE(IsChosenGroup(true, group_only_initialized));
  EXPECT_FALSE(IsChosenGroup(true, group_selected_not_found));
  EXPECT_FALSE(IsChosenGroup(true, "  "));
}

}  // namespace
}  // namespace qz
