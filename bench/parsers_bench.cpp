// Parses per second of the free-text parsers over fixed lists of typical texts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/date_parser.h"
#include "engine/intl_settings.h"
#include "engine/parser_clock.h"
#include "engine/period_parser.h"
#include "engine/time_parser.h"

namespace {

const std::vector<std::string> period_texts = {
    "2 weeks",
    "every 2 weeks",
    "fortnight",
    "3 fortnights",
    "daily",
    "weekly",
    "monthly",
    "an hour",
    "half an hour",
    "quarter hour",
    "twenty five minutes",
    "one hundred days",
    "a couple of days",
    "90 mins",
    "999 days",
    "1000 days",
    "1 hr 30 min",
    "12 month",
    "none",
    "2 WEEKS",
};

const std::vector<std::string> date_texts = {
    "25/12/99",
    "25 dec 1999",
    "dec twenty fifth",
    "today",
    "tomorrow",
    "friday",
    "3 days",
    "2 weeks",
    "monday week",
    "next month",
    "2nd tuesday",
    "last friday in december",
    "last day of the month",
    "15",
    "1121999",
    "twenty first of march",
    "day after tomorrow",
    "friday the 13th",
    "12/25",
    "none",
};

const std::vector<std::string> time_texts = {
    "930",
    "9:30",
    "nine thirty",
    "twenty one forty five",
    "9 pm",
    "10:15 am",
    "quarter past nine",
    "twenty to ten",
    "1/4 to",
    "noon",
    "midnight",
    "now",
    "in 5 minutes",
    "2 hours",
    "12:45",
    "twenty five minutes past nine",
    "half past ten",
    "quarter to",
    "1/4 past 9 pm",
    "12 noon",
};

// The parsers read the clock once per parse; a fixed one keeps the system's clock out of
// the figures.
void fix_clock() {
  const rt::date_time now = rt::encode_date(2024, 5, 15) + rt::encode_time(10, 20);
  engine::set_parser_clock([now] { return now; });
  engine::set_relative_time_base([now] { return now; });
}

void BM_PeriodTextToCount(benchmark::State& state) {
  std::uint8_t unit = 0;
  engine::parse_status status;
  for (auto _ : state) {
    for (const std::string& text : period_texts) {
      benchmark::DoNotOptimize(engine::period_text_to_count(text, unit, status));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(period_texts.size()));
}
BENCHMARK(BM_PeriodTextToCount);

// The dates, on whichever clock the parsers have.
void parse_dates(benchmark::State& state) {
  std::uint16_t d, m, y;
  std::int32_t weekday, nth;
  engine::parse_status status;
  for (auto _ : state) {
    for (const std::string& text : date_texts) {
      benchmark::DoNotOptimize(engine::date_text_to_date(text, d, m, y, weekday, nth, status));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(date_texts.size()));
}

void BM_DateTextToDate(benchmark::State& state) {
  fix_clock();
  parse_dates(state);
}
BENCHMARK(BM_DateTextToDate);

void BM_ParseTime(benchmark::State& state) {
  fix_clock();
  engine::uses_24_hour_clock = state.range(0) != 0;
  std::uint16_t h, m;
  bool is_am, next_day;
  std::string buffer;
  for (auto _ : state) {
    for (const std::string& text : time_texts) {
      buffer = text;
      engine::parse_time(h, m, is_am, next_day, buffer);
      benchmark::DoNotOptimize(h);
    }
  }
  engine::uses_24_hour_clock = false;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(time_texts.size()));
}
BENCHMARK(BM_ParseTime)->Arg(0)->Arg(1);

// The same dates with the system's clock, as the program runs them.
void BM_DateTextToDateSystemClock(benchmark::State& state) {
  engine::set_parser_clock(nullptr);
  parse_dates(state);
}
BENCHMARK(BM_DateTextToDateSystemClock);

}  // namespace
