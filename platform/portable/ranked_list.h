// A sequence that finds, inserts, removes and moves an element by its position in
// O(log n) expected time: a treap ordered by position, in which every node counts the
// nodes of its subtree. Visiting the elements in order (position i, then i + 1) costs O(1)
// amortized a step, so loops by index over the whole sequence stay linear, and so does
// filling it with push_back or assign (appended elements wait in a plain vector until
// another change needs them in the tree, which is then built in O(n) once: a list that is
// filled and then only read, as after a load, never builds it).
//
// References to elements stay valid until the next change of the sequence (the nodes
// live in one vector that may grow).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/portable/treap.h"

namespace rt {

template <class T>
class ranked_list {
 public:
  ranked_list() { nodes_.emplace_back(); }  // node 0 stands for "none"

  std::size_t size() const { return tree_size() + tail_.size(); }
  bool empty() const { return size() == 0; }

  T& at(std::size_t pos) { return const_cast<T&>(std::as_const(*this).at(pos)); }
  const T& at(std::size_t pos) const {
    if (pos < tree_size()) return nodes_[find(pos)].value;
    if (pos < size()) return tail_[pos - tree_size()];
    throw std::out_of_range("ranked_list::at");
  }
  T& operator[](std::size_t pos) { return at(pos); }
  const T& operator[](std::size_t pos) const { return at(pos); }
  T& back() { return at(size() - 1); }

  void insert(std::size_t pos, T value) {
    if (pos > size()) throw std::out_of_range("ranked_list::insert");
    flush_tail();
    const index n = new_node(std::move(value));
    link_at(pos, n);
  }
  void push_back(T value) { tail_.push_back(std::move(value)); }

  // Removes the element at pos and hands it back.
  T take(std::size_t pos) {
    flush_tail();
    const index n = unlink(pos);
    T value = std::move(nodes_[n].value);
    free_node(n);
    return value;
  }
  void erase(std::size_t pos) { take(pos); }

  // The element at from ends up at position to; the others keep their order.
  void move(std::size_t from, std::size_t to) {
    if (from >= size() || to >= size()) throw std::out_of_range("ranked_list::move");
    if (from == to) return;
    flush_tail();
    link_at(to, unlink(from));
  }

  // Takes the element at from out and puts it back at the first position of the others
  // whose element does not satisfy pred (which holds for a prefix of them); returns that
  // position.
  template <class Pred>
  std::size_t move_to_partition_point(std::size_t from, Pred pred) {
    flush_tail();
    const index n = unlink(from);
    const std::size_t to = partition_point(pred);
    link_at(to, n);
    return to;
  }

  // The first position whose element does not satisfy pred, which must hold for a prefix
  // of the sequence and not after it (as std::partition_point).
  template <class Pred>
  std::size_t partition_point(Pred pred) const {
    std::size_t pos = 0;
    index t = root_;
    while (t != nil) {
      if (pred(nodes_[t].value)) {
        pos += nodes_[nodes_[t].left].size + 1;
        t = nodes_[t].right;
      } else {
        t = nodes_[t].left;
      }
    }
    if (pos < tree_size() || tail_.empty()) return pos;
    return pos + static_cast<std::size_t>(std::partition_point(tail_.begin(), tail_.end(), pred) -
                                          tail_.begin());
  }

  // Calls f(position, element) for every element in order. f must not change the
  // sequence.
  template <class F>
  void for_each(F f) {
    std::size_t pos = 0;
    for (index t = tree_size() == 0 ? nil : node_at(0); t != nil; t = next_of(t))
      f(pos++, nodes_[t].value);
    for (T& v : tail_) f(pos++, v);
  }
  template <class F>
  void for_each(F f) const {
    std::size_t pos = 0;
    for (index t = tree_size() == 0 ? nil : node_at(0); t != nil; t = next_of(t))
      f(pos++, nodes_[t].value);
    for (const T& v : tail_) f(pos++, v);
  }

  // Removes the elements at these positions (ascending, each once).
  void erase_positions(const std::vector<int>& positions) {
    if (positions.empty()) return;
    // Many at once, or none of them in the tree yet: one pass over everything is cheaper
    // than one search each.
    if (positions.size() > size() / 16 || root_ == nil) {
      std::vector<T> kept = take_all();
      std::size_t out = 0, next = 0;
      for (std::size_t in = 0; in < kept.size(); ++in) {
        if (next < positions.size() && in == static_cast<std::size_t>(positions[next])) {
          ++next;
          continue;
        }
        if (out != in) kept[out] = std::move(kept[in]);
        ++out;
      }
      kept.resize(out);
      assign(std::move(kept));
      return;
    }
    flush_tail();
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
      erase(static_cast<std::size_t>(*it));
  }

  // Replaces the contents with these elements, in their order.
  void assign(std::vector<T> values) {
    clear();
    tail_ = std::move(values);
  }

  // Every element in order, moved out; the list is left empty.
  std::vector<T> take_all() {
    if (root_ == nil) {
      std::vector<T> out = std::move(tail_);
      clear();
      return out;
    }
    flush_tail();
    std::vector<T> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) out.push_back(std::move(at(i)));
    clear();
    return out;
  }

  void clear() {
    nodes_.resize(1);
    nodes_[0] = node{};
    free_.clear();
    tail_.clear();
    root_ = nil;
    forget_cursor();
  }

 private:
  using index = treap::index;
  static constexpr index nil = treap::nil;

  // Besides its place in the tree, every node is linked to its neighbours in the
  // sequence, so that a step to the next or previous position is one read.
  struct node {
    T value{};
    index left = nil, right = nil, prev = nil, next = nil;
    std::uint32_t size = 0;  // of the subtree
    std::uint32_t priority = 0;

    static void pull(std::vector<node>& nodes, index t) {
      node& x = nodes[t];
      x.size = 1 + nodes[x.left].size + nodes[x.right].size;
    }
  };

  std::size_t tree_size() const { return nodes_[root_].size; }

  // A tree of these elements in their order, in O(n), with random priorities; first is
  // the node of the first one.
  index build(std::vector<T>& values, index& first) {
    nodes_.reserve(nodes_.size() + values.size());
    treap::builder<node> tree(nodes_);
    index last = nil;
    first = nil;
    for (T& v : values) {
      // New nodes at the end of the vector, so that the sequence lies there in order.
      const index n = static_cast<index>(nodes_.size());
      nodes_.push_back(node{std::move(v), nil, nil, last, nil, 1, priorities_.next()});
      if (last != nil) nodes_[last].next = n;
      if (first == nil) first = n;
      last = n;
      tree.add(n);
    }
    return tree.root();
  }

  void flush_tail() {
    if (tail_.empty()) return;
    const index before = tree_size() == 0 ? nil : node_at(tree_size() - 1);
    index first;
    const index t = build(tail_, first);
    tail_.clear();
    chain(before, first);
    set_root(treap::merge(nodes_, root_, t));
  }

  void chain(index a, index b) {
    if (a != nil) nodes_[a].next = b;
    if (b != nil) nodes_[b].prev = a;
  }

  index new_node(T value) {
    const index n = treap::take_node(nodes_, free_);
    node& x = nodes_[n];
    x.value = std::move(value);
    x.left = x.right = x.prev = x.next = nil;
    x.size = 1;
    x.priority = priorities_.next();
    return n;
  }

  void free_node(index n) {
    nodes_[n].value = T{};
    nodes_[n].size = 0;
    free_.push_back(n);
  }

  // The first k elements of t into l, the rest into r.
  void split(index t, std::size_t k, index& l, index& r) {
    if (t == nil) {
      l = r = nil;
      return;
    }
    const std::size_t left_size = nodes_[nodes_[t].left].size;
    if (left_size < k) {
      index right_part;
      split(nodes_[t].right, k - left_size - 1, right_part, r);
      nodes_[t].right = right_part;
      l = t;
    } else {
      index left_part;
      split(nodes_[t].left, k, l, left_part);
      nodes_[t].left = left_part;
      r = t;
    }
    node::pull(nodes_, t);
  }

  void set_root(index t) {
    root_ = t;
    forget_cursor();
  }

  // Puts the lone node n in at pos.
  void link_at(std::size_t pos, index n) {
    const index before = pos == 0 ? nil : node_at(pos - 1);
    const index after = pos == tree_size() ? nil : node_at(pos);
    chain(before, n);
    chain(n, after);
    index a, b;
    split(root_, pos, a, b);
    set_root(treap::merge(nodes_, treap::merge(nodes_, a, n), b));
  }

  // Takes the node at pos out of the tree and the sequence, leaving it alone.
  index unlink(std::size_t pos) {
    if (pos >= size()) throw std::out_of_range("ranked_list::take");
    index a, b, m, c;
    split(root_, pos, a, b);
    split(b, 1, m, c);
    set_root(treap::merge(nodes_, a, c));
    node& x = nodes_[m];
    chain(x.prev, x.next);
    x.left = x.right = x.prev = x.next = nil;
    x.size = 1;
    return m;
  }

  // The node at pos of the tree, found from the root.
  index node_at(std::size_t pos) const {
    index t = root_;
    for (;;) {
      const std::size_t left_size = nodes_[nodes_[t].left].size;
      if (pos < left_size) {
        t = nodes_[t].left;
      } else if (pos == left_size) {
        return t;
      } else {
        pos -= left_size + 1;
        t = nodes_[t].right;
      }
    }
  }

  index find(std::size_t pos) const {
    if (cursor_ != nil) {
      if (pos == cursor_pos_) return cursor_;
      if (pos == cursor_pos_ + 1) return remember(pos, next_of(cursor_));
      if (pos + 1 == cursor_pos_) return remember(pos, nodes_[cursor_].prev);
    }
    return remember(pos, node_at(pos));
  }

  // A sequence built in one piece lies in the node vector in its order. Taking the next
  // node as the one after t when its link says so lets the processor go ahead to the
  // following steps (and their cache misses) before the link is read: the branch is
  // predicted, where using the link itself would make every step wait for the last.
  index next_of(index t) const {
    index guess = t + 1;
    if (nodes_[t].next == guess) {
#if defined(__GNUC__)
      asm("" : "+r"(guess));  // keeps the compiler from using the link's value instead
#endif
      return guess;
    }
    return nodes_[t].next;
  }

  index remember(std::size_t pos, index t) const {
    cursor_pos_ = pos;
    cursor_ = t;
    return t;
  }
  void forget_cursor() const { cursor_ = nil; }

  std::vector<node> nodes_;
  std::vector<index> free_;
  std::vector<T> tail_;  // pushed back, not yet in the tree
  index root_ = nil;
  treap::priorities priorities_;
  // The last position found, so that the next or previous one is a step away.
  mutable index cursor_ = nil;
  mutable std::size_t cursor_pos_ = 0;
};

}  // namespace rt
