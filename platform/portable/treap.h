// What treaps have in common whatever they are ordered by: a treap is a binary tree in the
// order of its elements that is also a heap of random priorities, so that its depth is
// O(log n) expected whatever the order of the changes. For trees whose nodes live in one
// vector, node 0 standing for none, and whose nodes each keep a summary of their subtree
// (how many nodes it has, the latest end of its periods): a node type has the members left, right
// and priority, and a static pull(nodes, t) that makes t's summary again from its own and its
// children's, which these operations call on each node whose children they change, children first.
// A split follows the tree's own order (by position, by period) and stays with each tree.
#pragma once

#include <cstdint>
#include <vector>

namespace rt::treap {

using index = std::uint32_t;
inline constexpr index nil = 0;

// The priorities of new nodes: xorshift32, so that they do not follow the elements' order.
class priorities {
 public:
  std::uint32_t next() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_;
  }

 private:
  std::uint32_t seed_ = 2463534242u;
};

// A node for a new element: the last one given back to free, else a new one at the end of
// nodes. Its members are left as they were.
template <class Node>
inline index take_node(std::vector<Node>& nodes, std::vector<index>& free) {
  if (free.empty()) {
    nodes.emplace_back();
    return static_cast<index>(nodes.size() - 1);
  }
  const index n = free.back();
  free.pop_back();
  return n;
}

// The tree of a's elements followed by b's.
template <class Node>
inline index merge(std::vector<Node>& nodes, index a, index b) {
  if (a == nil) return b;
  if (b == nil) return a;
  if (nodes[a].priority > nodes[b].priority) {
    nodes[a].right = merge(nodes, nodes[a].right, b);
    Node::pull(nodes, a);
    return a;
  }
  nodes[b].left = merge(nodes, a, nodes[b].left);
  Node::pull(nodes, b);
  return b;
}

// Builds the tree of nodes given one at a time in their order, in O(n) in all: each goes
// in along the right spine of the tree so far, below the last node of a higher priority.
template <class Node>
class builder {
 public:
  explicit builder(std::vector<Node>& nodes) : nodes_(nodes) {}

  // n, alone, after the nodes added before it.
  void add(index n) {
    index popped = nil;
    while (!spine_.empty() && nodes_[spine_.back()].priority < nodes_[n].priority) {
      popped = spine_.back();
      spine_.pop_back();
      Node::pull(nodes_, popped);  // off the spine its subtree is complete
    }
    nodes_[n].left = popped;
    if (!spine_.empty()) nodes_[spine_.back()].right = n;
    spine_.push_back(n);
  }

  // The root of the tree of every node added.
  index root() {
    for (auto it = spine_.rbegin(); it != spine_.rend(); ++it) Node::pull(nodes_, *it);
    return spine_.empty() ? nil : spine_.front();
  }

 private:
  std::vector<Node>& nodes_;
  std::vector<index> spine_;  // the right spine of the tree built so far
};

}  // namespace rt::treap
