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
