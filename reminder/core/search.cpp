#include "reminder/core/search.h"

#include "platform/portable/strings.h"

namespace reminder {

std::string searched_text(const engine::t_event& ev) {
  return ev.get_list_item_str() + ev.data.text;
}

search_outcome event_search::search_from(const event_store& store, std::string_view text,
                                         int start) {
  searching = true;
  const std::string wanted = rt::upper_case(text);
  int i = start;
  while (searching && i < store.count()) {
    searching = rt::upper_case(searched_text(store.at(i))).find(wanted) == std::string::npos;
    ++i;
  }
  search_next = i;
  const bool found = !searching;
  searching = false;
  if (!found) return {.searched = true, .selected = -1, .next_enabled = false};
  return {.searched = true, .selected = search_next - 1, .next_enabled = true};
}

search_outcome event_search::text_changed(const event_store& store, std::string_view text) {
  if (text.empty() || searching) return {};
  return search_from(store, text, 0);
}

std::optional<search_outcome> event_search::next(const event_store& store, std::string_view text) {
  if (searching) return std::nullopt;
  return search_from(store, text, search_next);
}

}  // namespace reminder
