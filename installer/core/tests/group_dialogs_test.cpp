#include "installer/core/group_dialogs.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(GroupDialogs, FirstSelection) {
  EXPECT_EQ(first_selected_group(0), -1);
  EXPECT_EQ(first_selected_group(1), -1);
  EXPECT_EQ(first_selected_group(2), 1);
  EXPECT_EQ(first_selected_group(9), 1);
}

TEST(GroupDialogs, NewNames) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"Plimora Pro", true},  {"Tools\\Plim", true}, {"", false},          {".hidden", false},
      {"..\\Startup", false}, {"a:b", false},        {"\\Startup", false}, {"x&y", false},
  };
  for (const Case& c : cases) EXPECT_EQ(accept_new_group_name(c.name), c.accepted) << c.name;
}

TEST(GroupDialogs, ChosenGroups) {
  EXPECT_TRUE(is_chosen_group(true, "Games"));
  EXPECT_FALSE(is_chosen_group(false, "Games"));
  EXPECT_FALSE(is_chosen_group(true, group_only_initialized));
  EXPECT_FALSE(is_chosen_group(true, group_selected_not_found));
  EXPECT_FALSE(is_chosen_group(true, "  "));
}

}  // namespace
}  // namespace qz
