// How the free-text parsers read a text_scan (engine/free_text.h): the node at each
// position, found when first asked for and kept for the parsers after, and each parser's
// components read off the nodes through its own table of what a node means to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/free_text.h"
#include "engine/word_tables.h"

namespace engine {

// The scan's text and nodes, held where a parser's loop keeps them.
class text_scan::reader {
 public:
  // The nodes of a position where a run of digits begins, and of the zero character that
  // ends the text (or its first zero character).
  static constexpr std::uint16_t digits = detail::digits_node;
  static constexpr std::uint16_t end = detail::end_node;

  // The scan's first reader: no node is found yet.
  bool first() const { return first_; }
  // The trie node of the words that begin at pos (0: none), digits or end, for a reader
  // after the first: kept by the first, or found now and kept for those after. pos is at
  // most the position of end.
  std::uint16_t node(std::size_t pos) const {
    const std::uint16_t known = nodes_[pos];
    return known != unknown ? known : (nodes_[pos] = find(pos));
  }
  // The slot of the character at pos, at most the position of end.
  std::uint8_t slot(std::size_t pos) const { return detail::slots.of[bytes_[pos]]; }
  // For the first reader: the node of the first position from pos on where something
  // begins, or of the end, found and kept, and pos left there; the positions passed over
  // are kept as 0. slot is the slot of the character at pos and is left that of the
  // character after the position returned: the pair of one position looks up the first
  // character of the next, so that a run of characters that begin nothing (most of a
  // text) costs one look each.
  std::uint16_t first_node(std::size_t& pos, std::uint8_t& slot) const {
    std::size_t p = pos;
    std::uint8_t at = slot;
    std::uint16_t node;
    for (;; ++p) {
      if (at == detail::end_slot) {
        node = end;
        break;
      }
      const std::uint8_t next = detail::slots.of[bytes_[p + 1]];
      node = detail::scan_pairs.node[at][next];
      at = next;
      if (node != 0) break;
      nodes_[p] = 0;
    }
    if (node < end) node = walk(node, p + 2);
    nodes_[p] = node;
    pos = p;
    slot = at;
    return node;
  }
  // The number that the run of digits at pos tells (0 for more than max_digits of them),
  // and in run their count.
  std::int32_t digits_at(std::size_t pos, std::size_t max_digits, std::size_t& run) const {
    // Unsigned, so that a run too long to read may wrap round; its value is not kept.
    std::uint32_t value = 0;
    std::size_t end = pos;
    for (; bytes_[end] >= '0' && bytes_[end] <= '9'; ++end)
      value = value * 10 + (bytes_[end] - '0');
    run = end - pos;
    return run > max_digits ? 0 : static_cast<std::int32_t>(value);
  }

 private:
  friend class text_scan;
  reader(const unsigned char* bytes, std::uint16_t* nodes, bool first)
      : bytes_(bytes), nodes_(nodes), first_(first) {}

  std::uint16_t find(std::size_t pos) const {
    if (bytes_[pos] == 0) return end;
    // The first two characters tell most positions apart (a digit: the run of digits it
    // begins); a word that begins with them is walked on to its deepest node.
    const std::uint16_t node =
        detail::scan_pairs.node[detail::slots.of[bytes_[pos]]][detail::slots.of[bytes_[pos + 1]]];
    if (static_cast<std::uint16_t>(node - 1) >= digits - 1) return node;  // none, or digits
    return walk(node, pos + 2);
  }

  // The deepest node on from node, the characters from pos on: the zero after the text
  // ends a walk too.
  std::uint16_t walk(std::uint16_t node, std::size_t pos) const {
    for (;; ++pos) {
      const std::uint16_t next = detail::children.of[node][detail::slots.of[bytes_[pos]]];
      if (next == 0) return node;
      node = next;
    }
  }

  const unsigned char* bytes_;  // the text, with the zero that ends it
  std::uint16_t* nodes_;
  bool first_;
};

// A reader of the positions in order, each once at most.
inline text_scan::reader text_scan::read() const {
  const bool first = !read_;
  read_ = true;
  return {reinterpret_cast<const unsigned char*>(whole_.data()), nodes_, first};
}

namespace detail {

// What a trie node means to one parser: the component that its word gives and the word's
// length (0: the node's words mean nothing to that parser).
template <class Component>
struct node_word {
  Component component;
  std::uint8_t length = 0;
};

// A parser's table of what each trie node means to it, made at compile time.
template <class Component>
struct node_words {
  node_word<Component> of[trie_capacity()];
};

// The table of each node's word_of(matches, length): the component that the parser reads
// from the rows a node's words match, the length of the word read left 0 for none.
template <class Component, class WordOf>
constexpr node_words<Component> make_node_words(WordOf word_of) {
  node_words<Component> t{};
  for (std::size_t n = 0; n < trie.size; ++n) {
    std::size_t length = 0;
    t.of[n].component = word_of(trie.nodes[n].matches, length);
    t.of[n].length = static_cast<std::uint8_t>(length);
  }
  return t;
}

// The component of a run of digits but for its value, too long or not.
template <class Component, bool TooLong>
inline constexpr Component digits_pattern = [] {
  Component c;
  c.number = c.digits = true;
  c.too_long = TooLong;
  c.value = 0;
  return c;
}();

// The kind of a run of count digits: too long past Component::max_digits.
template <class Component>
const Component& digits_kind(std::size_t count) {
  return count > Component::max_digits ? digits_pattern<Component, true>
                                       : digits_pattern<Component, false>;
}

// Reads one component from the front of text, which loses what was read: a run of decimal
// digits (value 0 past Component::max_digits), else the parser's entry in words for the
// node of the words that begin there. Nothing (value -1, and nothing is read) when the text
// is empty or its words mean nothing to the parser.
template <class Component>
Component read_component(std::string_view& text, const node_words<Component>& words) {
  if (text.empty()) return Component();
  if (text[0] >= '0' && text[0] <= '9') {
    Component c;
    const std::size_t length = text.size();
    c.value = take_digits(c.digits, text, static_cast<int>(Component::max_digits));
    c.too_long = length - text.size() > Component::max_digits;
    c.number = true;
    return c;
  }
  const node_word<Component>& w = words.of[word_node(text)];
  text.remove_prefix(w.length);
  return w.component;
}

// Declared inline, as scan_components is: GCC inlines a template that is called once only
// when its instantiation is local to the file, and a call here would cost a tenth of a
// parse.
template <bool First, class Component, class List>
inline void read_components(const text_scan::reader& s, const node_words<Component>& words,
                            List& list) {
  // The first reader's slot of the character at p.
  std::uint8_t slot = First ? s.slot(0) : 0;
  for (std::size_t p = 0;;) {
    const std::uint16_t node = First ? s.first_node(p, slot) : s.node(p);
    if (node >= text_scan::reader::end) {
      if (node == text_scan::reader::end) return;
      std::size_t run;
      const std::int32_t value = s.digits_at(p, Component::max_digits, run);
      list.push_back(digits_kind<Component>(run), value);
      p += run;
    } else if (const auto& w = words.of[node]; w.length == 0) {
      ++p;  // whose character's slot first_node left in slot
      continue;
    } else {
      list.push_back(w.component);
      p += w.length;
    }
    if (First) slot = s.slot(p);
  }
}

}  // namespace detail

// Reads a scanned text's components for one parser, in order, as its builder would read
// them from the front of the text: a run of digits gives a component of the kind
// detail::digits_kind(its length) with its value (0 past Component::max_digits), a word
// the parser's entry for its node in words (the component and the length of its word, 0
// when the word means nothing to this parser); where nothing begins, and where a word
// means nothing, one character is passed over.
template <class Component, class List>
inline void scan_components(const text_scan& scan, const detail::node_words<Component>& words,
                            List& list) {
  const text_scan::reader s = scan.read();
  if (s.first()) {
    detail::read_components<true, Component>(s, words, list);
  } else {
    detail::read_components<false, Component>(s, words, list);
  }
}

}  // namespace engine
