// Date-time text formatting with pattern letters, driven by a set of locale settings.
//
// Pattern letters (case-insensitive): d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes
// when right after h or hh), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm,
// text in double or single quotes taken literally, / the date separator, : the time
// separator; any other character is copied.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/portable/datetime.h"

namespace rt {

struct format_settings {
  std::array<std::string, 7> short_day_names;    // [0] Sunday
  std::array<std::string, 7> long_day_names;
  std::array<std::string, 12> short_month_names;  // [0] January
  std::array<std::string, 12> long_month_names;
  std::string short_date_format;  // in the pattern letters above, e.g. "M/d/yyyy"
  std::string long_date_format;
  std::string short_time_format;  // e.g. "h:mm AMPM"
  std::string long_time_format;   // e.g. "h:mm:ss AMPM"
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

std::string format_date_time(std::string_view pattern, date_time dt,
                             const format_settings& fs = locale_settings());

}  // namespace rt
