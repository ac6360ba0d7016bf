#include "platform/win32/locale.h"

#include <windows.h>

#include "platform/portable/locale_pictures.h"

namespace ui {
namespace {

std::string locale_string(LCTYPE type, const std::string& fallback) {
  char buf[256];
  const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buf, sizeof buf);
  if (n <= 1) return fallback;
  return std::string(buf, static_cast<std::size_t>(n - 1));
}

}  // namespace

rt::format_settings system_format_settings() {
  rt::format_settings fs = rt::english_format_settings();
  for (int i = 0; i < 7; ++i) {
    // Windows counts the days from Monday, the formatter from Sunday.
    const int d = (i + 1) % 7;
    fs.long_day_names[d] = locale_string(LOCALE_SDAYNAME1 + i, fs.long_day_names[d]);
    fs.short_day_names[d] = locale_string(LOCALE_SABBREVDAYNAME1 + i, fs.short_day_names[d]);
  }
  for (int i = 0; i < 12; ++i) {
    fs.long_month_names[i] = locale_string(LOCALE_SMONTHNAME1 + i, fs.long_month_names[i]);
    fs.short_month_names[i] = locale_string(LOCALE_SABBREVMONTHNAME1 + i, fs.short_month_names[i]);
  }
  const std::string short_date = locale_string(LOCALE_SSHORTDATE, "");
  if (!short_date.empty()) fs.short_date_format = rt::translate_date_time_picture(short_date);
  const std::string long_date = locale_string(LOCALE_SLONGDATE, "");
  if (!long_date.empty()) fs.long_date_format = rt::translate_date_time_picture(long_date);
  const std::string time = locale_string(LOCALE_STIMEFORMAT, "");
  if (!time.empty()) {
    fs.long_time_format = rt::translate_date_time_picture(time);
    fs.short_time_format = rt::translate_date_time_picture(rt::without_seconds(time));
  }
  // An empty AM or PM string is a locale's own choice (a 24-hour clock).
  char buf[256];
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S1159, buf, sizeof buf) > 0) fs.time_am = buf;
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S2359, buf, sizeof buf) > 0) fs.time_pm = buf;
  const std::string date_sep = locale_string(LOCALE_SDATE, "/");
  const std::string time_sep = locale_string(LOCALE_STIME, ":");
  fs.date_separator = date_sep[0];
  fs.time_separator = time_sep[0];
  return fs;
}

void load_locale_settings() { rt::locale_settings() = system_format_settings(); }

}  // namespace ui
