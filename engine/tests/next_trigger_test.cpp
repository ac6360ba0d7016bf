#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/event.h"
#include "engine/period.h"
#include "engine/tests/fixed_clock.h"
#include "platform/portable/date_format.h"

using namespace engine;
using rt::encode_date;

namespace {

// A date-time is a double counting days, so a millisecond is one 86400000th of a day.
constexpr double one_ms = 1.0 / 86400000;

using engine::testing::at;
// The current minute as the clock sets it.
double tick(int y, int m, int d, int h, int n) { return at(y, m, d, h, n) + one_ms; }

// The two special values are tested before any decoding, so they print as words and not as odd
// calendar dates. The text stops at milliseconds, which keeps tiny differences between sums of
// binary fractions out of the comparison.
std::string shown(double dt) {
  if (dt == no_date) return "no_date";
  if (dt == 0) return "0";
  const rt::date_parts d = rt::decode_date(dt);
  const rt::time_parts t = rt::decode_time(dt);
  return rt::format_date_time("ddd ", dt) + std::to_string(d.year) + "-" + std::to_string(d.month) +
         "-" + std::to_string(d.day) + " " + std::to_string(t.hour) + ":" +
         std::to_string(t.minute) + ":" + std::to_string(t.second) + "." + std::to_string(t.msec);
}

// Comparing the text also makes a failure readable, because it prints two calendar dates and not
// two day counts.
#define EXPECT_AT(actual, expected) EXPECT_EQ(shown(actual), shown(expected))

// The tests fill this by position, so the field order matters: a field inserted in the middle
// would silently shift the values in the tables. {at(2024, 3, 5, 10), 1, unit_week, 1, unit_day}
// is a weekly event warned one day before. Left at their defaults, the counts mean no recurrence,
// no warning and no repetition.
struct setup {
  double when;
  std::int32_t recurr_count = 0;
  std::uint8_t recurr_unit = unit_day;
  std::int32_t warn_count = 0;
  std::uint8_t warn_unit = unit_hour;
  std::int32_t rewarn_count = 0;
  std::uint8_t rewarn_unit = unit_minute;
  const char* exceptions = "";
  double until = no_date;
  // These two form a rule for monthly events. In the tables 3, 2 is the second Tuesday, 6, 5 the
  // fifth Friday, 6, 6 the last Friday and -2, 7 the last day of the month. With 0, 0 the event
  // keeps its day number instead.
  std::int32_t month_weekday = 0;
  std::int32_t month_nth = 0;
};

// The trigger starts at the occurrence itself. With recompute true the constructor then moves it
// to the warning and moves a refused first occurrence; tests pass false when the entered
// occurrence must stand even though the exceptions refuse it.
t_event make(const setup& s, bool recompute = true) {
  t_event_data d;
  d.text = "Event";
  // The whole part is the day and the remainder is the time of day, so 10:00 is stored as the day
  // number plus a separate 10/24.
  d.date = std::trunc(s.when);
  d.time = s.when - d.date;
  d.recurr_count = s.recurr_count;
  d.recurr_unit = s.recurr_unit;
  d.warn_count = s.warn_count;
  d.warn_unit = s.warn_unit;
  d.rewarn_count = s.rewarn_count;
  d.rewarn_unit = s.rewarn_unit;
  d.exceptions = s.exceptions;
  d.until_date = s.until;
  d.month_weekday = s.month_weekday;
  d.month_nth = s.month_nth;
  d.trigger_datetime = s.when;
  return t_event(d, recompute);
}

double occurrence(const t_event& e) { return e.data.date + e.data.time; }

class NextTrigger : public ::testing::Test {
 protected:
  // English settings fix the day names that shown() writes through "ddd". The old settings are
  // copied first because locale_settings() is shared by the whole process.
  void SetUp() override {
    saved_ = rt::locale_settings();
    rt::locale_settings() = rt::english_format_settings();
    curr_date_time = tick(2024, 3, 5, 10, 0);
  }
  // Puts the shared state back, so that tests run later in the same process do not inherit these
  // settings or this clock.
  void TearDown() override {
    rt::locale_settings() = saved_;
    curr_date_time = 0;
  }
  rt::format_settings saved_;
};

// An event without a warning has one trigger, and acknowledging it leaves no_date, which expired()
// reports. With a one-hour warning there are two: 9:00, then 10:00, then no_date. The result is 0
// throughout, since a single event has no other occurrence to move to.
TEST_F(NextTrigger, SingleEvents) {
  t_event plain = make({at(2024, 3, 5, 10)});
  EXPECT_EQ(plain.update_trigger_datetime(tick(2024, 3, 5, 10, 0)), 0);
  EXPECT_AT(plain.data.trigger_datetime, no_date);
  EXPECT_TRUE(plain.expired());

  t_event warned = make({at(2024, 3, 5, 10), 0, unit_day, 1, unit_hour});
  EXPECT_AT(warned.data.trigger_datetime, at(2024, 3, 5, 9));
  EXPECT_EQ(warned.update_trigger_datetime(tick(2024, 3, 5, 9, 0)), 0);
  EXPECT_AT(warned.data.trigger_datetime, at(2024, 3, 5, 10));
  EXPECT_AT(occurrence(warned), at(2024, 3, 5, 10));
  EXPECT_EQ(warned.update_trigger_datetime(tick(2024, 3, 5, 10, 0)), 0);
  EXPECT_AT(warned.data.trigger_datetime, no_date);

  // The warning acknowledged after the occurrence: the occurrence is not announced.
  t_event late = make({at(2024, 3, 5, 10), 0, unit_day, 1, unit_hour});
  late.update_trigger_datetime(tick(2024, 3, 5, 10, 5));
  EXPECT_AT(late.data.trigger_datetime, no_date);
}

// The limit is tested from both sides. At 9:59:29 the occurrence is 31 seconds away and is still
// announced; at 9:59:31 only 29 seconds remain, so acknowledging the warning ends the event.
TEST_F(NextTrigger, TheOccurrenceMustLieMoreThanThirtySecondsAhead) {
  const struct {
    double now;
    double trigger;
  } cases[] = {
      {at(2024, 3, 5, 9, 59) + 29.0 / 86400, at(2024, 3, 5, 10)},
      {at(2024, 3, 5, 9, 59) + 31.0 / 86400, no_date},
  };
  for (const auto& c : cases) {
    t_event e = make({at(2024, 3, 5, 10), 0, unit_day, 1, unit_hour});
    e.update_trigger_datetime(c.now);
    EXPECT_AT(e.data.trigger_datetime, c.trigger);
  }
}

// Repetitions are counted from the first warning at 9:00, not from the moment of acknowledgement.
// With 15 minutes, an answer at 9:40 leads to 9:45 and not to 9:55. With 25 minutes the steps are
// 9:25 and 9:50; the next would be 10:15, so the occurrence at 10:00 takes its place.
TEST_F(NextTrigger, RepeatedWarningsStayOnTheirGridAndEndAtTheOccurrence) {
  struct Case {
    std::int32_t rewarn;
    std::vector<double> acks;
    std::vector<double> triggers;
  };
  const Case cases[] = {
      {15,
       {tick(2024, 3, 5, 9, 0), tick(2024, 3, 5, 9, 15), tick(2024, 3, 5, 9, 30),
        tick(2024, 3, 5, 9, 45), tick(2024, 3, 5, 10, 0)},
       {at(2024, 3, 5, 9, 15), at(2024, 3, 5, 9, 30), at(2024, 3, 5, 9, 45), at(2024, 3, 5, 10),
        no_date}},
      {25,
       {tick(2024, 3, 5, 9, 0), tick(2024, 3, 5, 9, 25), tick(2024, 3, 5, 9, 50)},
       {at(2024, 3, 5, 9, 25), at(2024, 3, 5, 9, 50), at(2024, 3, 5, 10)}},
      {15, {tick(2024, 3, 5, 9, 40)}, {at(2024, 3, 5, 9, 45)}},
      // A repetition within 30 seconds of now is passed over.
      {15, {at(2024, 3, 5, 9, 14) + 31.0 / 86400}, {at(2024, 3, 5, 9, 30)}},
      {15, {at(2024, 3, 5, 9, 14) + 29.0 / 86400}, {at(2024, 3, 5, 9, 15)}},
  };
  // The same acknowledgements run for a single and for a daily event. They must agree up to the
  // occurrence and differ only in the step after it.
  for (const bool recurring : {false, true}) {
    for (const Case& c : cases) {
      t_event e = make({at(2024, 3, 5, 10), recurring ? 1 : 0, unit_day, 1, unit_hour, c.rewarn});
      // The event is kept from step to step, because each acknowledgement starts from the trigger
      // the previous one set.
      for (std::size_t i = 0; i < c.acks.size(); ++i) {
        const double result = e.update_trigger_datetime(c.acks[i]);
        // After the occurrence a recurring event goes on to the next day's warning.
        const double expected =
            recurring && c.triggers[i] == no_date ? at(2024, 3, 6, 9) : c.triggers[i];
        EXPECT_AT(e.data.trigger_datetime, expected) << c.rewarn << " step " << i;
        // While a repetition or the occurrence itself is still to come, the result is 0 and the
        // occurrence must not move.
        if (c.triggers[i] != no_date) {
          EXPECT_EQ(result, 0);
          EXPECT_AT(occurrence(e), at(2024, 3, 5, 10));
        }
      }
    }
  }
  // A recurring event's last repetition is followed by the next occurrence's warning.
  t_event e = make({at(2024, 3, 5, 10), 1, unit_day, 1, unit_hour, 15});
  // Jumps straight to the announcement of the occurrence. The result and the trigger then differ
  // on purpose: the result is the next occurrence at 10:00, the trigger its warning at 9:00.
  e.data.trigger_datetime = at(2024, 3, 5, 10);
  EXPECT_AT(e.update_trigger_datetime(tick(2024, 3, 5, 10, 0)), at(2024, 3, 6, 10));
  EXPECT_AT(e.data.trigger_datetime, at(2024, 3, 6, 9));
}

// Month units follow the calendar and not a fixed number of days. Three months before 5 June is 5
// March, and one month later is 5 April, where 30 days would give 4 April.
TEST_F(NextTrigger, RepeatedWarningInMonthsAndBackwards) {
  t_event months = make({at(2024, 6, 5, 10), 0, unit_day, 3, unit_month, 1, unit_month});
  EXPECT_AT(months.data.trigger_datetime, at(2024, 3, 5, 10));
  months.update_trigger_datetime(tick(2024, 3, 5, 10, 0));
  EXPECT_AT(months.data.trigger_datetime, at(2024, 4, 5, 10));

  // A negative repetition from a damaged file ends at the occurrence.
  t_event backwards = make({at(2024, 3, 5, 10), 0, unit_day, 1, unit_hour, -5});
  backwards.update_trigger_datetime(tick(2024, 3, 5, 9, 0));
  EXPECT_AT(backwards.data.trigger_datetime, at(2024, 3, 5, 10));
}

TEST_F(NextTrigger, RecurringEventsMoveToTheirNextOccurrenceAfterNow) {
  struct Case {
    const char* name;
    setup s;
    double now;
    double next;
  };
  const Case cases[] = {
      {"daily", {at(2024, 3, 5, 8), 1, unit_day}, tick(2024, 3, 5, 8, 0), at(2024, 3, 6, 8)},
      {"missed days", {at(2024, 3, 1, 8), 1, unit_day}, tick(2024, 3, 5, 11, 0), at(2024, 3, 6, 8)},
      {"weekend off",
       {at(2024, 3, 8, 8), 1, unit_day, 0, 0, 0, 0, "SAT SUN"},
       tick(2024, 3, 8, 8, 0),
       at(2024, 3, 11, 8)},
      {"every 90 minutes",
       {at(2024, 3, 5, 8), 90, unit_minute},
       tick(2024, 3, 5, 11, 0),
       at(2024, 3, 5, 12, 30)},
      {"hourly, years missed",
       {at(2020, 3, 5, 8, 17), 1, unit_hour},
       tick(2024, 3, 5, 11, 0),
       at(2024, 3, 5, 11, 17)},
      {"weekly", {at(2024, 3, 5, 10), 1, unit_week}, tick(2024, 3, 5, 10, 0), at(2024, 3, 12, 10)},
      {"unit code 9 steps weeks",
       {at(2024, 3, 5, 10), 1, 9},
       tick(2024, 3, 5, 10, 0),
       at(2024, 3, 12, 10)},
      {"yearly from 29 Feb",
       {at(2024, 2, 29, 10), 1, unit_year},
       tick(2024, 2, 29, 10, 0),
       at(2025, 2, 28, 10)},
      {"31st stays on a clamped day",
       {at(2024, 2, 29, 10), 1, unit_month},
       tick(2024, 2, 29, 10, 0),
       at(2024, 3, 29, 10)},
      {"31st", {at(2024, 1, 31, 10), 1, unit_month}, tick(2024, 1, 31, 10, 0), at(2024, 2, 29, 10)},
      {"second Tuesday",
       {at(2024, 3, 12, 19), 1, unit_month, 0, 0, 0, 0, "", no_date, 3, 2},
       tick(2024, 3, 12, 19, 0),
       at(2024, 4, 9, 19)},
      {"last Friday",
       {at(2024, 3, 29, 19), 1, unit_month, 0, 0, 0, 0, "", no_date, 6, 6},
       tick(2024, 3, 29, 19, 0),
       at(2024, 4, 26, 19)},
      {"last day",
       {at(2024, 1, 31, 9), 1, unit_month, 0, 0, 0, 0, "", no_date, -2, 7},
       tick(2024, 1, 31, 9, 0),
       at(2024, 2, 29, 9)},
      {"last day after February",
       {at(2024, 2, 29, 9), 1, unit_month, 0, 0, 0, 0, "", no_date, -2, 7},
       tick(2024, 2, 29, 9, 0),
       at(2024, 3, 31, 9)},
      {"fifth Friday skips months",
       {at(2024, 3, 29, 9), 1, unit_month, 0, 0, 0, 0, "", no_date, 6, 5},
       tick(2024, 3, 29, 9, 0),
       at(2024, 5, 31, 9)},
      {"fifth Friday, every two months",
       {at(2024, 5, 31, 9), 2, unit_month, 0, 0, 0, 0, "", no_date, 6, 5},
       tick(2024, 5, 31, 9, 0),
       at(2024, 11, 29, 9)},
      {"fifth Friday over the year",
       {at(2024, 11, 29, 9), 1, unit_month, 0, 0, 0, 0, "", no_date, 6, 5},
       tick(2024, 12, 1, 9, 0),
       at(2025, 1, 31, 9)},
      {"monthly rule, program off",
       {at(2023, 1, 10, 19), 1, unit_month, 0, 0, 0, 0, "", no_date, 3, 2},
       tick(2024, 3, 12, 19, 0),
       at(2024, 4, 9, 19)},
      // An occurrence within 30 seconds of now is passed over.
      {"minutely, 31 s",
       {at(2024, 3, 5, 10), 1, unit_minute},
       at(2024, 3, 5, 10) + 31.0 / 86400,
       at(2024, 3, 5, 10, 2)},
      {"minutely, 29 s",
       {at(2024, 3, 5, 10), 1, unit_minute},
       at(2024, 3, 5, 10) + 29.0 / 86400,
       at(2024, 3, 5, 10, 1)},
      {"announced early",
       {at(2024, 3, 5, 10), 1, unit_day},
       tick(2024, 3, 4, 10, 0),
       at(2024, 3, 6, 10)},
  };
  for (const Case& c : cases) {
    t_event e = make(c.s);
    const double result = e.update_trigger_datetime(c.now);
    EXPECT_AT(result, c.next) << c.name;
    EXPECT_AT(e.data.trigger_datetime, c.next) << c.name;
    EXPECT_AT(occurrence(e), c.next) << c.name;
    EXPECT_EQ(e.data.date, std::trunc(c.next)) << c.name;
  }
}

TEST_F(NextTrigger, RecurringEventsWithWarnings) {
  // Weekly on Tuesdays at 10:00, warned a day before.
  t_event e = make({at(2024, 3, 5, 10), 1, unit_week, 1, unit_day});
  EXPECT_AT(e.data.trigger_datetime, at(2024, 3, 4, 10));
  EXPECT_EQ(e.update_trigger_datetime(tick(2024, 3, 4, 10, 0)), 0);
  EXPECT_AT(e.data.trigger_datetime, at(2024, 3, 5, 10));
  EXPECT_AT(occurrence(e), at(2024, 3, 5, 10));
  // Only the acknowledgement of the occurrence moves the series. The result is Tuesday 12 March,
  // while the trigger is already set to the warning on Monday 11 March.
  EXPECT_AT(e.update_trigger_datetime(tick(2024, 3, 5, 10, 0)), at(2024, 3, 12, 10));
  EXPECT_AT(e.data.trigger_datetime, at(2024, 3, 11, 10));
  EXPECT_EQ(e.data.date, encode_date(2024, 3, 12));

  // Warned later than the occurrence: the next occurrence's warning follows.
  t_event late = make({at(2024, 3, 5, 10), 1, unit_day, 1, unit_hour});
  EXPECT_AT(late.update_trigger_datetime(tick(2024, 3, 5, 10, 5)), at(2024, 3, 6, 10));
  EXPECT_AT(late.data.trigger_datetime, at(2024, 3, 6, 9));

  // A warning longer than the recurrence is due at once, and then the occurrence.
  t_event daily = make({at(2024, 3, 5, 10), 1, unit_day, 2, unit_day});
  // The next occurrence is 6 March and its warning falls on 4 March, which has already passed. The
  // trigger keeps that past time, so due() is true at once, and acknowledging it leads to the
  // occurrence itself.
  daily.update_trigger_datetime(tick(2024, 3, 5, 10, 0));
  EXPECT_AT(daily.data.trigger_datetime, at(2024, 3, 4, 10));
  EXPECT_TRUE(daily.due(tick(2024, 3, 5, 10, 1)));
  EXPECT_EQ(daily.update_trigger_datetime(tick(2024, 3, 5, 10, 1)), 0);
  EXPECT_AT(daily.data.trigger_datetime, at(2024, 3, 6, 10));
}

TEST_F(NextTrigger, AnOccurrenceOnTheUntilDateIsAnnounced) {
  // The until date is midnight at the start of 7 March, yet the occurrence at 8:00 that day still
  // counts. The limit is therefore checked by day and not by comparing the full date-times.
  const double until = encode_date(2024, 3, 7);
  t_event e = make({at(2024, 3, 5, 8), 1, unit_day, 0, 0, 0, 0, "", until});
  EXPECT_AT(e.update_trigger_datetime(tick(2024, 3, 5, 8, 0)), at(2024, 3, 6, 8));
  EXPECT_AT(e.update_trigger_datetime(tick(2024, 3, 6, 8, 0)), at(2024, 3, 7, 8));
  // The following occurrence would be 8 March, after the until day. The series ends with result 0
  // and keeps its last occurrence.
  EXPECT_EQ(e.update_trigger_datetime(tick(2024, 3, 7, 8, 0)), 0);
  EXPECT_AT(e.data.trigger_datetime, no_date);
  EXPECT_AT(occurrence(e), at(2024, 3, 7, 8));

  t_event late = make({at(2024, 3, 6, 23, 59), 1, unit_day, 1, unit_hour, 0, 0, "", until});
  // The last minute of the until day still belongs to the series, and its warning is set as usual.
  EXPECT_AT(late.update_trigger_datetime(tick(2024, 3, 6, 23, 59)), at(2024, 3, 7, 23, 59));
  EXPECT_AT(late.data.trigger_datetime, at(2024, 3, 7, 22, 59));

  // An occurrence refused by the exceptions does not stop the series before the until day.
  t_event refused = make({at(2024, 3, 5, 8), 1, unit_day, 0, 0, 0, 0, "06MAR", until});
  EXPECT_AT(refused.update_trigger_datetime(tick(2024, 3, 5, 8, 0)), at(2024, 3, 7, 8));
  EXPECT_EQ(refused.update_trigger_datetime(tick(2024, 3, 7, 8, 0)), 0);
  EXPECT_AT(refused.data.trigger_datetime, no_date);
}

TEST_F(NextTrigger, TheSmallestWarningCountNeitherOverflowsNorThrows) {
  // Only a damaged event file holds such a count.
  for (std::int32_t recurr : {0, 1}) {
    t_event e = make({.when = tick(2024, 3, 5, 9, 0),
                      .recurr_count = recurr,
                      .warn_count = std::numeric_limits<std::int32_t>::min(),
                      .warn_unit = unit_minute},
                     false);
    e.update_trigger_datetime(curr_date_time);
    EXPECT_GT(e.data.trigger_datetime, occurrence(e)) << recurr;
    EXPECT_THROW(make({.when = tick(2024, 3, 5, 9, 0),
                       .recurr_count = recurr,
                       .warn_count = std::numeric_limits<std::int32_t>::min(),
                       .warn_unit = unit_day}),
                 rt::convert_error);
  }
}

TEST_F(NextTrigger, PutOffWins) {
  t_event e = make({at(2024, 3, 5, 10), 1, unit_day, 1, unit_hour});
  curr_date_time = tick(2024, 3, 5, 10, 0);
  // put_off() is given no time, so the ten minutes count from curr_date_time and keep its extra
  // millisecond. The update then returns the put-off time, which is not an occurrence, and the
  // series stays where it is.
  e.put_off(10, unit_minute);
  const double result = e.update_trigger_datetime(curr_date_time);
  EXPECT_AT(result, tick(2024, 3, 5, 10, 10));
  EXPECT_AT(e.data.trigger_datetime, tick(2024, 3, 5, 10, 10));
  EXPECT_AT(occurrence(e), at(2024, 3, 5, 10));
  EXPECT_AT(e.data.put_off_datetime, tick(2024, 3, 5, 10, 10));
}

TEST_F(NextTrigger, ExceptionsThatRefuseMostOccurrences) {
  struct Case {
    const char* name;
    setup s;
    double now;
    double next;
  };
  // The current year is 2024.
  const Case cases[] = {
      {"minutely, the year but its last minute",
       {at(2024, 3, 5, 10), 1, unit_minute, 0, 0, 0, 0, "01JAN-30DEC 0000-2358"},
       tick(2024, 3, 5, 10, 0),
       at(2024, 12, 31, 23, 59)},
      {"minutely, Sunday nights of next year",
       {at(2024, 3, 5, 10), 1, unit_minute, 0, 0, 0, 0, "MON-SAT 0000-2358 01JAN-31DEC"},
       tick(2024, 3, 5, 10, 0),
       at(2025, 1, 5, 23, 59)},
      {"every 7 minutes, one allowed minute a day",
       {at(2024, 3, 5, 10, 3), 7, unit_minute, 0, 0, 0, 0, "0000-1233 1235-2359"},
       tick(2024, 3, 5, 10, 3),
       at(2024, 3, 7, 12, 34)},
      {"daily, date tokens of this year only",
       {at(2024, 12, 24, 8), 1, unit_day, 0, 0, 0, 0, "25DEC 01JAN-31DEC"},
       tick(2024, 12, 24, 8, 0),
       at(2025, 1, 1, 8)},
      {"monthly, weekday refused",
       {at(2024, 3, 12, 19), 1, unit_month, 0, 0, 0, 0, "TUE-SAT SUN", no_date, 0, 0},
       tick(2024, 3, 12, 19, 0),
       at(2024, 8, 12, 19)},
      {"fifth Friday refused this year",
       {at(2024, 3, 29, 9), 1, unit_month, 0, 0, 0, 0, "01JAN-31DEC", no_date, 6, 5},
       tick(2024, 3, 29, 9, 0),
       at(2025, 1, 31, 9)},
      {"malformed tokens refuse nothing",
       {at(2024, 3, 5, 8), 1, unit_day, 0, 0, 0, 0, "MON-XYZ XYZ-MON 32DEC 12:0 1200x1330 24DEC-2"},
       tick(2024, 3, 5, 8, 0),
       at(2024, 3, 6, 8)},
  };
  for (const Case& c : cases) {
    t_event e = make(c.s, false);  // as announced, whatever the exceptions say
    EXPECT_AT(e.update_trigger_datetime(c.now), c.next) << c.name;
    EXPECT_AT(e.data.trigger_datetime, c.next) << c.name;
    EXPECT_AT(occurrence(e), c.next) << c.name;
  }
  // Date tokens in the calendar's last year.
  curr_date_time = tick(9999, 12, 24, 8, 0);
  t_event last_year = make({at(9999, 12, 24, 8), 1, unit_day, 0, 0, 0, 0, "25DEC"}, false);
  EXPECT_AT(last_year.update_trigger_datetime(curr_date_time), at(9999, 12, 26, 8));
}

TEST_F(NextTrigger, SeriesWithNothingLeftToAnnounceExpire) {
  struct Case {
    const char* name;
    setup s;
  };
  const Case cases[] = {
      {"every day refused", {at(2024, 3, 5, 8), 1, unit_day, 0, 0, 0, 0, "SUN-SAT"}},
      {"every minute refused",
       {at(2024, 3, 5, 8), 1, unit_minute, 0, 0, 0, 0, "0000-1200 1201-2359"}},
      {"daily time refused", {at(2024, 3, 5, 8), 1, unit_day, 0, 0, 0, 0, "0800"}},
      {"weekly weekday refused", {at(2024, 3, 5, 8), 2, unit_week, 0, 0, 0, 0, "TUE"}},
      {"odd hours refused",
       {at(2024, 3, 5, 9), 2, unit_hour, 1, unit_hour, 0, 0,
        "0100-0159 0300-0359 0500-0559 0700-0759 0900-0959 1100-1159 1300-1359 1500-1559 "
        "1700-1759 1900-1959 2100-2159 2300-2359"}},
      {"second Tuesday, Tuesdays refused",
       {at(2024, 3, 12, 19), 1, unit_month, 0, 0, 0, 0, "TUE", no_date, 3, 2}},
      {"yearly, time refused", {at(2024, 3, 12, 19), 1, unit_year, 0, 0, 0, 0, "1900"}},
      {"negative recurrence", {at(2024, 3, 5, 8), -1, unit_day}},
      {"monthly rule with count 0",
       {at(2024, 3, 12, 19), 0, unit_month, 0, 0, 0, 0, "", no_date, 3, 2}},
      {"monthly rule, weekday 9",
       {at(2024, 3, 12, 19), 1, unit_month, 0, 0, 0, 0, "", no_date, 9, 2}},
      {"monthly rule, nth 8", {at(2024, 3, 12, 19), 1, unit_month, 0, 0, 0, 0, "", no_date, 3, 8}},
      {"past the year 9999", {at(9999, 12, 31, 8), 1, unit_day}},
      {"monthly past the year 9999",
       {at(9999, 12, 14, 8), 1, unit_month, 0, 0, 0, 0, "", no_date, 3, 2}},
  };
  for (const Case& c : cases) {
    t_event e = make(c.s, false);
    const t_event_data before = e.data;
    EXPECT_NO_THROW(EXPECT_EQ(e.update_trigger_datetime(occurrence(e) + one_ms), 0) << c.name);
    EXPECT_TRUE(e.expired()) << c.name;
    EXPECT_FALSE(e.due(occurrence(e) + 1)) << c.name;
    EXPECT_EQ(e.data.date, before.date) << c.name;
    EXPECT_EQ(e.data.time, before.time) << c.name;
  }
}

TEST_F(NextTrigger, CreationMovesARefusedFirstOccurrenceWithoutLookingAtTheClock) {
  struct Case {
    const char* name;
    setup s;
    double occurrence;
    double trigger;
  };
  curr_date_time = tick(2024, 6, 20, 12, 0);  // all occurrences below lie in the past
  const Case cases[] = {
      {"allowed stays",
       {at(2024, 3, 8, 8), 1, unit_day, 0, 0, 0, 0, "SAT SUN"},
       at(2024, 3, 8, 8),
       at(2024, 3, 8, 8)},
      {"weekend to Monday",
       {at(2024, 3, 9, 8), 1, unit_day, 1, unit_hour, 0, 0, "SAT SUN"},
       at(2024, 3, 11, 8),
       at(2024, 3, 11, 7)},
      {"time refused, hourly",
       {at(2024, 3, 9, 8), 1, unit_hour, 0, 0, 0, 0, "0800-1130"},
       at(2024, 3, 9, 12),
       at(2024, 3, 9, 12)},
      {"fifth Friday, monthly rule",
       {at(2024, 3, 29, 9), 1, unit_month, 0, 0, 0, 0, "29MAR", no_date, 6, 5},
       at(2024, 5, 31, 9),
       at(2024, 5, 31, 9)},
      {"single event is not moved",
       {at(2024, 3, 9, 8), 0, unit_day, 0, 0, 0, 0, "SAT"},
       at(2024, 3, 9, 8),
       at(2024, 3, 9, 8)},
  };
  for (const Case& c : cases) {
    const t_event e = make(c.s);
    EXPECT_AT(occurrence(e), c.occurrence) << c.name;
    EXPECT_AT(e.data.trigger_datetime, c.trigger) << c.name;
  }

  // Nothing allowed, or nothing allowed before the until day: nothing to announce, and the
  // entered occurrence stays.
  const setup none[] = {
      {at(2024, 3, 9, 8), 1, unit_day, 0, 0, 0, 0, "MON-SUN"},
      {at(2024, 3, 9, 8), 1, unit_day, 0, 0, 0, 0, "SAT SUN MON", encode_date(2024, 3, 11)},
  };
  for (const setup& s : none) {
    const t_event e = make(s);
    EXPECT_AT(occurrence(e), at(2024, 3, 9, 8));
    EXPECT_TRUE(e.expired());
  }
}

}  // namespace
