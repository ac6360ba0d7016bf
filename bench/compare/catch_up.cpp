// Catching up after the computer was off: N events fell due while it was off (one a minute
// over the N minutes before now; a quarter daily, a quarter weekly, the rest once), and the
// due scans announce them one after another, each acknowledged with OK (advanced, its
// reserved period checked for overlaps, moved to its new place), until none is due. With
// "reserving", every tenth event reserves half an hour. The time of all of it, the overlap
// check done by the program (its index of reserved periods) and by the plain walk over every
// event, in turns for ROUNDS rounds; each side's events and flags must come out the same.
//   compare_catch_up N ROUNDS [reserving]
// prints "index_ms T" and "walk_ms T" lines, one of each a round (bench/compare/catch_up.sh).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/period.h"
#include "platform/portable/datetime.h"
#include "reminder/core/announcement.h"
#include "reminder/core/due_scan.h"
#include "reminder/core/event_list.h"
#include "reminder/core/overlap.h"

namespace {

using engine::t_event;
using engine::t_event_data;

const double now = rt::encode_date(2024, 6, 15) + rt::encode_time(12, 0);

// The list's scroll and the warning, as the program's view gets them, counted.
struct counting_view : reminder::overlap_view {
  int scrolls = 0, warnings = 0;
  void scroll_to(int) override { ++scrolls; }
  void warn(const char*) override { ++warnings; }
};

void fill(reminder::event_list& list, int n, bool reserving) {
  std::vector<std::unique_ptr<t_event>> events;
  events.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    t_event_data d;
    d.text = "Reminder number " + std::to_string(i);
    const double at = now - (n - i) * engine::one_minute;
    d.date = rt::date_of(at);
    d.time = at - d.date;
    if (i % 4 < 2) {
      d.recurr_count = 1;
      d.recurr_unit = i % 4 == 0 ? engine::unit_day : engine::unit_week;
    }
    if (reserving && i % 10 == 0) {
      d.reserved_count = 30;
      d.reserved_unit = engine::unit_minute;
    }
    d.trigger_datetime = at;
    events.push_back(t_event::create(d, false));
  }
  list.store().add_all(std::move(events));
}

// Acknowledges every due event as the program does; returns the time it took, in ms.
template <class Acknowledge>
double catch_up(reminder::event_list& list, Acknowledge acknowledge) {
  reminder::program_state state;
  const auto start = std::chrono::steady_clock::now();
  for (bool any = true; any;) {
    any = false;
    reminder::check_due_events(list.store(), now, reminder::never_expire, state, [&](int i) {
      acknowledge(list.store(), i);
      any = true;
    });
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// What a catch-up leaves: every event's key and flag, in store order.
std::string outcome(const reminder::event_list& list) {
  std::string s;
  list.store().for_each([&](int i, const t_event& ev) {
    s += list.key(i);
    s += ev.data.overlap ? '!' : '.';
  });
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: compare_catch_up N ROUNDS [reserving]\n");
    return 2;
  }
  const int n = std::atoi(argv[1]);
  const int rounds = std::atoi(argv[2]);
  const bool reserving = argc > 3 && std::string(argv[3]) == "reserving";
  std::string expected;
  for (int r = 0; r < rounds; ++r) {
    for (const bool walk : {r % 2 != 0, r % 2 == 0}) {
      reminder::event_list list;
      list.set_measure([](int) { return 20; });
      fill(list, n, reserving);
      counting_view view;
      const double ms = catch_up(list, [walk, &view](reminder::event_store& store, int i) {
        if (!walk) {
          reminder::advance_event(store, i, now, &view);
          return;
        }
        // advance_event with the walk in place of the program's check.
        t_event& ev = store.at(i);
        const double next = ev.update_trigger_datetime(now);
        if (next > engine::tolerance)
          ev.data.overlap = reminder::check_overlap_by_walk(store, ev.data.reserved_count,
                                                            ev.data.reserved_unit, i, next, &view);
        if (ev.get_sort_str() != store.key(i)) store.resort(i);
      });
      const std::string got =
          outcome(list) + std::to_string(view.scrolls) + "/" + std::to_string(view.warnings);
      if (expected.empty()) expected = got;
      if (got != expected) {
        std::fprintf(stderr, "the two checks left different flags\n");
        return 1;
      }
      std::printf("%s_ms %.2f\n", walk ? "walk" : "index", ms);
    }
  }
  return 0;
}
