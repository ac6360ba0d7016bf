#include <benchmark/benchmark.h>

#include "engine/period.h"

namespace {

void BM_AddPeriod(benchmark::State& state) {
  const auto unit = static_cast<std::uint8_t>(state.range(0));
  double dt = rt::encode_date(2024, 1, 31) + rt::encode_time(10, 30);
  for (auto _ : state) {
    const double next = engine::add_period(3, unit, dt);
    benchmark::DoNotOptimize(next);
  }
  state.SetLabel(engine::unit_names[unit]);
}
BENCHMARK(BM_AddPeriod)->DenseRange(engine::unit_minute, engine::unit_year);

}  // namespace
