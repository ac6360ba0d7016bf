#include "platform/portable/datetime.h"

#include <cmath>
#include <cstdio>

namespace rt {
namespace {

// Day number of 30 December 1899 counted from 1 January 0001 as day 1.
constexpr std::int64_t epoch_day = 693594;
constexpr std::int64_t ms_day = 86400000;

const int cumulative_days[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Splits a date-time into whole days from 1 January 0001 (day 1) and milliseconds of
// the day, rounding to the millisecond first. A negative date-time keeps its date
// towards zero and its time as the absolute fraction, as stored date-times do.
void split(date_time dt, std::int64_t& day, std::int64_t& ms) {
  if (!std::isfinite(dt) || dt < min_date_time - 1 || dt > max_date_time + 1) {
    throw convert_error("Invalid date-time value");
  }
  const double scaled = dt * ms_per_day;
  // Rounded as llround rounds, halves away from zero, without its call: within the range
  // the milliseconds are below 2^53, so the truncated value and what it leaves are exact.
  std::int64_t total = static_cast<std::int64_t>(scaled);
  const double rest = scaled - static_cast<double>(total);
  if (rest >= 0.5) {
    ++total;
  } else if (rest <= -0.5) {
    --total;
  }
  day = epoch_day + total / ms_day;
  ms = (total < 0 ? -total : total) % ms_day;
}

// The milliseconds of a time of day (-1 < dt < 1), rounded half away from zero and taken
// as a distance from midnight, as decode_time takes its parts from them.
std::uint32_t time_of_day_ms(date_time dt) {
  // They fit in 32 bits, which a 32-bit target divides without a call. No branch on the
  // rounding: times read from a file round either way at random.
  const double scaled = dt * ms_per_day;
  auto total = static_cast<std::int32_t>(scaled);
  const double rest = scaled - total;
  total += static_cast<std::int32_t>(rest >= 0.5) - static_cast<std::int32_t>(rest <= -0.5);
  return static_cast<std::uint32_t>(total < 0 ? -total : total) % std::uint32_t{86400000};
}

}  // namespace

// Three years in four fail the first test.
bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int month_days(int year, int month) {
  if (year < min_year || year > max_year || month < 1 || month > 12) return 0;
  const int leap = is_leap_year(year) ? 1 : 0;
  return cumulative_days[leap][month] - cumulative_days[leap][month - 1];
}

bool try_encode_date(int year, int month, int day, date_time& out) {
  if (year < min_year || year > max_year || month < 1 || month > 12) return false;
  const int* const days_before = cumulative_days[is_leap_year(year) ? 1 : 0];
  if (day < 1 || day > days_before[month] - days_before[month - 1]) return false;
  // The day number of 31 December 9999 is 3,652,059: it fits an int, whose arithmetic a
  // 32-bit program does without the run-time's 64-bit divisions. The years before are
  // not negative, and an unsigned division by a constant needs no correction for sign.
  const unsigned y = static_cast<unsigned>(year - 1);
  const int n =
      static_cast<int>(y * 365 + y / 4 - y / 100 + y / 400) + days_before[month - 1] + day;
  out = static_cast<double>(n - static_cast<int>(epoch_day));
  return true;
}

date_time encode_date(int year, int month, int day) {
  date_time dt;
  if (!try_encode_date(year, month, day, dt)) {
    char msg[80];
    std::snprintf(msg, sizeof msg, "Invalid date %d-%d-%d", year, month, day);
    throw convert_error(msg);
  }
  return dt;
}

bool try_encode_time(int hour, int minute, int second, int msec, date_time& out) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
      msec > 999) {
    return false;
  }
  out = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / ms_per_day;
  return true;
}

date_time encode_time(int hour, int minute, int second, int msec) {
  date_time dt;
  if (!try_encode_time(hour, minute, second, msec, dt)) {
    char msg[80];
    std::snprintf(msg, sizeof msg, "Invalid time %d:%d:%d.%d", hour, minute, second, msec);
    throw convert_error(msg);
  }
  return dt;
}

date_parts decode_date(date_time dt) {
  std::int64_t day, ms;
  // A whole date, as every stored date is, is its day with no milliseconds to round.
  if (dt >= min_date_time && dt <= max_date_time &&
      dt == static_cast<double>(static_cast<std::int32_t>(dt))) {
    day = epoch_day + static_cast<std::int32_t>(dt);
  } else {
    split(dt, day, ms);
  }
  if (day < 1 || day > 3652059) throw convert_error("Date outside the years 1..9999");
  // Counted in years that begin on 1 March, so that the leap day ends a year; the century,
  // the year in it and the day of that year, then the month and the day, each by one
  // multiplication and shift where a division would be slow (Neri and Schneider's
  // Euclidean affine functions, exact for every day of the years 1 to 9999).
  const auto n = static_cast<std::uint32_t>(day + 305);  // from 1 March of year 0
  const std::uint32_t n1 = 4 * n + 3;
  const std::uint32_t century = n1 / 146097;
  const std::uint32_t n2 = n1 % 146097 / 4 * 4 + 3;
  const std::uint64_t p2 = std::uint64_t{2939745} * n2;
  const auto year_of_century = static_cast<std::uint32_t>(p2 >> 32);
  const std::uint32_t day_of_year = static_cast<std::uint32_t>(p2) / 2939745 / 4;
  const std::uint32_t n3 = 2141 * day_of_year + 197913;
  const std::uint32_t day_of_month = (n3 & 0xFFFF) / 2141 + 1;
  const bool january_or_february = day_of_year >= 306;
  const std::uint32_t month = (n3 >> 16) - (january_or_february ? 12 : 0);
  const std::uint32_t year = 100 * century + year_of_century + (january_or_february ? 1 : 0);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day_of_month)};
}

time_parts decode_time(date_time dt) {
  std::uint32_t of_day;
  if (dt > -1 && dt < 1) {
    of_day = time_of_day_ms(dt);
  } else {
    std::int64_t day, ms;
    split(dt, day, ms);
    of_day = static_cast<std::uint32_t>(ms);
  }
  time_parts t;
  t.hour = static_cast<int>(of_day / 3600000);
  t.minute = static_cast<int>(of_day / 60000 % 60);
  t.second = static_cast<int>(of_day / 1000 % 60);
  t.msec = static_cast<int>(of_day % 1000);
  return t;
}

int day_of_week(date_time dt) {
  std::int64_t day, ms;
  split(dt, day, ms);
  return static_cast<int>(((day % 7) + 7) % 7) + 1;
}

date_time date_of(date_time dt) { return std::trunc(dt); }
date_time time_of(date_time dt) { return std::fabs(dt - std::trunc(dt)); }
date_time combine(date_time date, date_time time_of_day) {
  return date < 0 ? date - time_of_day : date + time_of_day;
}

}  // namespace rt
