#include "platform/win32/profile.h"

#include <gtest/gtest.h>

using ui::read_win_ini_string;

TEST(WinIni, MissingKeysAndSectionsGiveTheDefault) {
  EXPECT_EQ(read_win_ini_string("intl", "NoSuchKeyHere", "d"), "d");
  EXPECT_EQ(read_win_ini_string("NoSuchSectionHere", "iTime", "x"), "x");
  EXPECT_EQ(read_win_ini_string("NoSuchSectionHere", "iTime", ""), "");
}

TEST(WinIni, TheIntlSettingsOfTheLocaleAreThere) {
  const std::string time = read_win_ini_string("intl", "iTime", "missing");
  EXPECT_TRUE(time == "0" || time == "1") << time;
  const std::string short_date = read_win_ini_string("intl", "sShortDate", "");
  EXPECT_FALSE(short_date.empty());
  EXPECT_NE(short_date.find_first_of("dMy"), std::string::npos) << short_date;
}
