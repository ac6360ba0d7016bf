#include "engine/time_parser.h"

#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/intl_settings.h"
#include "engine/tests/fixed_clock.h"

using namespace engine;
using engine::testing::at;
using engine::testing::fixed_clock;

namespace {

struct Parsed {
  std::uint16_t hour = 0, minute = 0;
  bool is_am = false, next_day = false;
};

Parsed parse(const std::string& text) {
  Parsed p;
  std::string buffer = text;
  parse_time(p.hour, p.minute, p.is_am, p.next_day, buffer);
  EXPECT_TRUE(buffer.empty());
  return p;
}

// Hour and minute as the parser gives them, with the half of the day and the next-day report.
struct Case {
  const char* text;
  int hour, minute;
  bool is_am = false;
  bool next_day = false;
};

class TimeParser : public ::testing::Test {
 protected:
  fixed_clock clock;

  // The system's time today (15 May 2024); the relative base is the same minute.
  void now(int h, int m) { clock.set(at(2024, 5, 15, h, m)); }

  void expect_cases(int h, int m, std::initializer_list<Case> cases) {
    now(h, m);
    for (const Case& c : cases) {
      const Parsed p = parse(c.text);
      const std::string where =
          std::string("\"") + c.text + "\" at " + std::to_string(h) + ":" + std::to_string(m);
      EXPECT_EQ(p.hour, c.hour) << where;
      EXPECT_EQ(p.minute, c.minute) << where;
      EXPECT_EQ(p.is_am, c.is_am) << where;
      EXPECT_EQ(p.next_day, c.next_day) << where;
    }
  }
};

constexpr bool am = true, pm = false, next = true;

}  // namespace

TEST(HourConversions, TwelveAndTwentyFourHourClocks) {
  struct Case {
    std::uint16_t h12;
    bool is_am;
    std::uint16_t h24;
  };
  const Case cases[] = {{12, am, 0},  {1, am, 1},  {11, am, 11},
                        {12, pm, 12}, {1, pm, 13}, {11, pm, 23}};
  for (const Case& c : cases) {
    EXPECT_EQ(to_24_hour(c.h12, c.is_am), c.h24) << c.h12 << (c.is_am ? " am" : " pm");
    std::uint16_t h12 = 0;
    bool is_am = !c.is_am;
    to_12_hour(c.h24, h12, is_am);
    EXPECT_EQ(h12, c.h12) << c.h24;
    EXPECT_EQ(is_am, c.is_am) << c.h24;
  }
  EXPECT_EQ(to_24_hour(13, am), 99);
  EXPECT_EQ(to_24_hour(17, pm), 99);
  EXPECT_EQ(to_24_hour(65534, pm), 99);
  EXPECT_EQ(to_24_hour(0, am), 0);
  EXPECT_EQ(to_24_hour(0, pm), 12);
}

TEST_F(TimeParser, NothingGivenIsNinetyNine) {
  expect_cases(
      10, 20,
      {{"", 99, 99, am}, {"today", 99, 99, am}, {"xyz", 99, 99, am}, {"1 2 3 4 5 6", 99, 99, am}});
  expect_cases(15, 30, {{"", 99, 99, pm}});
}

TEST_F(TimeParser, TwelveHourClockInfersTheNextSuchTime) {
  expect_cases(15, 30,
               {
                   {"9", 9, 0, pm},
                   {"nine", 9, 0, pm},
                   {"2", 2, 0, am, next},
                   {"12", 12, 0, am, next},
                   {"3", 3, 0, am, next},
                   {"4", 4, 0, pm},
                   {"330", 3, 30, am, next},
                   {"331", 3, 31, pm},
                   {"17:30", 17, 30, am, next},
                   {"12:15", 12, 15, am, next},
               });
  expect_cases(9, 30,
               {{"9:15", 9, 15, pm},
                {"9:45", 9, 45, am},
                {"930", 9, 30, pm},
                {"nine forty five", 9, 45, am},
                {"11", 11, 0, am}});
  expect_cases(0, 0, {{"12", 12, 0, pm}, {"1", 1, 0, am}});
}

TEST_F(TimeParser, HourTwelveIsTheFirstHourOfItsHalf) {
  // The next 12:45 after now.
  expect_cases(15, 30, {{"12:45", 12, 45, am, next}});
  expect_cases(0, 30, {{"12:45", 12, 45, am}, {"12:15", 12, 15, pm}, {"12", 12, 0, pm}});
  expect_cases(0, 45, {{"12:45", 12, 45, pm}});
  expect_cases(11, 0, {{"12:45", 12, 45, pm}, {"12", 12, 0, pm}});
  expect_cases(12, 10, {{"12:45", 12, 45, pm}, {"12:05", 12, 5, am, next}, {"1", 1, 0, pm}});
  expect_cases(23, 59, {{"12", 12, 0, am, next}, {"11", 11, 0, am, next}});
}

TEST_F(TimeParser, AmAndPmWords) {
  expect_cases(15, 30,
               {
                   {"930 pm", 9, 30, pm},
                   {"930 am", 9, 30, am},
                   {"9 pm", 9, 0, pm},
                   {"nine am", 9, 0, am},
                   {"10am", 10, 0, am},
                   {"9 30 pm", 9, 30, pm},
                   {"9 p.m.", 9, 0, pm},
                   {"7 tonight", 7, 0, pm},
                   {"8 in the morning", 8, 0, am},
                   {"6 morning", 6, 0, am},
                   {"5 arvo", 5, 0, pm},
               });
}

TEST_F(TimeParser, PastAndToWithoutAnHour) {
  expect_cases(10, 20,
               {{"quarter to", 10, 45, am},
                {"20 past", 10, 20, am},
                {"1/4 past", 11, 15, am},
                {"1/2 past", 10, 30, am},
                {"1/4 to", 10, 45, am},
                {"twenty five past", 10, 25, am},
                {"twenty five to", 10, 35, am},
                {"10 to", 10, 50, am},
                {"half past", 10, 30, am}});
  expect_cases(10, 50, {{"quarter to", 11, 45, am}, {"20 past", 11, 20, am}});
  expect_cases(11, 50, {{"quarter past", 12, 15, pm}});
  // Past midnight the hour lies on the next day.
  expect_cases(23, 50,
               {{"quarter past", 12, 15, am, next},
                {"10 past", 12, 10, am, next},
                {"55 past", 11, 55, pm},
                {"5 to", 11, 55, pm},
                {"quarter to", 12, 45, am, next}});
}

TEST_F(TimeParser, PastAndToAnHour) {
  expect_cases(8, 0,
               {
                   {"quarter past nine", 9, 15, am},
                   {"half past 10", 10, 30, am},
                   {"quarter to one", 12, 45, pm},
                   {"ten past nine", 9, 10, am},
                   {"20 to 9", 8, 40, am},
                   {"1/4 past 9", 9, 15, am},
                   {"1/2 past nine", 9, 30, am},
                   {"1/4 to 12", 11, 45, am},
                   {"1/4 to 1", 12, 45, pm},
                   {"twenty five past nine", 9, 25, am},
                   {"twenty five to ten", 9, 35, am},
                   {"quarter past nine pm", 9, 15, pm},
                   {"ten to six am", 5, 50, am},
                   {"twenty five minutes past nine", 9, 25, am},
                   {"1/4 past 9 pm", 9, 15, pm},
                   {"twenty five to ten am", 9, 35, am},
                   {"half past seven", 7, 30, pm},
                   {"ten past noon", 65534, 10, am},
               });
}

TEST_F(TimeParser, TwelveHourKeywordsAndRelativeTimes) {
  expect_cases(15, 30,
               {
                   {"noon", 12, 0, pm},
                   {"midday", 12, 0, pm},
                   {"midnight", 12, 0, am},
                   {"start", 12, 0, am},
                   {"at power up", 12, 0, am},
                   {"now", 3, 30, pm},
                   {"12 noon", 12, 0, pm},
                   {"12 midnight", 12, 0, am},
                   {"1 start", 12, 0, am},
                   {"5 minutes", 3, 35, pm},
                   {"in 2 hours", 5, 30, pm},
                   {"ninety minutes", 5, 0, pm},
                   {"9 hours", 12, 61, am},  // 00:30 tomorrow
               });
  // 744 hours on is 15 June: the same day of the month, but another day.
  expect_cases(10, 0, {{"2 hours", 12, 0, pm}, {"now", 10, 0, am}, {"744 hours", 10, 61, am}});
  expect_cases(23, 58, {{"5 minutes", 12, 61, am}, {"1 min", 11, 59, pm}});
  // By default the base is the program's current minute; before its clock has ticked that
  // is 0 (30 December 1899): always another day, also on the 30th.
  clock.set(at(2024, 5, 30, 10, 0));
  set_relative_time_base(nullptr);
  curr_date_time = 0;
  EXPECT_EQ(parse("5 minutes").minute, 61);
  curr_date_time = at(2024, 5, 30, 9, 0) + 1.0 / 86400000;
  const Parsed from_clock = parse("5 minutes");
  curr_date_time = 0;
  EXPECT_EQ(from_clock.hour, 9);
  EXPECT_EQ(from_clock.minute, 5);
  // The base is the program's current minute, not the system's time.
  clock.set_base(at(2024, 5, 30, 8, 0) + 1.0 / 86400000);
  const Parsed p = parse("30 min");
  EXPECT_EQ(p.hour, 8);
  EXPECT_EQ(p.minute, 30);
}

TEST_F(TimeParser, TwentyFourHourClock) {
  uses_24_hour_clock = true;
  expect_cases(15, 30,
               {
                   {"9", 0, 9, pm},
                   {"930", 9, 30, pm},
                   {"0930", 9, 30, pm},
                   {"1545", 15, 45, pm},
                   {"9 30", 9, 30, pm},
                   {"15:45", 15, 45, pm},
                   {"930 pm", 9, 30, pm},
                   {"9:30 pm", 9, 30, pm},
                   {"nine", 99, 99, pm},
                   {"nine hundred", 9, 0, pm},
                   {"1530 hours", 15, 30, pm},
                   {"15 30 hrs", 15, 30, pm},
                   {"nine hundred hours", 9, 0, pm},
                   {"nine forty five", 9, 45, pm},
                   {"twenty three fifteen", 23, 15, pm},
                   {"twenty one thirty", 21, 30, pm},
                   {"twenty three hundred", 23, 0, pm},
                   {"twenty one forty five", 21, 45, pm},
                   {"twenty two hundred hours", 22, 0, pm},
                   {"twenty one hundred hours", 21, 0, pm},
                   {"twenty one forty five hours", 21, 45, pm},
                   {"quarter past nine", 99, 99, pm},
                   {"10 to", 99, 99, pm},
                   {"noon", 12, 0, pm},
                   {"midnight", 0, 0, pm},
                   {"start", 0, 0, pm},
                   {"now", 15, 30, pm},
                   {"12 noon", 12, 0, pm},
                   {"1 start", 0, 0, pm},
                   {"5 minutes", 15, 35, pm},
                   {"2 hrs", 17, 30, pm},
                   {"30 hours", 0, 30, pm},
                   {"9:75", 9, 75, pm},
                   {"0", 99, 99, pm},
               });
  expect_cases(23, 58, {{"5 minutes", 0, 61, pm}});
}

TEST_F(TimeParser, NumbersTooLongToReadGiveNoTime) {
  expect_cases(10, 20,
               {{"12345", 99, 99, am},
                {"in 12345 minutes", 99, 99, am},
                {"9 00000", 99, 99, am},
                {"9999", 99, 99, am},
                {"9998", 99, 98, am}});
}

TEST_F(TimeParser, ComponentsOfATimeText) {
  std::string_view text = "Quarter to 10AM 12345";
  t_time_comp_list list;
  build_time_components(text, list);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_TRUE(list[0].fraction && !list[0].number);
  EXPECT_EQ(list[0].value, 15);
  EXPECT_TRUE(list[1].before_word);
  EXPECT_EQ(list[1].value, -2);
  EXPECT_TRUE(list[2].digits && list[2].number);
  EXPECT_EQ(list[2].value, 10);
  EXPECT_TRUE(list[3].am_word);
  EXPECT_TRUE(list[4].digits && list[4].too_long);
  EXPECT_EQ(list[4].get_value(), 0);
  std::string_view afternoon = "afternoon";
  t_time_comp_list one;
  build_time_components(afternoon, one);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0].pm_word);
}
