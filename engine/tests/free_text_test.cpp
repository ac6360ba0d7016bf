#include "engine/free_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/date_parser.h"
#include "engine/intl_settings.h"
#include "engine/period_parser.h"
#include "engine/tests/fixed_clock.h"
#include "engine/time_parser.h"

using namespace engine;

namespace {

// Everything the three parsers give for a text.
struct readings {
  double date;
  std::uint16_t day, month, year;
  std::int32_t weekday, nth;
  parse_status date_status;
  std::uint16_t hour, minute;
  bool is_am, next_day;
  std::int32_t count;
  std::uint8_t unit;
  parse_status period_status;

  auto tied() const {
    return std::tie(date, day, month, year, weekday, nth, date_status, hour, minute, is_am,
                    next_day, count, unit, period_status);
  }
  bool operator==(const readings& r) const { return tied() == r.tied(); }
};

void read_date(const text_scan& s, readings& r) {
  r.date = date_text_to_date(s, r.day, r.month, r.year, r.weekday, r.nth, r.date_status);
}
void read_time(const text_scan& s, readings& r) {
  parse_time(r.hour, r.minute, r.is_am, r.next_day, s);
}
void read_period(const text_scan& s, readings& r) {
  r.unit = 9;
  r.count = period_text_to_count(s, r.unit, r.period_status);
}

// Each parser on its own copy of the text, as the program's fields parse.
readings apart(const std::string& text) {
  readings r{};
  r.date = date_text_to_date(text, r.day, r.month, r.year, r.weekday, r.nth, r.date_status);
  std::string buffer = text;
  parse_time(r.hour, r.minute, r.is_am, r.next_day, buffer);
  r.unit = 9;
  r.count = period_text_to_count(text, r.unit, r.period_status);
  return r;
}

// The three on one scan, in the given order: the later ones read what the first found.
readings on_one_scan(const std::string& text, int order) {
  readings r{};
  const text_scan s(text);
  void (*const parsers[3])(const text_scan&, readings&) = {read_date, read_time, read_period};
  const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const int p : orders[order]) parsers[p](s, r);
  return r;
}

}  // namespace

TEST(FreeText, OneScanReadByTheThreeParsersInAnyOrderGivesWhatEachGivesAlone) {
  engine::testing::fixed_clock clock;
  std::vector<std::string> texts = {
      "",
      "none",
      "tomorrow",
      "next tuesday",
      "25 dec 2024",
      "2nd monday of next month",
      "half past nine",
      "quarter to noon",
      "9:30 pm",
      "today at 5pm",
      "in 3 days",
      "twenty five minutes",
      "1 hr 30 min",
      "123456789 days",
      std::string("2\0 weeks", 8),
      "5 ",
      "x",
      std::string(70, 'x') + "last friday in december",  // longer than a scan holds inline
      std::string(200, ' ') + "1/4 past 9 pm",
  };
  // And texts of words, digits and stray characters in any order.
  const char* pieces[] = {"to",    "day",  "mon", "past", "quart", "er",   "half", "noon", "twenty",
                          "fifth", "week", "min", "hour", "am",    "p.m.", "1",    "12",   "999",
                          "/",     ":",    " ",   ".",    "x",     "DEC",  "Tom",  "99999"};
  std::mt19937 random(7);
  for (int i = 0; i < 400; ++i) {
    std::string t;
    for (int n = std::uniform_int_distribution<int>(0, 6)(random); n > 0; --n)
      t += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    texts.push_back(t);
  }
  for (const bool twenty_four_hours : {false, true}) {
    uses_24_hour_clock = twenty_four_hours;
    for (const std::string& text : texts) {
      const readings expected = apart(text);
      for (int order = 0; order < 6; ++order)
        EXPECT_TRUE(on_one_scan(text, order) == expected) << '"' << text << "\" order " << order;
    }
  }
}
