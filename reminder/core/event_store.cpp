#include "reminder/core/event_store.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/portable/strings.h"

namespace reminder {

namespace {

// Whether an item with this key goes after the item i: after every key not above its own.
bool goes_after(const std::string& key, const std::string& other) {
  return rt::compare_text(other, key) <= 0;
}

}  // namespace

std::size_t event_store::position(int index) {
  if (index < 0) throw std::out_of_range("event_store: index");
  return static_cast<std::size_t>(index);
}

int event_store::index_of(const engine::t_event* ev) const {
  for (int i = 0; i < count(); ++i) {
    if (items_.at(static_cast<std::size_t>(i)).event.get() == ev) return i;
  }
  return -1;
}

std::size_t event_store::insert_position(const std::string& key) const {
  return items_.partition_point([&](const item& i) { return goes_after(key, i.key); });
}

int event_store::add(std::unique_ptr<engine::t_event> ev) {
  std::string key = ev->get_sort_str();
  const std::size_t pos = insert_position(key);
  const reserved_index::handle period =
      periods_ ? periods_->insert(ev.get()) : reserved_index::none;
  items_.insert(pos, item{std::move(key), std::move(ev), period});
  if (listener_) listener_->inserted(static_cast<int>(pos));
  return static_cast<int>(pos);
}

void event_store::add_all(std::vector<std::unique_ptr<engine::t_event>> events) {
  // Every key first: an event whose key cannot be formed leaves the store unchanged.
  std::vector<item> added;
  added.reserve(events.size());
  for (const auto& ev : events) added.push_back(item{ev->get_sort_str(), nullptr});
  for (std::size_t i = 0; i < events.size(); ++i) added[i].event = std::move(events[i]);
  add_all(std::move(added));
}

void event_store::add_all(std::vector<item> added, key_order order) {
  // A load fills an empty store: its items need no second vector. Otherwise the room for
  // all is made before any event leaves the store, so that running out of memory leaves
  // the store as it was.
  std::vector<item> all = std::move(added);
  if (!items_.empty()) {
    all.reserve(all.size() + items_.size());
    std::vector<item> held = items_.take_all();
    all.insert(all.begin(), std::make_move_iterator(held.begin()),
               std::make_move_iterator(held.end()));
    order = key_order::unknown;
  }
  const auto before = [](const item& a, const item& b) {
    return rt::compare_text(a.key, b.key) < 0;
  };
  // An event file holds its events in store order: a load finds them sorted already.
  if (order != key_order::ascending && !std::is_sorted(all.begin(), all.end(), before))
    std::stable_sort(all.begin(), all.end(), before);
  items_.assign(std::move(all));
  // Made again when next needed: one sort of every period is cheaper than many inserts.
  periods_.reset();
  if (listener_) listener_->reset();
}

std::unique_ptr<engine::t_event> event_store::take(int index) {
  item taken = items_.take(position(index));
  if (periods_) periods_->erase(taken.period);
  std::unique_ptr<engine::t_event> ev = std::move(taken.event);
  if (listener_) listener_->removed(index);
  return ev;
}

void event_store::remove_all(const std::vector<int>& indexes) {
  if (indexes.empty()) return;
  if (periods_) {
    // Many at once (the due scan's expiries): made again when next needed.
    if (indexes.size() > items_.size() / 16) {
      periods_.reset();
    } else {
      for (const int i : indexes) periods_->erase(items_.at(position(i)).period);
    }
  }
  items_.erase_positions(indexes);
  if (listener_) listener_->removed_all(indexes);
}

void event_store::clear() {
  items_.clear();
  periods_.reset();
  if (listener_) listener_->reset();
}

int event_store::resort(int index) {
  const std::size_t from = position(index);
  std::string key = items_.at(from).event->get_sort_str();
  const std::size_t to =
      items_.move_to_partition_point(from, [&](const item& i) { return goes_after(key, i.key); });
  items_.at(to).key = std::move(key);
  if (listener_) listener_->moved(index, static_cast<int>(to));
  return static_cast<int>(to);
}

reserved_index& event_store::reserved_periods() {
  if (!periods_) {
    std::vector<engine::t_event*> events;
    events.reserve(items_.size());
    items_.for_each([&](std::size_t, const item& it) { events.push_back(it.event.get()); });
    auto periods = std::make_unique<reserved_index>();
    periods->assign(events);
    // Handles 1, 2, ... in store order.
    items_.for_each(
        [](std::size_t i, item& it) { it.period = static_cast<reserved_index::handle>(i + 1); });
    periods_ = std::move(periods);
  }
  return *periods_;
}

reserved_index::handle event_store::reserved_entry(int index) const {
  return periods_ ? items_.at(position(index)).period : reserved_index::none;
}

void event_store::reserved_changed(int index) {
  if (periods_) periods_->update(items_.at(position(index)).period);
}

int event_store::first_index_of_key(const std::string& key) const {
  return static_cast<int>(
      items_.partition_point([&](const item& i) { return rt::compare_text(i.key, key) < 0; }));
}

std::vector<std::unique_ptr<engine::t_event>> event_store::copies() const {
  std::vector<std::unique_ptr<engine::t_event>> out;
  out.reserve(items_.size());
  for_each([&](int, const engine::t_event& ev) {
    out.push_back(engine::t_event::create(ev.data, false));
  });
  return out;
}

}  // namespace reminder
