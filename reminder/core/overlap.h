// The overlap check of reserved periods: an event that gets a new start is compared with
// every other event; those that overlap it are flagged (the list shows the flag), the list
// is scrolled to the first of them and one warning is shown.
#pragma once

#include <cstdint>

#include "reminder/core/event_store.h"

namespace reminder {

constexpr const char* overlap_warning = "Events overlap - see highlighted items in event list";

// The end of an interval of count units from start: start itself for a count of 0, else
// count unit lengths later less one minute. Months and years have no fixed length and
// count as 0.
double reserved_end(std::int32_t count, std::uint8_t unit, double start);

// Whether the other interval meets the first one widened by the tolerance on each side.
bool intervals_overlap(double start, double end, double other_start, double other_end);

// An event's start for the check: its put-off time when it is put off, else its occurrence.
double reserved_start(const engine::t_event_data& d);

// Where the check shows what it found.
class overlap_view {
 public:
  virtual ~overlap_view() = default;
  // Scroll the event list so that this index is its top item.
  virtual void scroll_to(int top_index) = 0;
  // Show the overlap warning.
  virtual void warn(const char* text) = 0;
};

// Compares count units from start with every event of the store but the one at index
// (-1: the tested event is not in the store), renews their overlap flags and returns
// whether any overlaps. A start at midnight tests nothing and changes no flag. A null view
// shows nothing. The events are found through the store's index of reserved periods, and
// the flags cleared are those that the last check set: it costs O(log n) and what it finds.
bool check_overlap(event_store& store, std::int32_t count, std::uint8_t unit, int index,
                   double start, overlap_view* view);

// The same check by a walk over every event, clearing every flag: what check_overlap must
// agree with (its tests and the catch-up comparison use it). Not for a store that
// check_overlap also checks, whose index would not know the flags that this sets.
bool check_overlap_by_walk(event_store& store, std::int32_t count, std::uint8_t unit, int index,
                           double start, overlap_view* view);

}  // namespace reminder
