#include "engine/period_parser.h"

#include <gtest/gtest.h>

#include "engine/period.h"

using namespace engine;

namespace {

struct Result {
  std::int32_t count;
  std::uint8_t unit;
  std::int32_t status;
};

Result parse(const std::string& text, std::uint8_t unit_before = 9) {
  Result r{0, unit_before, -1};
  engine::parse_status status;
  r.count = period_text_to_count(text, r.unit, status);
  r.status = static_cast<std::int32_t>(status);  // the codes keep their numbers
  return r;
}

struct Case {
  const char* text;
  std::int32_t count;
  std::uint8_t unit;
  std::int32_t status;
};

void expect_cases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const Result r = parse(c.text);
    EXPECT_EQ(r.status, c.status) << '"' << c.text << '"';
    EXPECT_EQ(r.count, c.count) << '"' << c.text << '"';
    // The unit is a one-byte integer, which a failure message would otherwise show as a character.
    EXPECT_EQ(int(r.unit), int(c.unit)) << '"' << c.text << '"';
  }
}

}  // namespace

// A unit word alone counts as one, except fortnight, which is two weeks. A number or a fraction
// alone has no unit and is refused.
TEST(PeriodParser, SingleUnitWords) {
  expect_cases({
      {"daily", 1, unit_day, 0},
      {"weekly", 1, unit_week, 0},
      {"monthly", 1, unit_month, 0},
      {"yearly", 1, unit_year, 0},
      {"hourly", 1, unit_hour, 0},
      {"an hour", 1, unit_hour, 0},
      {"min", 1, unit_minute, 0},
      {"fortnight", 2, unit_week, 0},
      {"dy", 1, unit_day, 0},
      {"hr", 1, unit_hour, 0},
      {"wk", 1, unit_week, 0},
      {"yr", 1, unit_year, 0},
      {"mth", 1, unit_month, 0},
      {"mnth", 1, unit_month, 0},
      {"a year", 1, unit_year, 0},
      {"7", 0, unit_minute, 2},
      {"half", 0, unit_minute, 2},
  });
}

// Fractions work on hours only and change the unit: half an hour is 30 minutes, while half a day
// is refused. The number must come before the unit, and zero is not a period.
TEST(PeriodParser, NumberAndUnit) {
  expect_cases({
      {"2 weeks", 2, unit_week, 0},          {"every 2 weeks", 2, unit_week, 0},
      {"3 fortnights", 6, unit_week, 0},     {"2 months", 2, unit_month, 0},
      {"12 month", 12, unit_month, 0},       {"90 mins", 90, unit_minute, 0},
      {"999 days", 999, unit_day, 0},        {"a couple of days", 2, unit_day, 0},
      {"seventeen hours", 17, unit_hour, 0}, {"hundred years", 100, unit_year, 0},
      {"2 WEEKS", 2, unit_week, 0},          {"5yrs", 5, unit_year, 0},
      {"half an hour", 30, unit_minute, 0},  {"quarter hour", 15, unit_minute, 0},
      {"qtr hr", 15, unit_minute, 0},        {"half day", 0, unit_minute, 2},
      {"0 days", 0, unit_minute, 2},         {"2 3", 0, unit_minute, 2},
      {"week 2", 0, unit_minute, 2},
  });
}

// Two limits apply to a number with a unit: a value up to 999 and at most four digits. So 0999
// passes, and 00002 fails although its value is 2. The value is checked before fortnights are
// doubled.
TEST(PeriodParser, CountsAboveNineHundredNinetyNineAndDigitLimits) {
  expect_cases({
      {"1000 days", 0, unit_minute, 2},
      {"9999 minutes", 0, unit_minute, 2},
      {"0999 days", 999, unit_day, 0},
      {"10000 days", 0, unit_minute, 2},
      {"00002 days", 0, unit_minute, 2},
      {"499 fortnights", 998, unit_week, 0},
      // Three components have no limit of 999.
      {"5000 5000 days", 10000, unit_day, 0},
      {"9999 9999 fortnights", 39996, unit_week, 0},
  });
}

// Two numbers before a unit are added, never multiplied: twenty five is 25, but one hundred is 1 +
// 100 = 101. Doubling for fortnights comes after the sum, so 2 2 fortnights is 8 weeks. Four
// components, as in 1 hr 30 min, are refused.
TEST(PeriodParser, ThreeComponentsAddTheirTwoNumbers) {
  expect_cases({
      {"twenty five minutes", 25, unit_minute, 0},
      {"one hundred days", 101, unit_day, 0},
      {"2 2 fortnights", 8, unit_week, 0},
      {"ten 5 hrs", 15, unit_hour, 0},
      {"1 1 weeks", 2, unit_week, 0},
      {"1 1 years", 2, unit_year, 0},
      {"5 5 months", 0, unit_minute, 2},
      {"half 5 hours", 0, unit_minute, 2},
      {"1 hr 30 min", 0, unit_minute, 2},
      {"1 1/2 hours", 0, unit_minute, 2},
      {"12345 5 days", 0, unit_minute, 2},
      {"5 00001 days", 0, unit_minute, 2},
  });
}

// When no known word starts at a character, that one is dropped and matching resumes at the next,
// so xhour loses its x and is read as hour.
TEST(PeriodParser, UnrecognisedCharactersAreDroppedOneAtATime) {
  expect_cases({
      {"xhour", 1, unit_hour, 0},
      {"hhour", 1, unit_hour, 0},
      {"2,weeks", 2, unit_week, 0},
      {"--2--weeks--", 2, unit_week, 0},
      {"in 3 days' time", 3, unit_day, 0},
      {"a ninetieth", 0, unit_minute, 2},
      {"   ", 0, unit_minute, 2},
      {".;:!", 0, unit_minute, 2},
      {"ahalf hour", 30, unit_minute, 0},
  });
}

TEST(PeriodParser, EmptyAndNoneKeepTheUnitButNoneIsCaseSensitive) {
  for (const char* text : {"", "none"}) {
    const Result r = parse(text, unit_month);
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_EQ(r.count, 0) << text;
    EXPECT_EQ(r.unit, unit_month) << text;
  }
  // Only the exact text "none" is special. A capital or a space sends the text through the normal
  // parser, which fails and sets the unit to minutes.
  for (const char* text : {"None", "NONE", "none ", " none"}) {
    const Result r = parse(text, unit_month);
    EXPECT_EQ(r.status, 2) << text;
    EXPECT_EQ(r.unit, unit_minute) << text;
  }
}

TEST(PeriodParser, FirstNonZeroCountDecidesTheUnit) {
  // Only one count can be set by the grammar, but the order is fixed all the same.
  period_counts p;
  std::string text = "3 weeks";
  // parse_period consumes the string it is given, so it gets a local copy that must end up empty.
  parse_period(p, text);
  EXPECT_EQ(p.weeks, 3);
  EXPECT_EQ(p.months + p.years + p.days + p.hours + p.minutes, 0);
  EXPECT_TRUE(text.empty());
}

TEST(PeriodParser, TheCallersTextIsKeptAndZerosEndTheBuffer) {
  const std::string text("2 weeks");
  std::uint8_t unit = 0;
  engine::parse_status status;
  EXPECT_EQ(period_text_to_count(text, unit, status), 2);
  EXPECT_EQ(text, "2 weeks");
  expect_cases({{"2\0 weeks", 0, unit_minute, 2}});
  const Result r = parse(std::string("3 days\0 weeks", 13));
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.unit, unit_day);
}

TEST(PeriodParser, ComponentsOfAText) {
  std::string_view text = "Half a Fortnight 12345 twenty";
  t_period_comp_list list;
  // The call moves the view forward to its end. The "a" yields no component, so four remain.
  build_period_components(text, list);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(list[0].fraction);
  EXPECT_FALSE(list[0].number);
  // A fraction holds minutes of an hour and is not marked as a number, which lets the parser tell
  // half from a count of 30.
  EXPECT_EQ(list[0].get_value(), 30);
  EXPECT_TRUE(list[1].fortnight_word);
  EXPECT_EQ(list[1].value, 0);
  // Five digits set too_long and leave the value at 0, yet the component still counts as a number.
  EXPECT_TRUE(list[2].digits && list[2].number && list[2].too_long);
  EXPECT_EQ(list[2].value, 0);
  EXPECT_TRUE(list[3].number_word && list[3].number);
  EXPECT_EQ(list[3].value, 20);
  EXPECT_TRUE(text.empty());
}
