#include "reminder/core/event_list.h"

#include <stdexcept>

namespace reminder {

event_list::event_list() { store_.set_listener(this); }

event_list::~event_list() {
  view_ = nullptr;
  store_.set_listener(nullptr);
}

int event_list::measure(int index) const { return measure_ ? measure_(index) : 0; }

int event_list::item_height(int index) const {
  if (index < 0) throw std::out_of_range("event_list: index");
  return heights_.at(static_cast<std::size_t>(index));
}

void event_list::inserted(int index) {
  if (own_heights_) engine::next_item_height = store_.at(index).data.item_height;
  heights_.insert(static_cast<std::size_t>(index), measure(index));
  if (view_) view_->inserted(index);
}

void event_list::removed(int index) {
  heights_.erase(static_cast<std::size_t>(index));
  if (view_) view_->removed(index);
}

void event_list::removed_all(const std::vector<int>& indexes) {
  heights_.erase_positions(indexes);
  if (view_) view_->removed_all(indexes);
}

void event_list::moved(int from, int to) {
  // As if taken out and added again: the item gets a height measured at its new place.
  heights_.move(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
  heights_.at(static_cast<std::size_t>(to)) = measure(to);
  if (view_) view_->moved(from, to);
}

void event_list::reset() {
  std::vector<int> heights(static_cast<std::size_t>(store_.count()));
  for (int i = 0; i < store_.count(); ++i) {
    if (own_heights_) engine::next_item_height = store_.at(i).data.item_height;
    heights[static_cast<std::size_t>(i)] = measure(i);
  }
  heights_.assign(std::move(heights));
  if (view_) view_->reset();
}

void event_list::snapshot_event_list() { saved_ = store_.copies(); }

void event_list::restore_saved_list() {
  std::vector<std::unique_ptr<engine::t_event>> events;
  events.reserve(saved_.size());
  for (const auto& copy : saved_) events.push_back(engine::t_event::create(copy->data, false));
  own_heights_ = true;
  store_.clear();
  store_.add_all(std::move(events));
  own_heights_ = false;
  // As after adding the copies one by one: the last one's height was handed on last.
  if (!saved_.empty()) engine::next_item_height = saved_.back()->data.item_height;
}

void event_list::rebuild_event_list() {
  if (store_.empty()) return;
  snapshot_event_list();
  restore_saved_list();
}

int event_list::add_new_event(const engine::t_event_data& d) {
  return store_.add(engine::t_event::create(d, true));
}

int event_list::replace_event(int index, const engine::t_event_data& d) {
  auto ev = engine::t_event::create(d, true);
  ev->get_sort_str();
  store_.remove(index);
  return store_.add(std::move(ev));
}

}  // namespace reminder
