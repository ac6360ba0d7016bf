#include "engine/period.h"

#include <cstdio>

#include "platform/portable/strings.h"

namespace engine {

const char* const unit_names[unit_count] = {"min", "hr", "day", "wk", "mth", "yr"};
const double unit_lengths[unit_count] = {1.0 / 1440, 1.0 / 24, 1.0, 7.0, 0.0, 0.0};

namespace {

void step_months(std::int64_t count, int& year, int& month) {
  // Equivalent to stepping one month at a time, 12 -> 1 of the next year.
  std::int64_t m = static_cast<std::int64_t>(year) * 12 + (month - 1) + count;
  year = static_cast<int>(m >= 0 ? m / 12 : -((-m + 11) / 12));
  month = static_cast<int>(m - static_cast<std::int64_t>(year) * 12) + 1;
}

int clamp_year(std::int64_t y) {
  // Out-of-range years only need to stay out of range for the encoder.
  if (y < -1) return -1;
  if (y > 10000) return 10000;
  return static_cast<int>(y);
}

double add_period_wide(std::int64_t count, std::uint8_t unit, double dt) {
  if (count == 0) return dt;
  if (unit == unit_month || unit == unit_year) {
    const rt::date_parts d = rt::decode_date(dt);
    const double time = rt::time_of(dt);
    int year = d.year;
    int month = d.month;
    if (unit == unit_month) {
      step_months(count, year, month);
    } else {
      year = clamp_year(static_cast<std::int64_t>(year) + count);
    }
    int day = d.day;
    const int last = rt::month_days(year, month);
    if (day > last) day = last;
    return rt::combine(rt::encode_date(year, month, day), time);
  }
  long double step;
  switch (unit) {
    case unit_minute: step = 1.0L / 1440; break;
    case unit_hour: step = 1.0L / 24; break;
    case unit_day: step = 1.0L; break;
    default: step = 7.0L; break;
  }
  const long double result = static_cast<long double>(dt) + static_cast<long double>(count) * step;
  if (result < rt::min_date_time || result >= rt::max_date_time + 1e-8L) {
    throw rt::convert_error("Date outside the years 1..9999");
  }
  return static_cast<double>(result);
}

}  // namespace

double add_period(std::int32_t count, std::uint8_t unit, double dt) {
  return add_period_wide(count, unit, dt);
}

double subtract_period(std::int32_t count, std::uint8_t unit, double dt) {
  return add_period_wide(-std::int64_t{count}, unit, dt);
}

double add_monthly_special(std::int32_t count, std::int32_t weekday, std::int32_t nth, double dt) {
  const rt::date_parts d = rt::decode_date(dt);
  const double time = rt::time_of(dt);
  int year = d.year;
  int month = d.month;
  if (count > 0) step_months(count, year, month);
  const int last = rt::month_days(year, month);
  if (last == 0) throw rt::convert_error("Date outside the years 1..9999");
  int day;
  if (nth == 7) {
    day = last;
  } else {
    if (weekday < 1 || weekday > 7 || nth < 1 || nth > 6) {
      throw rt::convert_error("No such day in the month");
    }
    const int first_weekday = rt::day_of_week(rt::encode_date(year, month, 1));
    day = 1 + (weekday - first_weekday + 7) % 7;
    const int n = nth == 6 ? count_weekday_in_month(weekday, static_cast<std::uint16_t>(year),
                                                    static_cast<std::uint16_t>(month))
                           : nth;
    day += 7 * (n - 1);
    if (day > last) throw rt::convert_error("No such day in the month");
  }
  return rt::combine(rt::encode_date(year, month, day), time);
}

std::uint16_t days_in_month(std::uint16_t month, std::uint16_t year) {
  if (year > 9999 || month < 1 || month > 12) return 0;
  static const std::uint16_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && rt::is_leap_year(year)) return 29;
  return days[month - 1];
}

std::int32_t count_weekday_in_month(std::int32_t weekday, std::uint16_t year, std::uint16_t month) {
  const int last = days_in_month(month, year);
  if (last == 0 || year < 1) return 0;
  const int first_weekday = rt::day_of_week(rt::encode_date(year, month, 1));
  std::int32_t n = 0;
  for (int day = 1; day <= last; ++day) {
    if ((first_weekday - 1 + day - 1) % 7 + 1 == weekday) ++n;
  }
  return n;
}

void format_period(std::int32_t count, std::uint8_t unit, std::string& result,
                   const std::string& fmt) {
  std::string name = unit < unit_count ? unit_names[unit] : "";
  if (count > 1) name += 's';
  result = rt::format(fmt.c_str(), count, name.c_str());
}

std::string format_period(std::int32_t count, std::uint8_t unit, const std::string& fmt) {
  std::string s;
  format_period(count, unit, s, fmt);
  return s;
}

}  // namespace engine
