#include "engine/exceptions.h"

#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/tests/fixed_clock.h"
#include "platform/portable/date_format.h"

using namespace engine;

namespace {

using engine::testing::at;

class Exceptions : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = rt::locale_settings();
    rt::locale_settings() = rt::english_format_settings();
    curr_date_time = at(2024, 3, 5, 10, 0) + 1.0 / rt::ms_per_day;
  }
  void TearDown() override {
    rt::locale_settings() = saved_;
    curr_date_time = 0;
  }
  rt::format_settings saved_;
};

struct Case {
  const char* exceptions;
  double dt;
  bool allowed;
};

void check(const Case* cases, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(exceptions_allow(c.exceptions, c.dt), c.allowed)
        << '"' << c.exceptions << "\" at " << rt::format_date_time("ddd ", c.dt)
        << rt::format_date_time("ddddd", c.dt) << ' ' << time_hhmm(c.dt);
    EXPECT_EQ(exception_filter(c.exceptions).allows(c.dt), c.allowed) << c.exceptions;
  }
}

// 2024: 5 March a Tuesday, 9 March a Saturday, 10 March a Sunday, 8 March a Friday.
TEST_F(Exceptions, DayNamesAndDayRanges) {
  const Case cases[] = {
      {"", at(2024, 3, 9, 9, 30), true},      {"SAT SUN", at(2024, 3, 9, 8), false},
      {"SAT SUN", at(2024, 3, 10, 8), false}, {"SAT SUN", at(2024, 3, 8, 8), true},
      {"sat", at(2024, 3, 9, 8), false},      {"Sat", at(2024, 3, 9, 8), false},
      {"FRI-MON", at(2024, 3, 8, 8), false},  {"FRI-MON", at(2024, 3, 10, 8), false},
      {"FRI-MON", at(2024, 3, 11, 8), false}, {"FRI-MON", at(2024, 3, 12, 8), true},
      {"FRI-MON", at(2024, 3, 14, 8), true},  {"MON-FRI", at(2024, 3, 5, 8), false},
      {"MON-FRI", at(2024, 3, 8, 8), false},  {"MON-FRI", at(2024, 3, 9, 8), true},
      {"MON-FRI", at(2024, 3, 10, 8), true},  {"WED-WED", at(2024, 3, 6, 8), false},
      {"WED-WED", at(2024, 3, 7, 8), true},   {"wed-fri", at(2024, 3, 7, 8), false},
  };
  check(cases, std::size(cases));
}

TEST_F(Exceptions, TimesAndTimeRanges) {
  const Case cases[] = {
      {"0930", at(2024, 3, 5, 9, 30), false},
      {"0930", at(2024, 3, 5, 9, 31), true},
      {"0930", at(2024, 3, 5, 9, 30) + 59.0 / 86400, false},  // seconds do not count
      {"1200-1330", at(2024, 3, 5, 12, 0), false},
      {"1200-1330", at(2024, 3, 5, 12, 45), false},
      {"1200-1330", at(2024, 3, 5, 13, 30), false},
      {"1200-1330", at(2024, 3, 5, 13, 31), true},
      {"1200-1330", at(2024, 3, 5, 11, 59), true},
      {"2200-0600", at(2024, 3, 5, 23, 0), true},  // no wrap over midnight
      {"2200-0600", at(2024, 3, 5, 3, 0), true},
      {"0000", at(2024, 3, 5, 0, 0), false},
      {"1275", at(2024, 3, 5, 13, 15), true},
  };
  check(cases, std::size(cases));
}

TEST_F(Exceptions, DatesLieInTheYearOfTheCurrentMinute) {
  const Case cases[] = {
      {"25DEC", at(2024, 12, 25, 8), false},
      {"25dec", at(2024, 12, 25, 23, 59), false},
      {"25DEC", at(2025, 12, 25, 8), true},
      {"25DEC", at(2024, 12, 24, 8), true},
      {"24DEC-26DEC", at(2024, 12, 24, 0), false},
      {"24DEC-26DEC", at(2024, 12, 25, 12), false},
      {"24DEC-26DEC", at(2024, 12, 26, 23, 59), false},
      {"24DEC-26DEC", at(2024, 12, 27, 0), true},
      {"24DEC-26DEC", at(2025, 12, 25, 0), true},
      {"20DEC-05JAN", at(2024, 12, 25, 0), true},  // first after second: no wrap
      {"20DEC-05JAN", at(2024, 1, 2, 0), true},
      {"29FEB", at(2024, 2, 29, 8), false},
      {"01ANF", at(2024, 1, 1, 8), false},  // letters found inside the month list
  };
  check(cases, std::size(cases));
  curr_date_time = at(2025, 1, 1, 0, 0);
  EXPECT_FALSE(exceptions_allow("25DEC", at(2025, 12, 25, 8)));
  EXPECT_TRUE(exceptions_allow("29FEB", at(2025, 3, 1, 8)));  // no 29 February in 2025
}

TEST_F(Exceptions, TokensAreSplitAtSingleSpaces) {
  const Case cases[] = {
      {"SAT  0930", at(2024, 3, 5, 9, 30), false},  // double blank: an empty token
      {" 0930", at(2024, 3, 5, 9, 30), false},
      {"0930 ", at(2024, 3, 5, 9, 30), false},
      {"SAT 0930", at(2024, 3, 9, 9, 30), false},
      {"SATURDAY 12 12:30", at(2024, 3, 9, 12, 30), true},
      {"SAT\r\n0930", at(2024, 3, 9, 9, 30), true},  // one 9-character token: no time range
      {"MON-FRI 0800-1000", at(2024, 3, 9, 9, 0), false},
      {"MON-FRI 0800-1000", at(2024, 3, 9, 10, 1), true},
  };
  check(cases, std::size(cases));
}

TEST_F(Exceptions, MalformedTokensMatchNothing) {
  const double dt = at(2024, 3, 5, 9, 30);  // a Tuesday
  const char* tokens[] = {
      "09x0",    "12:0",    "+-12",    "ab-cd-efg", "1200x1330",   "12001330-",   "-1200-1330",
      "XXDEC",   "32DEC",   "30FEB",   "05XYZ",     "24DEC_26DEC", "24DEC-32DEC", "24XYZ-26DEC",
      "MON-XYZ", "XYZ-MON", "TUE_WED", "TUE-",      "-------",     "UNM",         "5 DEC",
  };
  for (const char* token : tokens) {
    EXPECT_NO_THROW(EXPECT_TRUE(exceptions_allow(token, dt)) << token);
  }
  // A malformed token does not hide the ones behind it.
  EXPECT_FALSE(exceptions_allow("MON-XYZ 0930", dt));
}

TEST_F(Exceptions, DayNamesAreTheLocalesOrTheEnglishOnes) {
  // The editor accepts the English names in every locale, so they exclude days too.
  rt::locale_settings().short_day_names = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  const double tuesday = at(2024, 3, 5, 9, 30);
  const double saturday = at(2024, 3, 9, 9, 30);
  EXPECT_FALSE(exceptions_allow("TUE", tuesday));
  EXPECT_FALSE(exceptions_allow("MON-FRI", tuesday));
  EXPECT_TRUE(exceptions_allow("MON-FRI", saturday));
  const std::array<std::string, 7> names = {"dom", "lun", "mar", "mie", "jue", "vie", "sab"};
  EXPECT_FALSE(exception_filter("LUN-VIE", names, 2024).allows(tuesday));
  EXPECT_FALSE(exception_filter("MAR", names, 2024).allows(tuesday));
  EXPECT_TRUE(exception_filter("lun-vie", names, 2024).allows(saturday));
  // A range may mix the two sets of names.
  EXPECT_FALSE(exception_filter("LUN-FRI", names, 2024).allows(tuesday));
  EXPECT_TRUE(exception_filter("SAT-DOM", names, 2024).allows(tuesday));
  EXPECT_FALSE(exception_filter("SAT-DOM", names, 2024).allows(at(2024, 3, 10)));
  EXPECT_TRUE(exception_filter("MON-XYZ WED", names, 2024).allows(tuesday));
}

TEST_F(Exceptions, Helpers) {
  EXPECT_EQ(time_hhmm(at(2024, 3, 5, 9, 30)), 930);
  EXPECT_EQ(time_hhmm(at(2024, 3, 5, 23, 59)), 2359);
  EXPECT_EQ(exception_date("25DEC"), at(2024, 12, 25));
  EXPECT_EQ(exception_date("01jan"), at(2024, 1, 1));
  EXPECT_THROW(exception_date("31FEB"), rt::convert_error);
  EXPECT_THROW(exception_date("xxJAN"), rt::convert_error);
  std::string first, second;
  split_range("mon-fri", first, second);
  EXPECT_EQ(first, "MON");
  EXPECT_EQ(second, "FRI");
  split_range("1200-1330-1400", first, second);
  EXPECT_EQ(first, "1200");
  EXPECT_EQ(second, "1330-1400");
}

TEST_F(Exceptions, FilterKnowsWhatItRefusesAsAWhole) {
  const exception_filter f("SAT SUN 0000-0959 1200 25DEC",
                           rt::english_format_settings().short_day_names, 2024);
  EXPECT_TRUE(f.refuses_weekday(7));
  EXPECT_FALSE(f.refuses_weekday(2));
  EXPECT_TRUE(f.refuses_day(at(2024, 12, 25, 11)));
  EXPECT_FALSE(f.refuses_day(at(2025, 12, 25, 11)));
  EXPECT_EQ(f.next_free_minute(0), 600);
  EXPECT_EQ(f.next_free_minute(720), 721);
  EXPECT_TRUE(f.has_dates());
  EXPECT_FALSE(f.refuses_every_weekday());
  EXPECT_TRUE(exception_filter("MON-SUN", rt::english_format_settings().short_day_names, 2024)
                  .refuses_every_weekday());
  EXPECT_TRUE(exception_filter("0000-2359", {}, 2024).refuses_every_minute());
}

}  // namespace
