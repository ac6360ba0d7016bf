#include "reminder/core/event_store.h"

#include <algorithm>

#include "platform/portable/containers.h"
#include "platform/portable/strings.h"

namespace reminder {

int event_store::index_of(const engine::t_event* ev) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].event.get() == ev) return static_cast<int>(i);
  }
  return -1;
}

std::size_t event_store::insert_position(const std::string& key) const {
  const auto it = std::upper_bound(
      items_.begin(), items_.end(), key,
      [](const std::string& k, const item& i) { return rt::compare_text(k, i.key) < 0; });
  return static_cast<std::size_t>(it - items_.begin());
}

int event_store::add(std::unique_ptr<engine::t_event> ev) {
  std::string key = ev->get_sort_str();
  const std::size_t pos = insert_position(key);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos),
                item{std::move(key), std::move(ev)});
  if (listener_) listener_->inserted(static_cast<int>(pos));
  return static_cast<int>(pos);
}

void event_store::add_all(std::vector<std::unique_ptr<engine::t_event>> events) {
  // Every key first: an event whose key cannot be formed leaves the store unchanged.
  std::vector<std::string> keys;
  keys.reserve(events.size());
  for (const auto& ev : events) keys.push_back(ev->get_sort_str());
  items_.reserve(items_.size() + events.size());
  for (std::size_t i = 0; i < events.size(); ++i)
    items_.push_back(item{std::move(keys[i]), std::move(events[i])});
  const auto before = [](const item& a, const item& b) {
    return rt::compare_text(a.key, b.key) < 0;
  };
  // An event file holds its events in store order: a load finds them sorted already.
  if (!std::is_sorted(items_.begin(), items_.end(), before))
    std::stable_sort(items_.begin(), items_.end(), before);
  if (listener_) listener_->reset();
}

std::unique_ptr<engine::t_event> event_store::take(int index) {
  std::unique_ptr<engine::t_event> ev = std::move(items_.at(static_cast<std::size_t>(index)).event);
  items_.erase(items_.begin() + index);
  if (listener_) listener_->removed(index);
  return ev;
}

void event_store::remove_all(const std::vector<int>& indexes) {
  if (indexes.empty()) return;
  rt::erase_indexes(items_, indexes);
  if (listener_) listener_->removed_all(indexes);
}

void event_store::clear() {
  items_.clear();
  if (listener_) listener_->reset();
}

int event_store::resort(int index) {
  const auto at = static_cast<std::size_t>(index);
  std::string key = items_.at(at).event->get_sort_str();
  const auto before = [](const std::string& k, const item& i) {
    return rt::compare_text(k, i.key) < 0;
  };
  // Its place among the others: after every key not above its own.
  const auto first = items_.begin();
  const auto here = first + index;
  std::size_t to;
  if (index > 0 && before(key, items_[at - 1])) {
    to = static_cast<std::size_t>(std::upper_bound(first, here, key, before) - first);
    std::rotate(first + static_cast<std::ptrdiff_t>(to), here, here + 1);
  } else {
    to =
        static_cast<std::size_t>(std::upper_bound(here + 1, items_.end(), key, before) - first) - 1;
    std::rotate(here, here + 1, first + static_cast<std::ptrdiff_t>(to) + 1);
  }
  items_[to].key = std::move(key);
  if (listener_) listener_->moved(index, static_cast<int>(to));
  return static_cast<int>(to);
}

std::vector<std::unique_ptr<engine::t_event>> event_store::copies() const {
  std::vector<std::unique_ptr<engine::t_event>> out;
  out.reserve(items_.size());
  for (const item& i : items_) out.push_back(engine::t_event::create(i.event->data, false));
  return out;
}

}  // namespace reminder
