// The due scan over a store full of expired events (all deleted in one scan), and
// acknowledging a due event in a full store: advancing it, the overlap check and moving
// it to its new place; and the move alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/event.h"
#include "engine/period.h"
#include "platform/portable/datetime.h"
#include "reminder/core/announcement.h"
#include "reminder/core/due_scan.h"
#include "reminder/core/event_list.h"

using engine::t_event;
using engine::t_event_data;

namespace {

const double today = rt::encode_date(2024, 6, 1);

// n events of the weeks before today with nothing more to announce.
void fill_expired(reminder::event_list& list, int n) {
  std::vector<std::unique_ptr<t_event>> events;
  events.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    t_event_data d;
    d.text = "Done";
    d.date = today - 30 + i % 20;
    d.time = static_cast<double>(i % 1440) / 1440;
    d.trigger_datetime = engine::no_date;
    events.push_back(t_event::create(d, false));
  }
  list.store().add_all(std::move(events));
}

void ExpireAllInOneScan(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    reminder::event_list list;
    list.set_measure([](int) { return 20; });
    fill_expired(list, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    reminder::program_state program;
    reminder::check_due_events(list.store(), today + 0.5, 7, program, [](int) {});
    if (!list.empty()) state.SkipWithError("expired events left");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ExpireAllInOneScan)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A store of n weekly events spread over the year, and one due now at its front.
void fill_weekly(reminder::event_list& list, int n) {
  std::vector<std::unique_ptr<t_event>> events;
  for (int i = 0; i < n; ++i) {
    t_event_data d;
    d.text = "Weekly";
    d.date = today + i % 365;
    d.time = static_cast<double>(i % 1440) / 1440;
    d.recurr_count = 1;
    d.recurr_unit = engine::unit_week;
    d.trigger_datetime = d.date + d.time;
    events.push_back(t_event::create(d, false));
  }
  list.store().add_all(std::move(events));
}

void AcknowledgeInAFullStore(benchmark::State& state) {
  reminder::event_list list;
  list.set_measure([](int) { return 20; });
  fill_weekly(list, static_cast<int>(state.range(0)));
  double now = today;
  for (auto _ : state) {
    // The first event is the next due; acknowledging moves it a week on.
    now = list.at(0).data.trigger_datetime;
    reminder::advance_event(list.store(), 0, now, nullptr);
  }
}
BENCHMARK(AcknowledgeInAFullStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void ResortInAFullStore(benchmark::State& state) {
  reminder::event_list list;
  list.set_measure([](int) { return 20; });
  fill_weekly(list, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    t_event& ev = list.at(0);
    ev.data.date += 7;
    ev.data.trigger_datetime += 7;
    list.store().resort(0);
  }
}
BENCHMARK(ResortInAFullStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
