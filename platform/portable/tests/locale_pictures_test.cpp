#include "platform/portable/locale_pictures.h"

#include <gtest/gtest.h>

#include "platform/portable/date_format.h"

using namespace rt;

TEST(LocalePictures, TranslateIntoPatternLetters) {
  struct Case {
    const char* picture;
    const char* pattern;
  };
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
  struct Case {
    const char* picture;
    const char* expected;
  };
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
  EXPECT_EQ(rt::format_date_time("ddddd t tt",
                                 (rt::encode_date(2024, 3, 5) + rt::encode_time(14, 7, 9)), fs),
            "05/03/2024 2:07 PM 2:07:09 PM");
}
