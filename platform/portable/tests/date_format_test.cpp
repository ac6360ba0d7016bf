#include "platform/portable/date_format.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

date_time at(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0) {
  return combine(encode_date(y, m, d), encode_time(h, n, s, ms));
}

// Day first, 24-hour clock, other names and separators.
format_settings other_settings() {
  format_settings fs;
  fs.short_day_names = {"so", "mo", "di", "mi", "do", "fr", "sa"};
  fs.long_day_names = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                       "Donnerstag", "Freitag", "Samstag"};
  fs.short_month_names = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                          "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  fs.long_month_names = {"Januar", "Februar", "M\xe4rz",   "April",   "Mai",      "Juni",
                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  fs.short_date_format = "dd/mm/yyyy";
  fs.long_date_format = "dddd, d. mmmm yyyy";
  fs.short_time_format = "hh:nn";
  fs.long_time_format = "hh:nn:ss";
  fs.time_am = "vorm.";
  fs.time_pm = "nachm.";
  fs.date_separator = '.';
  fs.time_separator = ':';
  return fs;
}

struct Case {
  const char* pattern;
  date_time dt;
  const char* expected;
};

}  // namespace

TEST(FormatDateTime, EveryLetterInEnglish) {
  const format_settings en = english_format_settings();
  const date_time tue = at(2024, 3, 5, 14, 7, 9, 45);  // Tuesday 5 March 2024 14:07:09.045
  const Case cases[] = {
      {"d", tue, "5"},
      {"dd", tue, "05"},
      {"ddd", tue, "Tue"},
      {"dddd", tue, "Tuesday"},
      {"ddddd", tue, "3/5/2024"},
      {"dddddd", tue, "Tuesday, March 5, 2024"},
      {"DDDDDDD", tue, "Tuesday, March 5, 2024"},
      {"m", tue, "3"},
      {"mm", tue, "03"},
      {"mmm", tue, "Mar"},
      {"mmmm", tue, "March"},
      {"MMMMM", tue, "March"},
      {"y", tue, "24"},
      {"yy", tue, "24"},
      {"yyyy", tue, "2024"},
      {"yyyy", at(5, 1, 1), "0005"},
      {"h", tue, "14"},
      {"hh", at(2024, 3, 5, 9), "09"},
      {"n", tue, "7"},
      {"nn", tue, "07"},
      {"s", tue, "9"},
      {"ss", tue, "09"},
      {"z", tue, "45"},
      {"zzz", tue, "045"},
      {"t", tue, "2:07 PM"},
      {"tt", tue, "2:07:09 PM"},
      {"c", tue, "3/5/2024 2:07:09 PM"},
      {"c", at(2024, 3, 5), "3/5/2024"},
      {"", tue, "3/5/2024 2:07:09 PM"},
      {"ampm", tue, "PM"},
      {"AMPM", at(2024, 3, 5, 11, 59), "AM"},
      {"am/pm", tue, "pm"},
      {"AM/PM", at(2024, 3, 5, 1), "AM"},
      {"a/p", tue, "p"},
      {"A/P", at(2024, 3, 5, 1), "A"},
      {"ddd ddddd", tue, "Tue 3/5/2024"},
      {"yyyy/mm/dd hh:nn", tue, "2024/03/05 14:07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_date_time(c.pattern, c.dt, en), c.expected) << "pattern " << c.pattern;
  }
}

TEST(FormatDateTime, TwelveHourClockAndMinutesAfterHours) {
  const format_settings en = english_format_settings();
  const Case cases[] = {
      {"h:mm", at(2024, 3, 5, 14, 7), "14:07"},  // m after h: minutes
      {"hh:m", at(2024, 3, 5, 14, 7), "14:7"},
      {"h \"x\" mm", at(2024, 3, 5, 14, 7), "14 x 07"},  // quotes do not end the h context
      {"mm h", at(2024, 3, 5, 14, 7), "03 14"},          // before h: the month
      {"h:nn am/pm", at(2024, 3, 5, 0, 30), "12:30 am"},
      {"h:nn am/pm", at(2024, 3, 5, 12, 30), "12:30 pm"},
      {"hh:nn ampm", at(2024, 3, 5, 23, 5), "11:05 PM"},
      {"h a/p", at(2024, 3, 5, 13), "1 p"},
      {"h 'ampm'", at(2024, 3, 5, 13), "13 ampm"},    // a quoted am/pm does not count
      {"h h ampm", at(2024, 3, 5, 13), "13 1 PM"},    // the look-ahead stops at the next h
      {"ampm h", at(2024, 3, 5, 13), "PM 1"},         // an earlier am/pm counts too
      {"h ax", at(2024, 3, 5, 13), "13 ax"},          // a plain a is copied
      {"t hh", at(2024, 3, 5, 14, 7), "2:07 PM 14"},  // a nested am/pm stays inside
      {"ampm ddddd h", at(2024, 3, 5, 14, 7), "PM 3/5/2024 2"},
      {"h t", at(2024, 3, 5, 14, 7), "14 2:07 PM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_date_time(c.pattern, c.dt, en), c.expected) << "pattern " << c.pattern;
  }
}

TEST(FormatDateTime, QuotedTextAndSeparators) {
  const format_settings de = other_settings();
  const date_time dt = at(2024, 3, 5, 9, 5);
  const Case cases[] = {
      {"ddd ddddd, \"at\" t", dt, "di 05.03.2024, at 09:05"},
      {"\r\nddd ddddd\r\nt", dt, "\r\ndi 05.03.2024\r\n09:05"},  // line breaks are copied
      {"'dddd' d/m", dt, "dddd 5.3"},
      {"\"it's\" d", dt, "it's 5"},
      {"'say \"hi\"' d", dt, "say \"hi\" 5"},
      {"d \"open", dt, "5 open"},  // an unclosed quote runs to the end
      {"h:nn", dt, "9:05"},
      {"d-m-y#", dt, "5-3-24#"},  // other characters are copied
      {"b e q", dt, "b e q"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_date_time(c.pattern, c.dt, de), c.expected) << "pattern " << c.pattern;
  }
}

TEST(FormatDateTime, OtherLocaleNamesAndFormats) {
  const format_settings de = other_settings();
  const date_time dt = at(2024, 3, 3, 18, 30, 15);  // a Sunday
  const Case cases[] = {
      {"ddd", dt, "so"},
      {"dddd", dt, "Sonntag"},
      {"mmm mmmm", dt, "Mrz M\xe4rz"},
      {"ddddd", dt, "03.03.2024"},
      {"dddddd", dt, "Sonntag, 3. M\xe4rz 2024"},
      {"t", dt, "18:30"},
      {"tt", dt, "18:30:15"},
      {"c", dt, "03.03.2024 18:30:15"},
      {"ampm", dt, "nachm."},
      {"ampm", at(2024, 3, 3, 6), "vorm."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_date_time(c.pattern, c.dt, de), c.expected) << "pattern " << c.pattern;
  }
}

TEST(FormatDateTime, EdgesOfTheRange) {
  const format_settings en = english_format_settings();
  EXPECT_EQ(format_date_time("yyyy-mm-dd hh:nn:ss", at(1, 1, 1), en), "0001-01-01 00:00:00");
  EXPECT_EQ(format_date_time("yyyy-mm-dd hh:nn:ss", at(9999, 12, 31, 23, 59, 59), en),
            "9999-12-31 23:59:59");
  // Before 30 December 1899 the time is a negative fraction.
  EXPECT_EQ(format_date_time("yyyy-mm-dd hh:nn", at(1899, 12, 29, 6), en), "1899-12-29 06:00");
  EXPECT_THROW(format_date_time("d", 1e10, en), convert_error);
  EXPECT_EQ(format_date_time("\"only text\"", 1e10, en), "only text");
}

TEST(FormatDateTime, SelfNamingLocaleFormatsStop) {
  format_settings fs = english_format_settings();
  fs.short_date_format = "ddddd c t";
  fs.short_time_format = fs.long_time_format = "t t";
  EXPECT_EQ(format_date_time("ddddd", at(2024, 3, 5, 1), fs), "   ");
  EXPECT_EQ(format_date_time("c", at(2024, 3, 5), fs), "  ");
}

TEST(FormatDateTime, UsesTheLocaleSettingsByDefault) {
  const format_settings saved = locale_settings();
  locale_settings() = other_settings();
  EXPECT_EQ(format_date_time("ddddd", at(2024, 3, 5)), "05.03.2024");
  locale_settings() = saved;
  EXPECT_EQ(format_date_time("ddddd", at(2024, 3, 5)), "3/5/2024");
}
