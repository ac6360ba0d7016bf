#include "engine/period.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/tests/fixed_clock.h"

using namespace engine;

namespace {
using engine::testing::at;
}  // namespace

TEST(AddPeriod, CalendarStepsClampTheDayAndKeepTheTime) {
  struct Case {
    int count;
    std::uint8_t unit;
    double from, expected;
  };
  const Case cases[] = {
      {1, unit_month, at(2024, 1, 31, 10), at(2024, 2, 29, 10)},
      {1, unit_month, at(2023, 1, 31), at(2023, 2, 28)},
      {-1, unit_month, at(2024, 1, 15), at(2023, 12, 15)},
      {13, unit_month, at(2024, 1, 31), at(2025, 2, 28)},
      {2, unit_month, at(2024, 1, 31), at(2024, 3, 31)},
      {1, unit_month, at(2024, 2, 29), at(2024, 3, 29)},
      {12, unit_month, at(2024, 12, 3), at(2025, 12, 3)},
      {-12, unit_month, at(2024, 1, 3), at(2023, 1, 3)},
      {-13, unit_month, at(2024, 1, 3), at(2022, 12, 3)},
      {1, unit_year, at(2024, 2, 29, 8), at(2025, 2, 28, 8)},
      {-1, unit_year, at(2024, 2, 29, 8), at(2023, 2, 28, 8)},
      {4, unit_year, at(2024, 2, 29, 8), at(2028, 2, 29, 8)},
      {1, unit_month, at(2100, 1, 31), at(2100, 2, 28)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(add_period(c.count, c.unit, c.from), c.expected)
        << c.count << " unit " << int(c.unit);
  }
}

TEST(AddPeriod, FixedUnitsAddTheirLength) {
  const double dt = at(2024, 3, 5, 10);
  EXPECT_DOUBLE_EQ(add_period(90, unit_minute, dt), dt + 90.0 / 1440);
  EXPECT_DOUBLE_EQ(add_period(3, unit_hour, dt), dt + 3.0 / 24);
  EXPECT_EQ(add_period(-2, unit_week, dt), dt - 14);
  EXPECT_EQ(add_period(1, 9, dt), dt + 7);
  EXPECT_EQ(add_period(5, unit_day, dt), dt + 5);
  // Sixty one-minute steps land on the hour exactly as the time encoder makes it.
  double t = at(2024, 3, 5, 9);
  for (int i = 0; i < 60; ++i) t = add_period(1, unit_minute, t);
  EXPECT_EQ(rt::decode_time(t), (rt::time_parts{10, 0, 0, 0}));
}

TEST(AddPeriod, ZeroCountLeavesTheValueForEveryUnit) {
  // Any value, one outside the calendar too.
  for (const double dt : {at(2024, 3, 5, 10, 17) + 0.3 / 86400, 1e10}) {
    for (std::uint8_t unit = 0; unit < 12; ++unit) EXPECT_EQ(add_period(0, unit, dt), dt);
  }
}

TEST(AddPeriod, YearsOutsideTheCalendarRaise) {
  EXPECT_THROW(add_period(8000, unit_year, at(2024, 1, 1)), rt::convert_error);
  EXPECT_THROW(add_period(-2024, unit_year, at(2024, 1, 1)), rt::convert_error);
  EXPECT_THROW(add_period(97000, unit_month, at(2024, 1, 1)), rt::convert_error);
  EXPECT_THROW(add_period(2000000000, unit_week, at(2024, 1, 1)), rt::convert_error);
  EXPECT_EQ(add_period(1, unit_month, at(9999, 11, 30)), at(9999, 12, 30));
}

TEST(SubtractPeriod, TakesEveryCountWithoutOverflow) {
  constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();
  const double from = at(2024, 3, 5, 10);
  EXPECT_EQ(subtract_period(1, unit_day, from), at(2024, 3, 4, 10));
  EXPECT_EQ(subtract_period(-2, unit_month, from), at(2024, 5, 5, 10));
  // 2^31 minutes is about 4083 years: still inside the calendar.
  EXPECT_NEAR(subtract_period(smallest, unit_minute, from), from + 2147483648.0 / 1440, 1e-6);
  for (int unit : {1, 2, 3, 4, 5, 9}) {
    EXPECT_THROW(subtract_period(smallest, static_cast<std::uint8_t>(unit), from),
                 rt::convert_error)
        << unit;
  }
}

TEST(MonthlySpecial, FindsNthWeekdayAndLastDay) {
  const double march12 = at(2024, 3, 12, 19);
  EXPECT_EQ(add_monthly_special(1, 3, 2, march12), at(2024, 4, 9, 19));   // second Tuesday
  EXPECT_EQ(add_monthly_special(1, 6, 6, march12), at(2024, 4, 26, 19));  // last Friday
  EXPECT_EQ(add_monthly_special(1, -2, 7, at(2024, 1, 31, 9)), at(2024, 2, 29, 9));
  EXPECT_EQ(add_monthly_special(12, 3, 2, at(2024, 12, 10)), at(2025, 12, 9));
  EXPECT_EQ(add_monthly_special(0, 6, 1, march12), at(2024, 3, 1, 19));
  EXPECT_EQ(add_monthly_special(1, 6, 5, at(2024, 2, 2)), at(2024, 3, 29));  // fifth Friday
  // A month without a fifth Friday has no such day.
  EXPECT_THROW(add_monthly_special(1, 6, 5, at(2024, 3, 29)), rt::convert_error);
  EXPECT_THROW(add_monthly_special(1, 0, 2, march12), rt::convert_error);
  EXPECT_THROW(add_monthly_special(1, 3, 8, march12), rt::convert_error);
}

TEST(Calendar, DaysAndWeekdaysInMonth) {
  struct Case {
    std::uint16_t month, year, days;
  };
  const Case cases[] = {{2, 2024, 29}, {2, 2023, 28}, {2, 2000, 29}, {2, 1900, 28}, {2, 2100, 28},
                        {13, 2024, 0}, {0, 2024, 0},  {1, 10000, 0}, {4, 2024, 30}, {12, 9999, 31}};
  for (const Case& c : cases)
    EXPECT_EQ(days_in_month(c.month, c.year), c.days) << c.month << "/" << c.year;
  EXPECT_EQ(count_weekday_in_month(6, 2024, 3), 5);
  for (int m = 1; m <= 12; ++m) {
    int total = 0;
    for (int wd = 1; wd <= 7; ++wd) {
      const int n = count_weekday_in_month(wd, 2025, static_cast<std::uint16_t>(m));
      EXPECT_TRUE(n == 4 || n == 5);
      total += n;
    }
    EXPECT_EQ(total, days_in_month(static_cast<std::uint16_t>(m), 2025));
  }
}

TEST(FormatPeriod, PluralOnlyAboveOne) {
  EXPECT_EQ(format_period(1, unit_hour, "warn %d %s before"), "warn 1 hr before");
  EXPECT_EQ(format_period(3, unit_year, "%d %s reserved"), "3 yrs reserved");
  EXPECT_EQ(format_period(2, unit_week, "every %d %s"), "every 2 wks");
  EXPECT_EQ(format_period(1, unit_week, "every %d %s"), "every 1 wk");
  EXPECT_EQ(format_period(0, unit_minute, "every %d %s"), "every 0 min");
  EXPECT_EQ(format_period(-3, unit_month, "every %d %s"), "every -3 mth");
}
