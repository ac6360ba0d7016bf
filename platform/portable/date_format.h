// Date-time text formatting with pattern letters, driven by a set of locale settings.
//
// Pattern letters (case-insensitive; a run of the same character counts as one letter):
//   d dd         day of the month, without / with a leading zero
//   ddd dddd     short / long day name
//   ddddd        the short date format, dddddd (or more d) the long date format
//   m mm         month number, without / with a leading zero; minutes when the last letter
//                before them was h or hh
//   mmm mmmm     short / long month name
//   y yy         two-digit year; yyy or more: four-digit year
//   h hh         hour, without / with a leading zero; 12-hour when an am/pm letter follows
//                before the next h, or came earlier in the pattern
//   n nn         minutes; s ss seconds; z zzz milliseconds
//   t tt         the short / long time format
//   c            the short date, then a blank and the long time unless the time is 00:00:00
//   am/pm a/p    am or pm (a or p) in the case written; ampm the locale's AM and PM strings
//   / :          the date and time separators
//   "..." '...'  literal text
// Any other character is copied. An empty pattern formats as c.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/portable/datetime.h"

namespace rt {

struct format_settings {
  std::array<std::string, 7> short_day_names;  // [0] Sunday
  std::array<std::string, 7> long_day_names;
  std::array<std::string, 12> short_month_names;  // [0] January
  std::array<std::string, 12> long_month_names;
  std::string short_date_format;  // in the pattern letters above, e.g. "m/d/yyyy"
  std::string long_date_format;
  std::string short_time_format;  // e.g. "h:nn ampm"
  std::string long_time_format;   // e.g. "h:nn:ss ampm"
  std::string time_am;
  std::string time_pm;
  char date_separator = '/';
  char time_separator = ':';
};

// A fixed English set (US order), used by the native build and by tests.
format_settings english_format_settings();

// The settings the program formats with. English until the program fills them from
// the system's locale (the Windows build does at start-up); tests may replace them.
format_settings& locale_settings();

// Throws convert_error for a date-time outside the years 1..9999.
std::string format_date_time(std::string_view pattern, date_time dt,
                             const format_settings& fs = locale_settings());

}  // namespace rt
