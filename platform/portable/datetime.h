// Date-time numbers: a double counting days since 30 December 1899, the whole part
// the date and the fraction the time of day. Dates are Gregorian, years 1..9999.
#pragma once

#include <cstdint>

#include "platform/portable/errors.h"

namespace rt {

using date_time = double;

constexpr double ms_per_day = 86400000.0;
constexpr int min_year = 1;
constexpr int max_year = 9999;

struct date_parts {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const date_parts&) const = default;
};

struct time_parts {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int msec = 0;
  bool operator==(const time_parts&) const = default;
};

bool is_leap_year(int year);
// Days of the month; 0 for a month outside 1..12 or a year outside 1..9999.
int month_days(int year, int month);

// False when the date cannot exist (year outside 1..9999, month outside 1..12,
// day outside the month).
bool try_encode_date(int year, int month, int day, date_time& out);
// Throws convert_error for a date that cannot exist.
date_time encode_date(int year, int month, int day);

bool try_encode_time(int hour, int minute, int second, int msec, date_time& out);
// Throws convert_error for hour > 23, minute > 59, second > 59 or msec > 999.
date_time encode_time(int hour, int minute, int second = 0, int msec = 0);

// Decoding rounds to the nearest millisecond first, so a time stored with ten
// decimals decodes to the minute it was made from. A date-time whose date lies
// outside the years 1..9999 throws convert_error.
date_parts decode_date(date_time dt);
time_parts decode_time(date_time dt);

// 1 = Sunday .. 7 = Saturday.
int day_of_week(date_time dt);

// The whole-day part (towards zero) and the time of day (0 <= t < 1). A date-time
// before 30 December 1899 holds its time as a negative fraction, so combine() puts
// the two back together for any date.
date_time date_of(date_time dt);
date_time time_of(date_time dt);
date_time combine(date_time date, date_time time_of_day);

// The date-time range that encodes: 1 January 0001 to 31 December 9999 23:59:59.999.
constexpr date_time min_date_time = -693593.0;
constexpr date_time max_date_time = 2958465.99999999;

}  // namespace rt
