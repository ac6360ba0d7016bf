// Reading the bytes of an event file the way its readers always have: numbers as tokens
// that skip the blanks and line ends before them, strings as whole lines. The event file
// and the conversions of older layouts share it.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/event.h"
#include "reminder/core/event_block.h"

namespace reminder {

namespace detail {

constexpr const char* crlf = "\r\n";
constexpr char end_of_file_byte = 0x1A;

inline bool is_blank(char c) { return static_cast<unsigned char>(c) <= 32; }

inline bool only_blanks(std::string_view s) {
  for (char c : s) {
    if (!is_blank(c)) return false;
  }
  return true;
}

// The length of the line end at pos: 2 for CR LF, 1 for a CR or an LF alone, else 0.
inline std::size_t line_end_at(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  if (s[pos] == '\n') return 1;
  if (s[pos] != '\r') return 0;
  return pos + 1 < s.size() && s[pos + 1] == '\n' ? 2 : 1;
}

// Where the first CR, LF or byte 0x1A of [p, end) stands, or end: where a line ends for
// the readers (the byte 0x1A ends the bytes for every reading), and what the writer
// writes as blanks within a line.
inline const char* next_line_end(const char* p, const char* end) {
#if defined(__SSE2__)
  // Sixteen bytes at a time: a text runs on for tens of bytes.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i stop = _mm_set1_epi8(end_of_file_byte);
  while (end - p >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf)), _mm_cmpeq_epi8(x, stop))));
    if (ends != 0) return p + std::countr_zero(ends);
    p += 16;
  }
#endif
  while (p < end && *p != '\r' && *p != '\n' && *p != end_of_file_byte) ++p;
  return p;
}

}  // namespace detail

class event_file_reader {
 public:
  // How blocks are read: the layout the writer writes in one pass where it holds (falling
  // back to the tokens elsewhere), or by tokens alone, the measure of the faster readings.
  enum class reading { fastest, tokens_only };

  // The bytes up to the first byte 0x1A, which ends the file for its readers. Where that
  // byte stands is found when something first needs it: a file of the writer's own
  // blocks, read by read_usual_block, which never takes the byte, needs it only at its
  // end, and so needs no pass over the bytes of its own.
  explicit event_file_reader(std::string_view bytes, reading how = reading::fastest);

  bool at_end();
  // The bytes read (up to the first byte 0x1A) and where the reading stands in them.
  std::string_view bytes();
  std::size_t position() const { return pos_; }

  // Nothing but blanks, control characters and line ends is left.
  bool only_blanks_left();
  // What follows a byte 0x1A, which the reading never reaches.
  std::string_view after_end();
  // At least the lines "~" alone before the end, which end the texts (one a block in a file
  // this program wrote), and no more than the tildes there: the events the bytes can hold.
  // Counted in a pass over the bytes at the first call.
  std::size_t text_ends_bound();
  // The most blocks read_usual_block can read in the bytes, from their size alone: each
  // takes at least its lines' fields and line ends.
  std::size_t usual_blocks_bound() const;

  // A bad token gives the value of its leading digits, or 0.
  std::int32_t read_int();
  std::uint8_t read_byte() { return static_cast<std::uint8_t>(read_int() & 0xFF); }
  // A real as the writer's decimals keep it, so that writing it back and reading it
  // again gives the same value. A bad token gives 0.
  double read_real(int decimals = real_decimals);

  // The rest of the line, up to its end (at most max characters of it); the line end is
  // passed.
  std::string read_line(std::size_t max = std::string::npos);
  // Passes the rest of the line and its end.
  void next_line();

  // Lines 1 to 17 of a block exactly as this program writes them (CR LF line ends, the
  // numbers as plain digits apart by blanks, each line holding just its own numbers), read
  // in one pass into d; the reading then stands after them. False, with the reading
  // where it was, at anything else: the token reading is then needed.
  bool read_written_block_head(engine::t_event_data& d);
  // A whole block (lines 1 to 18) as this program writes nearly all of them: besides the
  // above, every number within its field's width and the decimals the writer keeps, every
  // line end CR LF. Read in one pass into d, each number from its known place; the reading
  // then stands after the block. False, with the reading where it was, at anything else.
  bool read_usual_block(engine::t_event_data& d);

  // A number was wanted after the last byte.
  bool ran_out() const { return ran_out_; }
  void clear_ran_out() { ran_out_ = false; }

 private:
  std::string_view token();

  // The end of the bytes at the first byte 0x1A at or after pos_ (no reading passes one),
  // or at end (where that byte stands, or the size).
  void settle();
  void settle_at(std::size_t end);
  // Passes the rest of the line and its end (a byte 0x1A ends it, and is not passed);
  // where its text ends.
  std::size_t pass_line();

  std::string_view all_;  // every byte, 0x1A and what follows it too
  std::string_view s_;    // the bytes up to the first byte 0x1A once it is found; all_ before
  std::string_view after_end_;
  bool settled_ = false;                  // s_ and after_end_ are known
  std::optional<std::size_t> text_ends_;  // once counted
  bool tokens_only_ = false;
  std::size_t pos_ = 0;
  bool ran_out_ = false;
};

// Lines 1 to 17 of an event block, from the item height to the sound count and spacing,
// into d (the fields it reads; the others are left). False when the text was not ended by
// its "~" line before the end of the bytes. ran_out() then tells whether the numbers after
// the text ran past the end.
bool read_block_head(event_file_reader& r, engine::t_event_data& d);
// Line 18, the exceptions, which ends a block of the current layout.
void read_block_tail(event_file_reader& r, engine::t_event_data& d);

}  // namespace reminder
