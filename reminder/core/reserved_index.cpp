#include "reminder/core/reserved_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "reminder/core/overlap.h"

namespace reminder {

void reserved_index::period_of(const engine::t_event& ev, double& low, double& high) {
  const double start = reserved_start(ev.data);
  const double end = reserved_end(ev.data.reserved_count, ev.data.reserved_unit, start);
  low = std::min(start, end);
  high = std::max(start, end);
  // A period that is not a number meets nothing (every comparison with it is false): it is
  // kept after every other, where no query reaches.
  if (std::isnan(low) || std::isnan(high)) low = high = std::numeric_limits<double>::infinity();
}

bool reserved_index::before(handle a, handle b) const {
  return nodes_[a].low < nodes_[b].low || (nodes_[a].low == nodes_[b].low && a < b);
}

void reserved_index::node::pull(std::vector<node>& nodes, handle t) {
  node& n = nodes[t];
  n.max_high = n.high;
  if (n.left != none) n.max_high = std::max(n.max_high, nodes[n.left].max_high);
  if (n.right != none) n.max_high = std::max(n.max_high, nodes[n.right].max_high);
}

void reserved_index::split(handle t, handle key, handle& l, handle& r) {
  if (t == none) {
    l = r = none;
    return;
  }
  if (before(t, key)) {
    split(nodes_[t].right, key, nodes_[t].right, r);
    l = t;
  } else {
    split(nodes_[t].left, key, l, nodes_[t].left);
    r = t;
  }
  node::pull(nodes_, t);
}

void reserved_index::link(handle n) {
  period_of(*nodes_[n].ev, nodes_[n].low, nodes_[n].high);
  nodes_[n].left = nodes_[n].right = none;
  node::pull(nodes_, n);
  handle l, r;
  split(root_, n, l, r);
  root_ = rt::treap::merge(nodes_, rt::treap::merge(nodes_, l, n), r);
}

reserved_index::handle reserved_index::without(handle t, handle n) {
  if (t == n) return rt::treap::merge(nodes_, nodes_[t].left, nodes_[t].right);
  if (before(n, t)) {
    nodes_[t].left = without(nodes_[t].left, n);
  } else {
    nodes_[t].right = without(nodes_[t].right, n);
  }
  node::pull(nodes_, t);
  return t;
}

void reserved_index::unlink(handle n) {
  root_ = without(root_, n);
  nodes_[n].left = nodes_[n].right = none;
}

void reserved_index::assign(const std::vector<engine::t_event*>& events) {
  nodes_.assign(1, node{});
  free_.clear();
  marks_.clear();
  root_ = none;
  nodes_.reserve(events.size() + 1);
  std::vector<handle> order;
  order.reserve(events.size());
  for (engine::t_event* ev : events) {
    const handle n = static_cast<handle>(nodes_.size());
    nodes_.emplace_back();
    nodes_[n].ev = ev;
    nodes_[n].priority = priorities_.next();
    period_of(*ev, nodes_[n].low, nodes_[n].high);
    if (ev->data.overlap) mark(n);
    order.push_back(n);
  }
  std::sort(order.begin(), order.end(), [this](handle a, handle b) { return before(a, b); });
  rt::treap::builder<node> tree(nodes_);
  for (const handle n : order) tree.add(n);
  root_ = tree.root();
}

reserved_index::handle reserved_index::insert(engine::t_event* ev) {
  const handle n = rt::treap::take_node(nodes_, free_);
  nodes_[n] = node{};
  nodes_[n].ev = ev;
  nodes_[n].priority = priorities_.next();
  link(n);
  if (ev->data.overlap) mark(n);
  return n;
}

void reserved_index::update(handle h) {
  unlink(h);
  link(h);
}

void reserved_index::erase(handle h) {
  unlink(h);
  if (nodes_[h].marked) marks_.erase(std::find(marks_.begin(), marks_.end(), h));
  nodes_[h] = node{};
  free_.push_back(h);
}

void reserved_index::mark(handle h) {
  if (nodes_[h].marked) return;
  nodes_[h].marked = true;
  marks_.push_back(h);
}

void reserved_index::clear_marks() {
  for (const handle h : marks_) nodes_[h].marked = false;
  marks_.clear();
}

}  // namespace reminder
