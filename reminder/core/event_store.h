// The event store: every scheduled event, kept in ascending order of its list key
// (compared without regard to case). The store owns its events. A view (the event list
// box) follows its changes through a listener.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"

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
  engine::t_event& at(int index) { return *items_.at(static_cast<std::size_t>(index)).event; }
  const engine::t_event& at(int index) const {
    return *items_.at(static_cast<std::size_t>(index)).event;
  }
  const std::string& key(int index) const { return items_.at(static_cast<std::size_t>(index)).key; }
  // The index of the event, or -1.
  int index_of(const engine::t_event* ev) const;

  // Inserts the event under its sort key after any equal keys; returns its index.
  int add(std::unique_ptr<engine::t_event> ev);
  // Adds many events at once, sorting once (a load of thousands of events). What forming
  // a key throws is passed on, and then none of them is added.
  void add_all(std::vector<std::unique_ptr<engine::t_event>> events);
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

 private:
  struct item {
    std::string key;
    std::unique_ptr<engine::t_event> event;
  };
  std::size_t insert_position(const std::string& key) const;

  std::vector<item> items_;
  listener* listener_ = nullptr;
};

}  // namespace reminder
