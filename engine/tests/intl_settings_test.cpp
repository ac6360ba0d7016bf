#include "engine/intl_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace engine;

namespace {

// A "Win.Ini" of the given intl keys; a missing optional is a missing key.
class IntlSettings : public ::testing::Test {
 protected:
  void TearDown() override {
    set_profile_reader(nullptr);
    read_intl_settings();
  }

  void read_with(std::optional<std::string> time, std::optional<std::string> short_date) {
    set_profile_reader(
        [=, this](const std::string& section, const std::string& key, const std::string& def) {
          asked[section + "/" + key] = def;
          if (section != "intl") return def;
          if (key == "iTime" && time) return *time;
          if (key == "sShortDate" && short_date) return *short_date;
          return def;
        });
    init_date_parsers();
  }

  std::map<std::string, std::string> asked;
};

}  // namespace

TEST_F(IntlSettings, ITimeOneSelectsTheTwentyFourHourClock) {
  struct Case {
    std::optional<std::string> time;
    bool h24;
  };
  const Case cases[] = {
      {"1", true},   {" 1", true},  {"+1", true},          {"$1", true},          {"0x1", true},
      {"0", false},  {"2", false},  {"", false},           {"1x", false},         {"1 ", false},
      {"-1", false}, {"11", false}, {std::nullopt, false}, {"4294967297", false},
  };
  for (const Case& c : cases) {
    uses_24_hour_clock = !c.h24;
    read_with(c.time, "dd/MM/yyyy");
    EXPECT_EQ(uses_24_hour_clock, c.h24) << (c.time ? *c.time : "(missing)");
  }
  EXPECT_EQ(asked.count("intl/iTime"), 1u);
}

TEST_F(IntlSettings, ShortDateBeginningWithMSetsMonthFirst) {
  struct Case {
    std::optional<std::string> short_date;
    bool month_first;
  };
  const Case cases[] = {
      {"M/d/yyyy", true},    {"mm-dd-yy", true},  {"MMM d", true},
      {"dd/MM/yyyy", false}, {"d.M.yyyy", false}, {"yyyy-MM-dd", false},
      {"", false},           {" M/d", false},     {std::nullopt, false},
  };
  for (const Case& c : cases) {
    month_first = !c.month_first;
    read_with("0", c.short_date);
    EXPECT_EQ(month_first, c.month_first) << (c.short_date ? *c.short_date : "(missing)");
  }
  EXPECT_EQ(asked["intl/sShortDate"], "d");
}

TEST_F(IntlSettings, WithoutAReaderBothSettingsAreClear) {
  uses_24_hour_clock = true;
  month_first = true;
  set_profile_reader(nullptr);
  init_date_parsers();
  EXPECT_FALSE(uses_24_hour_clock);
  EXPECT_FALSE(month_first);
}

TEST(ProfileInt, ReadsDecimalAndHexOrGivesTheDefault) {
  EXPECT_EQ(profile_int("42", 7), 42);
  EXPECT_EQ(profile_int("-42", 7), -42);
  EXPECT_EQ(profile_int("$1F", 7), 31);
  EXPECT_EQ(profile_int("0x1f", 7), 31);
  EXPECT_EQ(profile_int("2147483647", 7), 2147483647);
  EXPECT_EQ(profile_int("-2147483648", 7), -2147483647L - 1);
  EXPECT_EQ(profile_int("2147483648", 7), 7);
  EXPECT_EQ(profile_int("", 7), 7);
  EXPECT_EQ(profile_int("-", 7), 7);
  EXPECT_EQ(profile_int("$", 7), 7);
  EXPECT_EQ(profile_int("12a", 7), 7);
}
