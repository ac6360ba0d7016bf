// The event file and store with 10,000 events: formatting and saving, reading and loading
// (which sorts), and adding one event to a full store.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "platform/portable/datetime.h"
#include "reminder/core/event_file.h"
#include "reminder/core/event_list.h"

using engine::t_event;
using engine::t_event_data;

namespace {

t_event_data random_event(std::mt19937& random) {
  t_event_data d;
  d.item_height = 200;
  d.text = "Event number " + std::to_string(random() % 100000) + "\r\nwith a second line";
  d.date = rt::encode_date(2024, 1, 1) + static_cast<double>(random() % 1500);
  d.time = static_cast<double>(random() % 1440) / 1440;
  d.recurr_count = static_cast<std::int32_t>(random() % 3);
  d.recurr_unit = static_cast<std::uint8_t>(random() % 6);
  d.warn_count = static_cast<std::int32_t>(random() % 2);
  d.trigger_datetime = d.date + d.time;
  d.sound_type = 1;
  d.sound_count = 3;
  d.sound_spacing = 500;
  d.exceptions = random() % 4 == 0 ? "SAT SUN" : "";
  return d;
}

void fill(reminder::event_store& store, int n) {
  std::mt19937 random(42);
  std::vector<std::unique_ptr<t_event>> events;
  for (int i = 0; i < n; ++i) events.push_back(t_event::create(random_event(random), false));
  store.add_all(std::move(events));
}

std::string bench_dir() {
  const auto dir = std::filesystem::temp_directory_path() / "plim_event_file_bench";
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

void SaveEventFile(benchmark::State& state) {
  reminder::event_store store;
  fill(store, static_cast<int>(state.range(0)));
  const std::string path = bench_dir() + reminder::event_file_name;
  for (auto _ : state) benchmark::DoNotOptimize(reminder::save_event_file(store, path));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LoadEventFile(benchmark::State& state) {
  reminder::event_store source;
  fill(source, static_cast<int>(state.range(0)));
  const std::string dir = bench_dir();
  reminder::save_event_file(source, dir + reminder::event_file_name);
  for (auto _ : state) {
    reminder::event_store store;
    benchmark::DoNotOptimize(reminder::load_event_file(store, dir));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void AddOneEventToAFullStore(benchmark::State& state) {
  reminder::event_list list;
  list.set_measure([](int) { return engine::next_item_height; });
  fill(list.store(), static_cast<int>(state.range(0)));
  std::mt19937 random(7);
  const t_event_data d = random_event(random);
  for (auto _ : state) {
    const int index = list.add_new_event(d);
    list.delete_event(index);
  }
}

void SnapshotAndRebuild(benchmark::State& state) {
  reminder::event_list list;
  list.set_measure([](int) { return engine::next_item_height; });
  fill(list.store(), static_cast<int>(state.range(0)));
  for (auto _ : state) list.rebuild_event_list();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(SaveEventFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadEventFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(AddOneEventToAFullStore)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SnapshotAndRebuild)->Arg(10000)->Unit(benchmark::kMillisecond);
