// The event list window's model: the event store, the undo point that the window's
// Cancel restores, and the height the list gives each item at the moment it is added.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "platform/portable/ranked_list.h"
#include "reminder/core/event_store.h"

namespace reminder {

class event_list : private event_store::listener {
 public:
  // The height of the item just added at index (the list's measure handler).
  using measure_fn = std::function<int(int index)>;

  event_list();
  event_list(const event_list&) = delete;
  event_list& operator=(const event_list&) = delete;
  ~event_list() override;

  void set_measure(measure_fn m) { measure_ = std::move(m); }
  // Told of every change after the item heights follow it.
  void set_view(event_store::listener* v) { view_ = v; }

  event_store& store() { return store_; }
  const event_store& store() const { return store_; }
  int count() const { return store_.count(); }
  bool empty() const { return store_.empty(); }
  engine::t_event& at(int index) { return store_.at(index); }
  const engine::t_event& at(int index) const { return store_.at(index); }
  const std::string& key(int index) const { return store_.key(index); }
  // The height the list gave the item when it was added.
  int item_height(int index) const;

  // The undo point: copies of the events in list order.
  const std::vector<std::unique_ptr<engine::t_event>>& saved() const { return saved_; }
  // Replaces the undo point with copies of the current events.
  void snapshot_event_list();
  // Replaces the events with copies of the undo point, each added with its own
  // item_height as next_item_height; the undo point stays.
  void restore_saved_list();
  // Nothing when empty; else snapshot_event_list, then restore_saved_list.
  void rebuild_event_list();

  // A new event made from the record with recomputation, added at its sorted place;
  // returns its index. What the event's creation throws is passed on, nothing added.
  int add_new_event(const engine::t_event_data& d);
  // An edit: a new event made from the record with recomputation replaces the one at
  // index (freed). When the new event cannot be made, the list is unchanged. Returns
  // the new event's index.
  int replace_event(int index, const engine::t_event_data& d);
  void delete_event(int index) { store_.remove(index); }
  void clear() { store_.clear(); }

 private:
  void inserted(int index) override;
  void removed(int index) override;
  void removed_all(const std::vector<int>& indexes) override;
  void moved(int from, int to) override;
  void reset() override;
  int measure(int index) const;

  event_store store_;
  std::vector<std::unique_ptr<engine::t_event>> saved_;
  rt::ranked_list<int> heights_;
  measure_fn measure_;
  event_store::listener* view_ = nullptr;
  bool own_heights_ = false;  // re-adding copies: each item gets its event's item_height
};

}  // namespace reminder
