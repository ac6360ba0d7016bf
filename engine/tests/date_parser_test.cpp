#include "engine/date_parser.h"

#include <gtest/gtest.h>

#include "engine/intl_settings.h"
#include "engine/tests/fixed_clock.h"

using namespace engine;
using engine::testing::fixed_clock;

namespace {

struct Parsed {
  double result;
  std::uint16_t day, month, year;
  std::int32_t weekday, nth, status;
};

Parsed parse(const std::string& text) {
  Parsed p{};
  engine::parse_status status;
  p.result = date_text_to_date(text, p.day, p.month, p.year, p.weekday, p.nth, status);
  p.status = static_cast<std::int32_t>(status);  // the codes keep their numbers
  return p;
}

// A text and the date it gives (y 0: status 2), with status 0 or 3.
struct Case {
  const char* text;
  int y, m, d;
  int status = 0;
  int weekday = -1;
  int nth = 0;
};

void expect_cases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const Parsed p = parse(c.text);
    if (c.y == 0) {
      EXPECT_EQ(p.status, 2) << '"' << c.text << '"';
      EXPECT_EQ(p.result, 0) << '"' << c.text << '"';
      continue;
    }
    EXPECT_EQ(p.status, c.status) << '"' << c.text << '"';
    EXPECT_EQ(p.result, rt::encode_date(c.y, c.m, c.d))
        << '"' << c.text << "\" gave " << p.day << '/' << p.month << '/' << p.year;
    EXPECT_EQ(p.day, c.d) << '"' << c.text << '"';
    EXPECT_EQ(p.month, c.m) << '"' << c.text << '"';
    EXPECT_EQ(p.year, c.y) << '"' << c.text << '"';
    EXPECT_EQ(p.weekday, c.weekday) << '"' << c.text << '"';
    EXPECT_EQ(p.nth, c.nth) << '"' << c.text << '"';
  }
}

// Today is Wednesday 15 May 2024 unless a test says otherwise.
class DateParser : public ::testing::Test {
 protected:
  fixed_clock clock;
  void today(int y, int m, int d) { clock.set(engine::testing::at(y, m, d, 9, 0)); }
};

}  // namespace

TEST_F(DateParser, EmptyAndNone) {
  const Parsed empty = parse("");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.result, 0);
  EXPECT_EQ(empty.day + empty.month + empty.year, 0);
  EXPECT_EQ(empty.weekday, -1);
  const Parsed none = parse("none");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.day, 1);  // its word "one"
  EXPECT_EQ(none.month, 6);
  EXPECT_EQ(none.year, 2024);
  expect_cases({{"None", 2024, 6, 1}, {"NONE", 2024, 6, 1}, {"   ", 0, 0, 0}, {"xyz", 0, 0, 0}});
}

TEST_F(DateParser, OneComponent) {
  expect_cases({
      {"15", 2024, 6, 15},
      {"16", 2024, 5, 16},
      {"14", 2024, 6, 14},
      {"fifteenth", 2024, 6, 15},
      {"first", 2024, 6, 1},
      {"98", 0, 0, 0},
      {"99", 0, 0, 0},
      {"0", 0, 0, 0},
      {"1121999", 1999, 12, 1},
      {"25121999", 1999, 12, 25},
      {"251299", 1999, 12, 25},
      {"10524", 2024, 5, 1},
      {"today", 2024, 5, 15},
      {"tomorrow", 2024, 5, 16},
      {"day", 2024, 5, 16},
      {"yesterday", 2024, 5, 16},
      {"fri", 2024, 5, 17},
      {"wed", 2024, 5, 22},
      {"next week", 2024, 5, 22},
      {"fortnight", 2024, 5, 29},
      {"next month", 2024, 6, 15},
      {"next year", 2025, 5, 15},
      {"TOMORROW", 2024, 5, 16},
  });
  today(2024, 1, 31);
  expect_cases({{"31", 0, 0, 0}, {"1 month", 0, 0, 0}, {"30", 0, 0, 0}});
  today(2024, 12, 20);
  expect_cases({{"next month", 2025, 1, 20}, {"15", 2025, 1, 15}});
}

TEST_F(DateParser, TwoComponents) {
  expect_cases({
      {"dec 25", 2024, 12, 25},
      {"may 15", 2024, 5, 15},
      {"15 may", 2024, 5, 15},
      {"14 may", 2025, 5, 14},
      {"25 dec", 2024, 12, 25},
      {"25th of december", 2024, 12, 25},
      {"fri 13", 2024, 6, 13},
      {"fri 16", 2024, 5, 16},
      {"25/12", 2024, 12, 25},
      {"25.12", 2024, 12, 25},
      {"1/4", 2025, 4, 1},
      {"twenty five", 2024, 5, 20},
      {"twenty fifth", 2024, 5, 25},
      {"twenty first", 2024, 5, 21},
      {"tomorrow week", 2024, 5, 23},
      {"week tomorrow", 2024, 5, 23},
      {"week today", 2024, 5, 22},
      {"day after tomorrow", 2024, 5, 17},
      {"monday", 2024, 5, 20},
      {"next monday", 2024, 5, 20},
      {"MONDAY", 2024, 5, 20},
      {"wednesday", 2024, 5, 22},
      {"mon week", 2024, 5, 27},
      {"week mon", 2024, 5, 27},
      {"mon fortnight", 2024, 6, 3},
      {"fortnight mon", 2024, 6, 3},
      {"3 days", 2024, 5, 18},
      {"in three days", 2024, 5, 18},
      {"0 days", 2024, 5, 15},
      {"2 weeks", 2024, 5, 29},
      {"2 fortnights", 2024, 6, 12},
      {"3 months", 2024, 8, 15},
      {"8 months", 2025, 1, 15},
      {"twelve months", 2025, 5, 15},
      {"2 years", 2026, 5, 15},
      {"5000 years", 7024, 5, 15},
      {"65536 days", 2203, 10, 21},
      {"70000 months", 7857, 9, 15},
  });
}

TEST_F(DateParser, ThreeAndFourComponents) {
  expect_cases({
      {"25/12/99", 1999, 12, 25},
      {"25 12 1999", 1999, 12, 25},
      {"25/12/1999", 1999, 12, 25},
      {"dec 25 99", 1999, 12, 25},
      {"dec twenty fifth", 2024, 12, 25},
      {"25 dec 1999", 1999, 12, 25},
      {"twenty first of march", 2025, 3, 21},
      {"twenty first of the third", 2025, 3, 21},
      {"friday the 13th", 2024, 6, 13},
      {"monday week", 2024, 5, 27},
      {"week monday", 2024, 5, 27},
      {"monday fortnight", 2024, 6, 3},
      {"fortnight monday", 2024, 6, 3},
      {"dec twenty fifth 99", 1999, 12, 25},
      {"twenty fifth dec 1999", 1999, 12, 25},
      {"twenty first of the third 2000", 2000, 3, 21},
      {"31/4/2024", 0, 0, 0},
      {"29/2/2023", 0, 0, 0},
      {"29/2/2024", 2024, 2, 29},
      {"1/13/2024", 0, 0, 0},
      {"1/1/0", 2000, 1, 1},
      {"1/1/0000", 2000, 1, 1},
      {"last friday in december 2000", 0, 0, 0},
  });
}

TEST_F(DateParser, TwoDigitYearsLieWithinFiftyYearsOfToday) {
  expect_cases({
      {"25/12/24", 2024, 12, 25},
      {"25/12/74", 2074, 12, 25},
      {"25/12/75", 1975, 12, 25},
      {"25/12/99", 1999, 12, 25},
      {"25/12/00", 2000, 12, 25},
      {"25/12/100", 100, 12, 25},
      {"25/12/0075", 1975, 12, 25},
      {"251274", 2074, 12, 25},
      {"251275", 1975, 12, 25},
  });
  EXPECT_EQ(expand_year(24, 2024), 2024);
  EXPECT_EQ(expand_year(74, 2024), 2074);
  EXPECT_EQ(expand_year(75, 2024), 1975);
  EXPECT_EQ(expand_year(99, 2024), 1999);
  EXPECT_EQ(expand_year(49, 1999), 2049);
  EXPECT_EQ(expand_year(50, 1999), 2049 + 1 - 100);
  EXPECT_EQ(expand_year(0, 2050), 2100);
  EXPECT_EQ(expand_year(1, 2050), 2001);
  EXPECT_EQ(expand_year(99, 9999), 9999);
  EXPECT_EQ(expand_year(49, 9999), 10049);
  EXPECT_EQ(expand_year(1999, 2024), 1999);
}

TEST_F(DateParser, MonthFirstSwapsNumericDays) {
  month_first = true;
  expect_cases({
      {"25/12", 0, 0, 0},
      {"12/25", 2024, 12, 25},
      {"12/25/99", 1999, 12, 25},
      {"122599", 1999, 12, 25},
      {"12251999", 1999, 12, 25},
      {"25 dec", 2024, 12, 25},
      {"dec 25 99", 1999, 12, 25},
      {"1/4", 2025, 1, 4},
  });
}

TEST_F(DateParser, MonthlySpecials) {
  expect_cases({
      {"last fri", 2024, 5, 31, 3, 6, 6},
      {"2nd fri", 2024, 6, 14, 3, 6, 2},
      {"2nd tuesday", 2024, 6, 11, 3, 3, 2},
      {"3rd wed", 2024, 6, 19, 3, 4, 3},
      {"last day", 2024, 5, 31, 3, -2, 7},
      {"last fri dec", 2024, 12, 27, 3, 6, 6},
      {"2nd mon jan", 2025, 1, 13, 3, 2, 2},
      {"last fri of the month", 2024, 5, 31, 3, 6, 6},
      {"last friday", 2024, 5, 31, 3, 6, 6},
      {"first monday", 2024, 6, 3, 3, 2, 1},
      {"5th wed", 2024, 5, 29, 3, 4, 5},
      {"5th mon", 2024, 7, 29, 3, 2, 5},
      {"last day of the month", 2024, 5, 31, 3, -2, 7},
      {"last day of february", 2025, 2, 28, 3, -2, 7},
      {"last day of june", 2024, 6, 30, 3, -2, 7},
      {"last friday in december", 2024, 12, 27, 3, 6, 6},
      {"first monday of january", 2025, 1, 6, 3, 2, 1},
      {"2nd monday of next month", 2024, 6, 10, 3, 2, 2},
  });
  for (const char* text : {"6th friday", "0 friday"}) {
    const Parsed p = parse(text);
    EXPECT_EQ(p.status, 2) << text;
    EXPECT_EQ(p.weekday, 6) << text;
    EXPECT_EQ(p.nth, text[0] == '6' ? 6 : 0) << text;
  }
  today(2024, 5, 31);  // the last Friday of May
  expect_cases({{"last fri", 2024, 6, 28, 3, 6, 6}});
  today(2024, 1, 25);  // a named month is searched from its first day
  expect_cases(
      {{"1st mon jan", 2024, 1, 1, 3, 2, 1}, {"last day of january", 2024, 1, 31, 3, -2, 7}});
  today(2024, 2, 10);
  expect_cases({{"last day", 2024, 2, 29, 3, -2, 7}});
}

TEST_F(DateParser, TheLastYear) {
  today(9999, 12, 31);
  expect_cases({
      {"today", 9999, 12, 31},
      {"31/12/9999", 9999, 12, 31},
      {"1 1 99", 9999, 1, 1},
      {"tomorrow", 0, 0, 0},
      {"next month", 0, 0, 0},
      {"next year", 0, 0, 0},
      {"fri", 0, 0, 0},
      {"2nd fri", 0, 0, 0},
      {"last day of february", 0, 0, 0},
      {"1/1", 0, 0, 0},
      {"31 dec", 9999, 12, 31},
      {"1 1 10000", 0, 0, 0},
      {"99999999 days", 0, 0, 0},
      {"99999999 fortnights", 0, 0, 0},
      {"last day", 9999, 12, 31, 3, -2, 7},
  });
  today(9999, 12, 1);
  expect_cases({{"last fri", 9999, 12, 31, 3, 6, 6}, {"5th mon", 0, 0, 0}});
}

TEST_F(DateParser, ValuesTooLargeForTheirFieldsAreNoDate) {
  expect_cases({
      {"jan 65537", 0, 0, 0},
      {"65537 jan", 0, 0, 0},
      {"65537/1", 0, 0, 0},
      {"1/65537", 0, 0, 0},
      {"1 1 65537", 0, 0, 0},
      {"1 1 67560", 0, 0, 0},
      {"70000 years", 0, 0, 0},
      {"63512 years", 0, 0, 0},
      {"786432 months", 0, 0, 0},
      {"jan 65536 twentieth", 0, 0, 0},
      {"25/12/123456789", 0, 0, 0},
      {"123456789 days", 0, 0, 0},
  });
  const Parsed p = parse("jan 65537");
  EXPECT_EQ(p.day, 0);
  EXPECT_EQ(p.month, 1);
  const Parsed q = parse("25/12/123456789");
  EXPECT_EQ(q.day + q.month + q.year, 0);
}

TEST_F(DateParser, ComponentsOfADateText) {
  std::string_view text = "tuesday 25TH 123456789 sixth";
  t_date_comp_list list;
  build_date_components(text, list);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_TRUE(list[0].day_name);
  EXPECT_EQ(list[0].value, 3);
  EXPECT_TRUE(list[1].day_word);
  EXPECT_EQ(list[1].value, 0);
  EXPECT_TRUE(list[2].digits && list[2].number);
  EXPECT_EQ(list[2].value, 25);
  EXPECT_TRUE(list[3].digits && list[3].too_long);
  EXPECT_EQ(list[3].value, 0);
  EXPECT_TRUE(list[4].ordinal && list[4].number && !list[4].number_word);
  EXPECT_EQ(list[4].get_value(), 6);
  std::string_view month = "month";
  t_date_component c(month);
  EXPECT_TRUE(c.month_word);
  EXPECT_FALSE(c.day_name);
}
