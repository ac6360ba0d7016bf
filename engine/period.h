// Period units and the date arithmetic built on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/portable/datetime.h"

namespace engine {

// Period unit codes, as the event file and the INI file store them. A record's unit
// fields hold these in a byte; a file can hold any byte, so a value above unit_year is
// possible and every reader of a unit says what it does with one.
enum period_unit : std::uint8_t {
  unit_minute = 0,
  unit_hour = 1,
  unit_day = 2,
  unit_week = 3,
  unit_month = 4,
  unit_year = 5,
};
// How many unit codes there are: the codes are 0 .. unit_count - 1.
constexpr std::size_t unit_count = unit_year + 1;

extern const char* const unit_names[unit_count];
extern const double unit_lengths[unit_count];
constexpr double one_minute = 1.0 / 1440.0;

// dt moved by count units (negative moves back). Months and years move the calendar
// with the day clamped to the month and the time of day kept; every other code adds a
// fixed length (codes above unit_year step by weeks). A count of 0 returns dt unchanged.
// Throws rt::convert_error when the result leaves the years 1..9999.
double add_period(std::int32_t count, std::uint8_t unit, double dt);
// dt moved back by count units, as add_period(-count, ...) but for every 32-bit count
// (the smallest has no negative in 32 bits).
double subtract_period(std::int32_t count, std::uint8_t unit, double dt);

// The occurrence count months after dt's month on its nth weekday (1 = Sunday .. 7),
// nth 1..5, 6 the last such weekday, 7 the last day of the month; dt's time is kept.
// A month that has no such day (a fifth weekday in a month with four, a weekday or nth
// out of range) throws rt::convert_error: the date does not exist.
double add_monthly_special(std::int32_t count, std::int32_t weekday, std::int32_t nth, double dt);

// Days in the month; 0 for a month outside 1..12 or a year above 9999.
std::uint16_t days_in_month(std::uint16_t month, std::uint16_t year);

// How many days of the month fall on weekday (1 = Sunday .. 7).
std::int32_t count_weekday_in_month(std::int32_t weekday, std::uint16_t year, std::uint16_t month);

// fmt holds a %d and then a %s: "every %d %s" gives "every 2 wks".
void format_period(std::int32_t count, std::uint8_t unit, std::string& result,
                   const std::string& fmt);
std::string format_period(std::int32_t count, std::uint8_t unit, const std::string& fmt);

}  // namespace engine
