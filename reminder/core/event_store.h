// The event store: every scheduled event, kept in ascending order of its list key
// (compared without regard to case). The store owns its events. A view (the event list
// box) follows its changes through a listener. Adding, removing and re-sorting one event
// cost O(log n); reading the events by index in order costs O(1) a step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "platform/portable/ranked_list.h"
#include "reminder/core/reserved_index.h"

namespace reminder {

class event_store {
 public:
  // Told of every change, after it is made.
  struct listener {
    virtual ~listener() = default;
    virtual void inserted(int index) = 0;
    virtual void removed(int index) = 0;
    // The events at these indexes (ascending, numbered as they were before) were removed
    // at once.
    virtual void removed_all(const std::vector<int>& indexes) = 0;
    // The event at from got a new key and now stands at to (which may be from).
    virtual void moved(int from, int to) = 0;
    // Everything may have changed (bulk add, clear).
    virtual void reset() = 0;
  };

  event_store() = default;
  event_store(const event_store&) = delete;
  event_store& operator=(const event_store&) = delete;

  void set_listener(listener* l) { listener_ = l; }

  int count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  engine::t_event& at(int index) { return *items_.at(position(index)).event; }
  const engine::t_event& at(int index) const { return *items_.at(position(index)).event; }
  const std::string& key(int index) const { return items_.at(position(index)).key; }
  // The index of the event, or -1.
  int index_of(const engine::t_event* ev) const;

  // Calls f(index, event) for every event in order; f must not add, remove or re-sort.
  template <class F>
  void for_each(F f) {
    items_.for_each([&](std::size_t i, item& it) { f(static_cast<int>(i), *it.event); });
  }
  template <class F>
  void for_each(F f) const {
    items_.for_each([&](std::size_t i, const item& it) {
      f(static_cast<int>(i), static_cast<const engine::t_event&>(*it.event));
    });
  }

  // Inserts the event under its sort key after any equal keys; returns its index.
  int add(std::unique_ptr<engine::t_event> ev);
  // Adds many events at once, sorting once (a load of thousands of events). What forming
  // a key throws is passed on, and then none of them is added.
  void add_all(std::vector<std::unique_ptr<engine::t_event>> events);
  // An event with its sort key.
  struct item {
    std::string key;
    std::unique_ptr<engine::t_event> event;
    // The store's own: the event's entry in the index of reserved periods.
    reserved_index::handle period = reserved_index::none;
  };
  // Whether the keys of items stand in the store's order already, as a reader that forms
  // them can tell while they are in the processor's cache.
  enum class key_order { unknown, ascending };
  // The same with each key formed already (a reader forms it while the event's record is
  // in the processor's cache).
  void add_all(std::vector<item> items, key_order order = key_order::unknown);
  // Removes the event at index and hands it back.
  std::unique_ptr<engine::t_event> take(int index);
  void remove(int index) { take(index); }
  // Removes the events at these indexes (ascending, each once) in one pass.
  void remove_all(const std::vector<int>& indexes);
  void clear();
  // The event at index got a new key: moves it to its sorted place, after any equal keys,
  // past only the events between its old and new places; returns its new index. What
  // forming the key throws is passed on, and the store is then unchanged.
  int resort(int index);

  // Copies of every event, in store order, made without recomputation (the undo point).
  std::vector<std::unique_ptr<engine::t_event>> copies() const;

  // The index of the events' reserved periods for the overlap check: made at its first use
  // (the events then flagged are its first marks), then kept up to date by every change of
  // the store and by reserved_changed. The check clears the flags that the index marked,
  // so an event's overlap flag is set only by the check (and, for the event it tests, by
  // the check's caller) or before the event is added.
  reserved_index& reserved_periods();
  // The index's entry for the event at index; none while there is no index.
  reserved_index::handle reserved_entry(int index) const;
  // The event at index has another start or reserved period: the index reads it again.
  void reserved_changed(int index);
  // The first index whose key is not below key, in the store's order of keys.
  int first_index_of_key(const std::string& key) const;

 private:
  static std::size_t position(int index);
  std::size_t insert_position(const std::string& key) const;

  rt::ranked_list<item> items_;
  listener* listener_ = nullptr;
  std::unique_ptr<reserved_index> periods_;  // none until the overlap check needs it
};

}  // namespace reminder
