#include "reminder/core/overlap.h"

#include <algorithm>

#include "engine/period.h"
#include "platform/portable/datetime.h"

namespace reminder {

double reserved_end(std::int32_t count, std::uint8_t unit, double start) {
  if (count == 0) return start;
  // Codes above the year step by weeks, as in the period arithmetic.
  const double length =
      engine::unit_lengths[unit <= engine::unit_year ? unit : std::uint8_t{engine::unit_week}];
  return count * length + start - engine::one_minute;
}

bool intervals_overlap(double start, double end, double other_start, double other_end) {
  const double lo = start - engine::tolerance;
  const double hi = end + engine::tolerance;
  return (lo < other_end && other_end < hi) || (lo < other_start && other_start < hi) ||
         (other_start < lo && other_end > hi);
}

double reserved_start(const engine::t_event_data& d) {
  return d.put_off_datetime > engine::tolerance ? d.put_off_datetime : d.date + d.time;
}

bool check_overlap(event_store& store, std::int32_t count, std::uint8_t unit, int index,
                   double start, overlap_view* view) {
  if (rt::time_of(start) < engine::tolerance) return false;
  const double end = reserved_end(count, unit, start);
  bool found = false;
  int mark = store.count();
  int first_found = -1;
  store.for_each([&](int i, engine::t_event& ev) {
    if (i == index) {
      mark = i;
      return;
    }
    engine::t_event_data& d = ev.data;
    d.overlap = false;
    const double other_start = reserved_start(d);
    const double other_end = reserved_end(d.reserved_count, d.reserved_unit, other_start);
    if (intervals_overlap(start, end, other_start, other_end)) {
      d.overlap = true;
      if (!found) first_found = std::min(i, mark);
      found = true;
    }
  });
  // The list scrolls once the events are marked (scrolling redraws them).
  if (first_found >= 0 && view) view->scroll_to(first_found);
  if (found && view) view->warn(overlap_warning);
  return found;
}

}  // namespace reminder
