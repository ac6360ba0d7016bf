// The next-trigger computation over many assorted recurring events, and over events whose
// exceptions refuse every occurrence or nearly every one.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/event.h"
#include "engine/period.h"
#include "engine/tests/fixed_clock.h"
#include "platform/portable/datetime.h"

using namespace engine;

namespace {

using engine::testing::at;

const double now = at(2024, 6, 1, 12, 0) + 1.0 / rt::ms_per_day;

t_event_data recurring(double when, std::int32_t count, std::uint8_t unit, const char* exceptions) {
  t_event_data d;
  d.text = "Event";
  d.date = rt::date_of(when);
  d.time = when - d.date;
  d.recurr_count = count;
  d.recurr_unit = unit;
  d.exceptions = exceptions;
  d.trigger_datetime = when;
  return d;
}

std::vector<t_event_data> assorted_events(int n) {
  static const char* const exceptions[] = {"",
                                           "",
                                           "",
                                           "SAT SUN",
                                           "MON-FRI 1200-1330",
                                           "25DEC 24DEC-26DEC",
                                           "0930 SAT",
                                           "FRI-MON 0000-0600"};
  std::mt19937 random(12345);
  std::vector<t_event_data> events;
  for (int i = 0; i < n; ++i) {
    // Occurrences from a year before now up to now.
    const double when =
        rt::date_of(now) - static_cast<int>(random() % 365) + (random() % 1440) / 1440.0;
    const int kind = static_cast<int>(random() % 8);
    const std::int32_t count = 1 + static_cast<std::int32_t>(random() % 3);
    t_event_data d;
    switch (kind) {
      case 0: d = recurring(when, 15 * count, unit_minute, ""); break;
      case 1: d = recurring(when, count, unit_hour, ""); break;
      case 2: d = recurring(when, count, unit_day, ""); break;
      case 3: d = recurring(when, count, unit_week, ""); break;
      case 4: d = recurring(when, count, unit_month, ""); break;
      case 5: d = recurring(when, 1, unit_year, ""); break;
      case 6:
        d = recurring(when, count, unit_month, "");
        d.month_weekday = 1 + static_cast<int>(random() % 7);
        d.month_nth = 1 + static_cast<int>(random() % 6);
        break;
      default:
        d = recurring(when, count, unit_month, "");
        d.month_weekday = -2;
        d.month_nth = 7;
        break;
    }
    d.exceptions = exceptions[random() % 8];
    if (random() % 4 == 0) {
      d.warn_count = 1;
      d.warn_unit = unit_hour;
    }
    events.push_back(d);
  }
  return events;
}

void BM_AssortedRecurringEvents(benchmark::State& state) {
  curr_date_time = now;
  const std::vector<t_event_data> records = assorted_events(10000);
  std::vector<t_event> events;
  for (const t_event_data& d : records) events.emplace_back(d, false);
  for (auto _ : state) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      events[i].data.date = records[i].date;
      events[i].data.time = records[i].time;
      benchmark::DoNotOptimize(events[i].update_trigger_datetime(now));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(events.size()));
}
BENCHMARK(BM_AssortedRecurringEvents)->Unit(benchmark::kMillisecond);

void refused(benchmark::State& state, const t_event_data& d, bool never_allowed) {
  curr_date_time = now;
  t_event e(d, false);
  for (auto _ : state) {
    e.data = d;
    benchmark::DoNotOptimize(e.update_trigger_datetime(now));
  }
  if (e.expired() != never_allowed) state.SkipWithError("wrong next trigger");
}

// Every day refused by its weekday.
void BM_EveryDayRefused(benchmark::State& state) {
  refused(state, recurring(at(2024, 6, 1, 8), 1, unit_minute, "SUN-SAT"), true);
}
BENCHMARK(BM_EveryDayRefused)->Unit(benchmark::kMicrosecond);

// Every two hours on the odd hours, which are all refused, through a year of refused dates.
void BM_EveryOccurrenceRefusedAfterAYear(benchmark::State& state) {
  refused(state,
          recurring(at(2024, 6, 1, 11), 2, unit_hour,
                    "01JAN-31DEC 0100-0159 0300-0359 0500-0559 0700-0759 0900-0959 "
                    "1100-1159 1300-1359 1500-1559 1700-1759 1900-1959 2100-2159 "
                    "2300-2359"),
          true);
}
BENCHMARK(BM_EveryOccurrenceRefusedAfterAYear)->Unit(benchmark::kMicrosecond);

// Minutely, allowed only in the last minute of the year.
void BM_MinutelyAllowedOnceAYear(benchmark::State& state) {
  refused(state, recurring(at(2024, 6, 1, 12), 1, unit_minute, "01JAN-30DEC 0000-2358"), false);
}
BENCHMARK(BM_MinutelyAllowedOnceAYear)->Unit(benchmark::kMicrosecond);

// The second Tuesday of the month, with Tuesdays refused.
void BM_MonthlyRuleNeverAllowed(benchmark::State& state) {
  t_event_data d = recurring(at(2024, 5, 14, 19), 1, unit_month, "TUE");
  d.month_weekday = 3;
  d.month_nth = 2;
  refused(state, d, true);
}
BENCHMARK(BM_MonthlyRuleNeverAllowed)->Unit(benchmark::kMicrosecond);

}  // namespace
