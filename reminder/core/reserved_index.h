// The events' reserved periods, found by time, for the overlap check: an interval tree (a
// treap ordered by each period's earlier end, every node knowing the latest later end in
// its subtree), so that the periods that meet a given one are found in O(log n + found)
// instead of by a walk over every event. It also keeps the marks of the last check: the
// events whose overlap flag the check set, which the next check clears instead of every
// event's.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/event.h"
#include "platform/portable/treap.h"

namespace reminder {

class reserved_index {
 public:
  // Stays the same for an entry until it is erased.
  using handle = rt::treap::index;
  static constexpr handle none = rt::treap::nil;

  reserved_index() { nodes_.emplace_back(); }  // node 0 stands for none

  // The event's period as the check reads it: its start (the put-off time when put off)
  // to the end of its reserved count, in either order.
  static void period_of(const engine::t_event& ev, double& low, double& high);

  // Every entry anew, one for each of these events, in the order given (handles 1, 2, ...),
  // in O(n log n) with one sort; the events flagged as overlapping are the first marks.
  void assign(const std::vector<engine::t_event*>& events);
  // A new entry; a flagged event is marked.
  handle insert(engine::t_event* ev);
  // The entry's event got another start or reserved period.
  void update(handle h);
  void erase(handle h);
  engine::t_event* event(handle h) const { return nodes_[h].ev; }

  // Calls f(handle, event) for every entry whose period has some point strictly between lo
  // and hi (lo < hi).
  template <class F>
  void for_each_meeting(double lo, double hi, F f) const {
    visit(root_, lo, hi, f);
  }

  // The marks of the last check; an entry is marked at most once.
  void mark(handle h);
  const std::vector<handle>& marks() const { return marks_; }
  void clear_marks();

 private:
  struct node {
    double low = 0, high = 0;
    double max_high = 0;  // the latest high of the subtree
    engine::t_event* ev = nullptr;
    handle left = none, right = none;
    std::uint32_t priority = 0;
    bool marked = false;

    static void pull(std::vector<node>& nodes, handle t);
  };

  template <class F>
  void visit(handle t, double lo, double hi, F& f) const {
    // Only the left subtree and the node itself can begin before hi once a node does not.
    while (t != none && nodes_[t].max_high > lo) {
      const node& n = nodes_[t];
      visit(n.left, lo, hi, f);
      if (!(n.low < hi)) return;
      if (n.high > lo) f(t, n.ev);
      t = n.right;
    }
  }

  bool before(handle a, handle b) const;
  void split(handle t, handle key, handle& l, handle& r);  // l: the entries before key
  // t's subtree without n, which it holds under n's present period.
  handle without(handle t, handle n);
  // n into the tree under its event's present period, and out of it.
  void link(handle n);
  void unlink(handle n);

  std::vector<node> nodes_;
  std::vector<handle> free_;
  std::vector<handle> marks_;
  handle root_ = none;
  rt::treap::priorities priorities_;
};

}  // namespace reminder
