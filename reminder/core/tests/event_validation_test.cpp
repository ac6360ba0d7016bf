#include "reminder/core/event_validation.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/period.h"
#include "platform/portable/datetime.h"

using engine::t_event_data;
using reminder::editor_field;
using reminder::schedule_summary;

namespace {

struct entries {
  schedule_summary summary{"on x", "at y", "", "", "", "", ""};
  std::string path = "bell.wav", count = "2", spacing = "500";
  t_event_data record;
  entries() {
    record.date = rt::encode_date(2024, 5, 16);
    record.until_date = engine::no_date;
  }
  int validate() const { return reminder::validate_event({summary, path, count, spacing, record}); }
};

void period(std::int32_t& count, std::uint8_t& unit, std::int32_t c, std::uint8_t u) {
  count = c;
  unit = u;
}

TEST(Validation, CodesAndTheirPrecedence) {
  using change = std::function<void(entries&)>;
  const auto mark = [](std::string schedule_summary::*part) {
    return [part](entries& e) { e.summary.*part = "???"; };
  };
  struct row {
    const char* what;
    change first;
    change second;  // a later fault that the first one hides
    int code;
  };
  const change none = [](entries&) {};
  const change bad_token = [](entries& e) { e.record.exceptions = "MON XY"; };
  const change recurr_day = [](entries& e) {
    period(e.record.recurr_count, e.record.recurr_unit, 1, engine::unit_day);
  };
  const change warn_day = [](entries& e) {
    period(e.record.warn_count, e.record.warn_unit, 1, engine::unit_day);
  };
  for (const row& r : {
           row{"valid", none, none, 0},
           row{"date", mark(&schedule_summary::date), mark(&schedule_summary::time), 1},
           row{"time", mark(&schedule_summary::time), mark(&schedule_summary::recurrence), 2},
           row{"recurrence", mark(&schedule_summary::recurrence), mark(&schedule_summary::until),
               3},
           row{"until", mark(&schedule_summary::until), mark(&schedule_summary::warning), 4},
           row{"warning", mark(&schedule_summary::warning), mark(&schedule_summary::rewarn), 5},
           row{"rewarn", mark(&schedule_summary::rewarn), mark(&schedule_summary::reserved), 6},
           row{"reserved", mark(&schedule_summary::reserved),
               [](entries& e) { e.path = "??? (x)"; }, 7},
           row{"path", [](entries& e) { e.path = "??? (doesn't exist)"; },
               [](entries& e) { e.count = "???"; }, 8},
           row{"count", [](entries& e) { e.count = "??? (too low)"; },
               [](entries& e) { e.spacing = "???"; }, 9},
           row{"spacing", [](entries& e) { e.spacing = "??? (too high)"; }, bad_token, 10},
           row{"empty sound texts pass", [](entries& e) { e.path = e.count = e.spacing = ""; },
               none, 0},
           row{"warning = recurrence", [&](entries& e) { recurr_day(e), warn_day(e); },
               [](entries& e) { period(e.record.rewarn_count, e.record.rewarn_unit, 2, 2); }, 20},
           row{"no recurrence: any warning",
               [](entries& e) {
                 period(e.record.warn_count, e.record.warn_unit, 9, engine::unit_year);
               },
               none, 0},
           row{"1 month vs 4 weeks",
               [](entries& e) {
                 period(e.record.recurr_count, e.record.recurr_unit, 1, engine::unit_month);
                 period(e.record.warn_count, e.record.warn_unit, 4, engine::unit_week);
               },
               none, 20},
           row{"1 year vs 52 weeks",
               [](entries& e) {
                 period(e.record.recurr_count, e.record.recurr_unit, 1, engine::unit_year);
                 period(e.record.warn_count, e.record.warn_unit, 52, engine::unit_week);
               },
               none, 0},
           row{"rewarn = warning",
               [&](entries& e) {
                 warn_day(e);
                 period(e.record.rewarn_count, e.record.rewarn_unit, 24, engine::unit_hour);
               },
               [](entries& e) { period(e.record.reserved_count, e.record.reserved_unit, 9, 5); },
               21},
           row{"reserved = recurrence",
               [&](entries& e) {
                 recurr_day(e);
                 period(e.record.reserved_count, e.record.reserved_unit, 1440, 0);
               },
               [](entries& e) { e.record.until_date = e.record.date - 1; }, 22},
           row{"a bad token wins over 22",
               [&](entries& e) {
                 recurr_day(e);
                 period(e.record.reserved_count, e.record.reserved_unit, 1, engine::unit_day);
               },
               bad_token, 30},
           row{"until on the date", [](entries& e) { e.record.until_date = e.record.date; }, none,
               0},
           row{"until a day early", [](entries& e) { e.record.until_date = e.record.date - 1; },
               none, 23},
           row{"a bad token wins over 23",
               [](entries& e) { e.record.until_date = e.record.date - 1; },
               [](entries& e) { e.record.exceptions = "MON 2500"; }, 33},
           // Only a damaged record has a unit above 5: that field is refused, never
           // converted, and a count of 0 of it is nothing at all.
           row{"damaged unit, count 0",
               [](entries& e) {
                 period(e.record.recurr_count, e.record.recurr_unit, 0, 9);
                 period(e.record.warn_count, e.record.warn_unit, 0, 200);
               },
               none, 0},
           row{"damaged recurrence unit",
               [](entries& e) { period(e.record.recurr_count, e.record.recurr_unit, 2, 9); }, none,
               3},
           row{"damaged reserved unit",
               [](entries& e) { period(e.record.reserved_count, e.record.reserved_unit, 1, 6); },
               none, 7},
       }) {
    entries e;
    r.first(e);
    r.second(e);
    EXPECT_EQ(e.validate(), r.code) << r.what;
  }
}

TEST(Validation, ExceptionTokens) {
  struct row {
    const char* token;
    int code;
  };
  for (const row& r : {
           row{"TUE", 0},
           row{"UNM", 0},
           row{"XYZ", 31},
           row{"TU", 30},
           row{"0000", 0},
           row{"2359", 0},
           row{"1275", 0},
           row{"2400", 33},
           row{"-100", 33},
           row{"08A0", 33},
           row{"01JAN", 0},
           row{"31DEC", 0},
           row{"29FEB", 32},
           row{"31APR", 32},
           row{"00JAN", 32},
           row{"01XYZ", 32},
           row{"ANFEB", 32},
           row{"01ANF", 0},  // letters read where they start in the month list
           row{"MON-FRI", 0},
           row{"SAT-SUN", 0},
           row{"FRI-MON", 0},
           row{"MON+FRI", 31},
           row{"UNM-FRI", 31},
           row{"MON-MON", 0},
           row{"0800-1000", 0},
           row{"0800-0800", 33},
           row{"2200-0600", 33},
           row{"0800+1000", 33},
           row{"0800-2400", 33},
           row{"01JAN-31MAR", 0},
           row{"01JAN-02JAN", 0},
           row{"01JAN-01JAN", 32},
           row{"31DEC-01JAN", 32},
           row{"01JAN+31MAR", 32},
           row{"29FEB-01MAR", 32},
           row{"MONDAY", 30},
           row{"0800-10000", 30},
           row{"MON\r\nTUE", 30},
       }) {
    EXPECT_EQ(reminder::check_exception_token(r.token), r.code) << r.token;
  }
  // The first bad token is the one reported.
  entries e;
  e.record.exceptions = "MON 01JAN 1275 XYZ 29FEB";
  EXPECT_EQ(e.validate(), 31);
}

TEST(Validation, ExceptionTokenValues) {
  EXPECT_EQ(reminder::parse_exception_time("0930"), 930);
  EXPECT_EQ(reminder::parse_exception_time("2360"), -1);
  EXPECT_EQ(reminder::parse_exception_date("25DEC"), rt::encode_date(1999, 12, 25));
  EXPECT_EQ(reminder::parse_exception_date("29FEB"), 0);
}

TEST(Validation, MinutesOfAPeriod) {
  EXPECT_EQ(reminder::conv_to_mins(3, engine::unit_minute), 3);
  EXPECT_EQ(reminder::conv_to_mins(2, engine::unit_hour), 120);
  EXPECT_EQ(reminder::conv_to_mins(1, engine::unit_day), 1440);
  EXPECT_EQ(reminder::conv_to_mins(1, engine::unit_week), 10080);
  EXPECT_EQ(reminder::conv_to_mins(1, engine::unit_month), 40320);
  EXPECT_EQ(reminder::conv_to_mins(1, engine::unit_year), 525600);
  // The largest count a field reads does not wrap round.
  EXPECT_EQ(reminder::conv_to_mins(9999, engine::unit_year), 9999LL * 525600);
  EXPECT_EQ(reminder::conv_to_mins(0, 9), 0);
  EXPECT_EQ(reminder::conv_to_mins(5, 9), 0);
}

TEST(Validation, ExceptionsAreUpperCasedAndSingleSpaced) {
  struct row {
    const char* memo;
    const char* stored;
  };
  for (const row& r : {
           row{"mon-fri  0800-1000", "MON-FRI 0800-1000"},
           row{"   sat    25dec   ", "SAT 25DEC"},
           row{"     ", ""},
           row{"mon\r\ntue", "MON\r\nTUE"},  // a line break is part of the token
           row{"\tsun", "\tSUN"},
           row{"é sat", "é SAT"},
       }) {
    EXPECT_EQ(reminder::read_exceptions_memo(r.memo), r.stored) << r.memo;
  }
}

TEST(Validation, FaultsTellTheirPageAndField) {
  struct row {
    int code;
    const char* message;
    editor_field field;
    int page;
  };
  for (const row& r : {
           row{1, "Invalid value", editor_field::date, 1},
           row{4, "Invalid value", editor_field::until, 1},
           row{7, "Invalid value", editor_field::reserved, 1},
           row{8, "Invalid value", editor_field::sound_path, 2},
           row{10, "Invalid value", editor_field::sound_spacing, 2},
           row{20, "Warning Period must be less than Recurr Period", editor_field::warning, 1},
           row{21, "Warning Recurr must be less than Warning Period", editor_field::rewarn, 1},
           row{22, "Reserved Period must be less than Recurr Period", editor_field::reserved, 1},
           row{23, "Until Date must be greater than or equal to Date", editor_field::until, 1},
           row{30, "Unrecognized exception text", editor_field::exceptions, 3},
           row{31, "Invalid exception text - week day", editor_field::exceptions, 3},
           row{32, "Invalid exception text - date", editor_field::exceptions, 3},
           row{33, "Invalid exception text - time", editor_field::exceptions, 3},
       }) {
    const reminder::validation_fault f = reminder::describe_fault(r.code);
    EXPECT_STREQ(f.message, r.message) << r.code;
    EXPECT_EQ(f.field, r.field) << r.code;
    EXPECT_EQ(f.page, r.page) << r.code;
  }
}

}  // namespace
