#include <benchmark/benchmark.h>

#include "platform/portable/date_format.h"

namespace {

const char* const patterns[] = {"ddd ddddd", "t", "c", "dddd, mmmm d, yyyy \"at\" hh:nn:ss am/pm"};

void BM_FormatDateTime(benchmark::State& state) {
  const char* pattern = patterns[state.range(0)];
  const rt::format_settings fs = rt::english_format_settings();
  const double dt = rt::encode_date(2024, 3, 5) + rt::encode_time(14, 7, 9);
  for (auto _ : state) {
    std::string s = rt::format_date_time(pattern, dt, fs);
    benchmark::DoNotOptimize(s);
  }
  state.SetLabel(pattern);
}
BENCHMARK(BM_FormatDateTime)->DenseRange(0, 3);

}  // namespace
