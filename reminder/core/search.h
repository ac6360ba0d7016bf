// The event list window's incremental search: each change of the search text searches
// again from the first event, Next goes on after the last match, and a search never
// starts again at the top by itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "reminder/core/event_store.h"

namespace reminder {

// The text a search looks in: the event's one-line description, then its text.
std::string searched_text(const engine::t_event& ev);

// What the window shows after a search step.
struct search_outcome {
  bool searched = false;      // false: only Next changes; the selection stays
  int selected = -1;          // the matching index; -1 clears the selection
  bool next_enabled = false;  // the Next button
};

class event_search {
 public:
  // A pass is running (guards against a pass started from inside another).
  bool searching = false;
  // The index at which Next goes on; kept between searches.
  int search_next = 0;

  // Scans from start for the first event whose searched text holds text, the letters a to
  // z folded to upper case.
  search_outcome search_from(const event_store& store, std::string_view text, int start);
  // Every change of the search text: Next disabled, and a search from the first event
  // unless the text is empty.
  search_outcome text_changed(const event_store& store, std::string_view text);
  // Next: goes on from search_next; nothing while a pass is running.
  std::optional<search_outcome> next(const event_store& store, std::string_view text);
  // No search running; the next starts at the first event.
  void reset() {
    searching = false;
    search_next = 0;
  }
};

}  // namespace reminder
