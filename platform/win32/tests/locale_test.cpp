#include "platform/win32/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace ui;

namespace {

rt::date_time tuesday_afternoon() {  // Tuesday 5 March 2024 14:07:09
  return rt::encode_date(2024, 3, 5) + rt::encode_time(14, 7, 9);
}

}  // namespace

TEST(LocalePictures, TranslateIntoPatternLetters) {
  struct Case { const char* picture; const char* pattern; };
  const Case cases[] = {
      {"M/d/yyyy", "m\"/\"d\"/\"yyyy"},
      {"dd/MM/yyyy", "dd\"/\"mm\"/\"yyyy"},
      {"dd.MM.yy", "dd.mm.yy"},
      {"dddd, MMMM d, yyyy", "dddd, mmmm d, yyyy"},
      {"d MMM y", "d mmm yy"},
      {"h:mm:ss tt", "h\":\"nn\":\"ss ampm"},
      {"HH:mm:ss", "hh\":\"nn\":\"ss"},
      {"H 'h' mm", "h \"h\" nn"},
      {"'Today is' dddd", "\"Today\" \"is\" dddd"},
      {"d 'o''clock' ''", "d \"o'clock\" \"'\""},
      {"gg yyyy", " yyyy"},
      {"t", "ampm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(translate_date_time_picture(c.picture), c.pattern) << c.picture;
  }
}

TEST(LocalePictures, ShortTimeDropsTheSeconds) {
  struct Case { const char* picture; const char* expected; };
  const Case cases[] = {
      {"h:mm:ss tt", "h':'mm' 'tt"},
      {"HH:mm:ss", "HH':'mm"},
      {"tt hh:mm:ss", "tt' 'hh':'mm"},
      {"ss:mm", "mm"},
      {"HH:mm", "HH':'mm"},
  };
  for (const Case& c : cases) EXPECT_EQ(without_seconds(c.picture), c.expected) << c.picture;
}

TEST(LocalePictures, TranslatedFormatsFormatLikeWindows) {
  rt::format_settings fs = rt::english_format_settings();
  fs.short_date_format = translate_date_time_picture("dd/MM/yyyy");
  fs.long_time_format = translate_date_time_picture("h:mm:ss tt");
  fs.short_time_format = translate_date_time_picture(without_seconds("h:mm:ss tt"));
  fs.date_separator = '.';  // the picture's own slash stays
  EXPECT_EQ(rt::format_date_time("ddddd t tt", tuesday_afternoon(), fs),
            "05/03/2024 2:07 PM 2:07:09 PM");
}

// Run by CTest a second and third time with LC_ALL set, which Wine takes for the user
// locale, and PLIM_EXPECT_LOCALE naming it.
TEST(UserLocale, FormatsAsTheLocaleDoes) {
  const char* expect = std::getenv("PLIM_EXPECT_LOCALE");
  if (expect == nullptr) GTEST_SKIP() << "PLIM_EXPECT_LOCALE is not set";
  load_locale_settings();
  const rt::format_settings& fs = rt::locale_settings();
  const rt::date_time dt = tuesday_afternoon();
  EXPECT_EQ(rt::format_date_time("ddd dddd mmm mmmm", dt), "Tue Tuesday Mar March");
  EXPECT_EQ(fs.short_day_names[0], "Sun");
  EXPECT_EQ(fs.long_month_names[11], "December");
  if (std::string(expect) == "en-US") {
    EXPECT_EQ(rt::format_date_time("ddddd", dt), "3/5/2024");
    EXPECT_EQ(rt::format_date_time("dddddd", dt), "Tuesday, March 5, 2024");
    EXPECT_EQ(rt::format_date_time("t|tt", dt), "2:07 PM|2:07:09 PM");
    EXPECT_EQ(rt::format_date_time("c", dt), "3/5/2024 2:07:09 PM");
  } else {
    EXPECT_EQ(rt::format_date_time("ddddd", dt), "05/03/2024");
    EXPECT_EQ(rt::format_date_time("t|tt", dt), "14:07|14:07:09");
    EXPECT_EQ(rt::format_date_time("c", rt::encode_date(2024, 3, 5)), "05/03/2024");
  }
}
