#include "reminder/core/overlap.h"

#include <algorithm>

#include "engine/period.h"
#include "platform/portable/datetime.h"
#include "platform/portable/strings.h"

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

namespace {

// Where the list scrolls: the first overlapping event, or the tested one when it lies
// above it.
int scroll_target(int first_found, int index) {
  return index >= 0 && index < first_found ? index : first_found;
}

// The store index of the first flagged event but the one at index, whose key is the
// smallest of the flagged ones: the first of its equal keys that is flagged. -1 when the
// store no longer holds the key (then the caller walks).
int first_flagged(const event_store& store, const std::string& key, int index) {
  for (int i = store.first_index_of_key(key);
       i < store.count() && rt::compare_text(store.key(i), key) == 0; ++i) {
    if (i != index && store.at(i).data.overlap) return i;
  }
  return -1;
}

}  // namespace

bool check_overlap(event_store& store, std::int32_t count, std::uint8_t unit, int index,
                   double start, overlap_view* view) {
  if (rt::time_of(start) < engine::tolerance) return false;
  const double end = reserved_end(count, unit, start);
  reserved_index& periods = store.reserved_periods();
  const reserved_index::handle tested =
      index >= 0 ? store.reserved_entry(index) : reserved_index::none;
  // What the last check flagged, but the tested event's own flag, which is its caller's.
  for (const reserved_index::handle h : periods.marks()) {
    if (h != tested) periods.event(h)->data.overlap = false;
  }
  periods.clear_marks();
  if (tested != reserved_index::none) periods.mark(tested);
  bool found = false;
  std::string first_key;
  // Every period that can meet the widened interval: the other's earlier end before its
  // later end and the other's later end after its earlier end. The test itself is the
  // exact one.
  const double lo = start - engine::tolerance, hi = end + engine::tolerance;
  periods.for_each_meeting(
      std::min(lo, hi), std::max(lo, hi), [&](reserved_index::handle h, engine::t_event* ev) {
        if (h == tested) return;
        engine::t_event_data& d = ev->data;
        const double other_start = reserved_start(d);
        const double other_end = reserved_end(d.reserved_count, d.reserved_unit, other_start);
        if (!intervals_overlap(start, end, other_start, other_end)) return;
        d.overlap = true;
        periods.mark(h);
        found = true;
        if (view) {
          std::string key = ev->get_sort_str();
          if (first_key.empty() || rt::compare_text(key, first_key) < 0) first_key = std::move(key);
        }
      });
  if (found && view) {
    int first = first_flagged(store, first_key, index);
    for (int i = 0; first < 0 && i < store.count(); ++i) {
      if (i != index && store.at(i).data.overlap) first = i;
    }
    // The list scrolls once the events are marked (scrolling redraws them).
    view->scroll_to(scroll_target(first, index));
    view->warn(overlap_warning);
  }
  return found;
}

bool check_overlap_by_walk(event_store& store, std::int32_t count, std::uint8_t unit, int index,
                           double start, overlap_view* view) {
  if (rt::time_of(start) < engine::tolerance) return false;
  const double end = reserved_end(count, unit, start);
  bool found = false;
  int first_found = -1;
  store.for_each([&](int i, engine::t_event& ev) {
    if (i == index) return;
    engine::t_event_data& d = ev.data;
    d.overlap = false;
    const double other_start = reserved_start(d);
    const double other_end = reserved_end(d.reserved_count, d.reserved_unit, other_start);
    if (intervals_overlap(start, end, other_start, other_end)) {
      d.overlap = true;
      if (!found) first_found = i;
      found = true;
    }
  });
  if (found && view) {
    view->scroll_to(scroll_target(first_found, index));
    view->warn(overlap_warning);
  }
  return found;
}

}  // namespace reminder
