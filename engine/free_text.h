// What the three free-text parsers share: the status of a parse, and a text scanned once
// for all of them. The scan finds, at a position of the text, the trie node of the words of
// the tables that begin there, or the start of a run of digits, and keeps it; each parser
// reads its components from its own table of what each node means to it, so that a text
// tried as a date, then as a time, then as a period is matched against the tables only
// once at each position that any of them reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The status that date_text_to_date and period_text_to_count give, by the numbers callers
// have always had for it.
enum class parse_status : std::int32_t {
  recognised = 0,
  empty_or_none = 1,  // the text is empty or exactly "none" (same letter case)
  not_recognised = 2,
  monthly_special = 3,  // dates only: the nth or last weekday, or the last day, of a month
};

class text_scan {
 public:
  // The text up to its first zero character, as a zero-terminated buffer holds it; the
  // scan refers to the text (and reads the zero that ends it) and must not outlive it.
  explicit text_scan(const std::string& text);
  text_scan(const text_scan&) = delete;
  text_scan& operator=(const text_scan&) = delete;

  // The text as given, of which the scan reads the part before its first zero character.
  std::string_view whole() const { return whole_; }

  // What a parser reads the scan through (engine/free_text_reader.h).
  class reader;
  reader read() const;

 private:
  static constexpr std::size_t inline_size = 64;
  // All bits set, as a fill of 0xFF bytes leaves it: the node of a position not read yet.
  static constexpr std::uint16_t unknown = 0xFFFF;

  std::string_view whole_;
  std::uint16_t* nodes_;
  mutable bool read_ = false;
  std::uint16_t inline_nodes_[inline_size + 1];  // and the end
  std::unique_ptr<std::uint16_t[]> long_nodes_;  // for a longer text
};

}  // namespace engine
