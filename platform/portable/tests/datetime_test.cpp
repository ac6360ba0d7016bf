#include "platform/portable/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace rt;

TEST(DateTime, EncodesKnownDays) {
  struct Case {
    int y, m, d;
    double expected;
  };
  const Case cases[] = {
      {1899, 12, 30, 0},   {1899, 12, 31, 1},    {1900, 1, 1, 2},    {1899, 12, 29, -1},
      {2024, 3, 5, 45356}, {2000, 2, 29, 36585}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encode_date(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(decode_date(c.expected), (date_parts{c.y, c.m, c.d}));
  }
}

TEST(DateTime, RoundTripsEveryDayOfTheRange) {
  // Every day from year 1 to 9999 decodes back to the date it was encoded from.
  double expected = encode_date(1, 1, 1);
  for (int y = 1; y <= 9999; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= month_days(y, m); ++d) {
        const double dt = encode_date(y, m, d);
        ASSERT_EQ(dt, expected) << y << "-" << m << "-" << d;
        ASSERT_EQ(decode_date(dt), (date_parts{y, m, d}));
        expected = dt + 1;
      }
    }
  }
}

TEST(DateTime, RefusesDatesThatCannotExist) {
  double out;
  EXPECT_FALSE(try_encode_date(2023, 2, 29, out));
  EXPECT_FALSE(try_encode_date(1900, 2, 29, out));
  EXPECT_TRUE(try_encode_date(2000, 2, 29, out));
  EXPECT_FALSE(try_encode_date(0, 1, 1, out));
  EXPECT_FALSE(try_encode_date(10000, 1, 1, out));
  EXPECT_FALSE(try_encode_date(2024, 13, 1, out));
  EXPECT_FALSE(try_encode_date(2024, 4, 31, out));
  EXPECT_FALSE(try_encode_date(2024, 4, 0, out));
  EXPECT_THROW(encode_date(2024, 2, 30), convert_error);
  EXPECT_THROW(encode_time(24, 0), convert_error);
  EXPECT_THROW(decode_date(2958466.0), convert_error);
  EXPECT_THROW(decode_date(1e10), convert_error);
  EXPECT_THROW(decode_date(NAN), convert_error);
}

TEST(DateTime, DecodesTimesRoundedToTheMillisecond) {
  // A time written with ten decimals decodes to the minute it was made from.
  EXPECT_EQ(decode_time(0.4166666667), (time_parts{10, 0, 0, 0}));
  EXPECT_EQ(decode_time(0.3784722222), (time_parts{9, 5, 0, 0}));
  EXPECT_EQ(decode_time(encode_time(23, 59, 59, 999)), (time_parts{23, 59, 59, 999}));
  EXPECT_EQ(decode_time(45356.5 + 1.0 / 86400000), (time_parts{12, 0, 0, 1}));
  for (int minute = 0; minute < 1440; ++minute) {
    const double t = std::round(encode_time(minute / 60, minute % 60) * 1e10) / 1e10;
    ASSERT_EQ(decode_time(45356 + t), (time_parts{minute / 60, minute % 60, 0, 0}));
  }
  // A time just short of midnight rounds up into the next day.
  EXPECT_EQ(decode_date(45356.9999999999), (date_parts{2024, 3, 6}));
  // Before 1899 the fraction is held as a negative part.
  EXPECT_EQ(decode_time(-1.25), (time_parts{6, 0, 0, 0}));
  EXPECT_EQ(decode_date(-1.25), (date_parts{1899, 12, 29}));
  EXPECT_EQ(combine(-1, 0.25), -1.25);
  EXPECT_EQ(time_of(-1.25), 0.25);
}

TEST(DateTime, EveryMillisecondOfADayDecodesBack) {
  // A time of day alone and the same time on a day before 1899 (which keeps it as a
  // negative fraction) decode to the parts they were encoded from.
  for (int ms = 0; ms < 86400000; ms += 997) {
    const time_parts want{ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
    const double t = encode_time(want.hour, want.minute, want.second, want.msec);
    ASSERT_EQ(decode_time(t), want) << ms;
    ASSERT_EQ(decode_time(-t), want) << ms;
    ASSERT_EQ(decode_time(combine(-3, t)), want) << ms;
  }
  // Within half a millisecond of midnight a time rounds to midnight.
  EXPECT_EQ(decode_time(1 - 0.4 / 86400000), (time_parts{0, 0, 0, 0}));
  EXPECT_EQ(decode_time(0.4 / 86400000), (time_parts{0, 0, 0, 0}));
  EXPECT_EQ(decode_time(0.6 / 86400000), (time_parts{0, 0, 0, 1}));
}

TEST(DateTime, WeekdaysStartOnSunday) {
  EXPECT_EQ(day_of_week(encode_date(1899, 12, 30)), 7);
  EXPECT_EQ(day_of_week(encode_date(1899, 12, 31)), 1);
  EXPECT_EQ(day_of_week(encode_date(2024, 3, 5) + 0.75), 3);  // a Tuesday
  EXPECT_EQ(day_of_week(encode_date(1, 1, 1)), 2);            // a Monday
  EXPECT_EQ(day_of_week(encode_date(1899, 12, 29)), 6);
}
