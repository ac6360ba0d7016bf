// Parses per second of the free-text parsers over fixed lists of typical texts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/period_parser.h"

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

void BM_PeriodTextToCount(benchmark::State& state) {
  std::uint8_t unit = 0;
  std::int32_t status = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    for (const std::string& text : period_texts) {
      benchmark::DoNotOptimize(engine::period_text_to_count(text, unit, status));
    }
    n += static_cast<std::int64_t>(period_texts.size());
  }
  state.SetItemsProcessed(n);
}
BENCHMARK(BM_PeriodTextToCount);

}  // namespace
