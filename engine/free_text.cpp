#include "engine/free_text.h"

#include <cstring>

#include "engine/free_text_reader.h"
#include "engine/word_tables.h"

namespace engine {

static_assert(detail::trie_capacity() < detail::end_node, "node numbers and the marks apart");

text_scan::text_scan(const std::string& text) : whole_(text), nodes_(inline_nodes_) {
  // A node for each position up to the zero after the text.
  if (text.size() <= inline_size) {
    // All of it at once: a fill of a known size is a few stores.
    std::memset(inline_nodes_, 0xFF, sizeof inline_nodes_);
    return;
  }
  long_nodes_ = std::make_unique<std::uint16_t[]>(text.size() + 1);
  nodes_ = long_nodes_.get();
  std::memset(nodes_, 0xFF, (text.size() + 1) * sizeof *nodes_);
}

}  // namespace engine
