#include "reminder/core/event_file_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/portable/strings.h"

namespace reminder {

using detail::is_blank;
using detail::line_end_at;

namespace {

// Whether a real token says more than the writer's decimals keep.
bool needs_rounding(std::string_view token, int decimals) {
  std::size_t point = std::string_view::npos;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] == 'e' || token[i] == 'E') return true;
    if (token[i] == '.' && point == std::string_view::npos) point = i;
  }
  return point != std::string_view::npos &&
         token.size() - point - 1 > static_cast<std::size_t>(decimals);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Eight digit values 0..9 in the bytes of a word, the first (the lowest byte) the highest,
// as a number: pairs, then fours, then all eight.
std::uint64_t eight_digit_values(std::uint64_t word) {
  word = word * 10 + (word >> 8);
  return (((word & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
          (((word >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
         32;
}

// Eight digits from at as a number, when all eight are digits.
bool eight_digits(const char* at, std::uint64_t& out) {
  if constexpr (std::endian::native != std::endian::little) return false;
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  // Every byte 0x30..0x39: its high half is 3, and stays 3 after adding 6.
  if ((word & 0xF0F0F0F0F0F0F0F0u) != 0x3030303030303030u ||
      ((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) != 0x3030303030303030u) {
    return false;
  }
  out = eight_digit_values(word - 0x3030303030303030u);
  return true;
}

#if FLT_EVAL_METHOD == 0
// The digits below 2^53 and a power of ten up to 1e22 are exact doubles: their quotient,
// rounded once, is the correctly rounded value, as the general reading gives it (which
// drops the fraction's trailing zeros first: the quotient stays).
constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t exact_below = std::uint64_t{1} << 53;
#endif

// A line's text into its string. Most of these lines are empty, and so are the strings they
// go to: an empty one is left alone. In line where it is called, for every line of a load.
[[gnu::always_inline]] inline void put(std::string& to, std::string_view from) {
  if (!from.empty() || !to.empty()) to.assign(from);
}

// A cursor over the lines of a block as the writer lays them out. Every reading gives up
// (returns false) at anything the token reading might read differently.
class written_lines {
 public:
  written_lines(std::string_view s, std::size_t pos)
      : p_(s.data() + pos), end_(s.data() + s.size()) {}

  std::size_t pos(std::string_view s) const { return static_cast<std::size_t>(p_ - s.data()); }
  bool at_end() const { return p_ == end_; }

  // An integer token of at most 9 characters: digits, a minus before them.
  bool integer(std::int32_t& out) {
    skip_spaces();
    const char* t = p_;
    const bool minus = p_ < end_ && *p_ == '-';
    if (minus) ++p_;
    const char* digits = p_;
    std::int32_t v = 0;
    // A tenth character, even a digit, leaves the token to the general reading.
    while (p_ < end_ && p_ - t < 9 && is_digit(*p_)) v = v * 10 + (*p_++ - '0');
    if (p_ == digits || !token_ends()) return false;
    out = minus ? -v : v;
    return true;
  }

  // A real token as rt::try_plain_decimal reads it: digits with a minus before them and
  // at most decimals digits after a point.
  bool real(double& out, int decimals) {
    skip_spaces();
    const char* t = p_;
    if (p_ < end_ && *p_ == '-') ++p_;
    const char* whole = p_;
    std::uint64_t n = 0;
    int count = 0;
    const auto take_digits = [&] {
      // Eight at a time while the integer has room for them (below 10^19).
      std::uint64_t eight;
      while (count <= 11 && end_ - p_ >= 8 && eight_digits(p_, eight)) {
        n = n * 100000000 + eight;
        count += 8;
        p_ += 8;
      }
      for (; p_ < end_ && is_digit(*p_); ++p_) {
        if (++count <= 19) n = n * 10 + static_cast<unsigned>(*p_ - '0');
      }
    };
    take_digits();
    if (p_ == whole) return false;
    long fraction = 0;
    if (p_ < end_ && *p_ == '.') {
      const char* point = ++p_;
      take_digits();
      fraction = p_ - point;
      if (fraction == 0 || fraction > decimals) return false;
    }
    if (!token_ends()) return false;
    const std::string_view token(t, static_cast<std::size_t>(p_ - t));
#if FLT_EVAL_METHOD == 0
    if (count <= 19 && n < exact_below && fraction <= 22) {
      const double v = static_cast<double>(n) / powers_of_ten[fraction];
      out = *t == '-' ? -v : v;
      return true;
    }
#endif
    return rt::try_plain_decimal(token, out, decimals);
  }

  // Nothing more on the line of numbers: its CR LF is passed.
  bool line_end() {
    if (end_ - p_ < 2 || p_[0] != '\r' || p_[1] != '\n') return false;
    p_ += 2;
    return true;
  }

  // The line is text, then CR LF: the line end is passed.
  bool exactly(std::string_view text) {
    const std::size_t length = text.size();
    if (static_cast<std::size_t>(end_ - p_) < length + 2 ||
        std::memcmp(p_, text.data(), length) != 0 || p_[length] != '\r' || p_[length + 1] != '\n') {
      return false;
    }
    p_ += length + 2;
    return true;
  }

  // A whole line, which must end in CR LF and hold no other line end; the line end is
  // passed.
  bool line(std::string_view& out) {
    const char* begin = p_;
    p_ = detail::next_line_end(p_, end_);
    out = std::string_view(begin, static_cast<std::size_t>(p_ - begin));
    return line_end();
  }

 private:
  void skip_spaces() {
    if constexpr (std::endian::native == std::endian::little) {
      // Eight bytes at a time: the writer pads its fields with runs of blanks.
      while (end_ - p_ >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p_, 8);
        const std::uint64_t others = word ^ 0x2020202020202020u;  // zero bytes for blanks
        if (others != 0) {
          p_ += std::countr_zero(others) / 8;
          return;
        }
        p_ += 8;
      }
    }
    while (p_ < end_ && *p_ == ' ') ++p_;
  }

  // A token ends at a blank that is a space or the line's CR; any other byte after it
  // would have been read as part of the token, or as a line end of another kind.
  bool token_ends() const { return p_ < end_ && (*p_ == ' ' || *p_ == '\r'); }

  const char* p_;
  const char* end_;
};

// Whether the N bytes at a and b are the same (N from 4 on): in words, the last one
// overlapping the one before, where a call of memcmp would cost more than the comparing.
template <std::size_t N>
bool same_bytes(const char* a, const char* b) {
  static_assert(N >= 4);
  using word = std::conditional_t<(N >= 8), std::uint64_t, std::uint32_t>;
  word x, y, differ = 0;
  for (std::size_t i = 0; i + sizeof(word) < N; i += sizeof(word)) {
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    differ |= x ^ y;
  }
  std::memcpy(&x, a + N - sizeof x, sizeof x);
  std::memcpy(&y, b + N - sizeof y, sizeof y);
  return (differ | (x ^ y)) == 0;
}

// Reads a block as the writer lays out nearly all blocks: each line of numbers is its
// fields' widths and CR LF, so each number is read from its known place. Every reading
// gives up (returns false) at anything else, even what another reading here would take.
struct usual_block {
  const char* begin;  // of the bytes
  const char* p;
  const char* end;
  engine::t_event_data& d;

  // [at, field_end): blanks, an optional minus and digits, nothing else. Inlined into each
  // field's reading, where its loops learn their field's usual length.
  [[gnu::always_inline]] static bool integer(const char* at, const char* field_end, bool& minus,
                                             std::uint64_t& out) {
    while (at != field_end && *at == ' ') ++at;
    minus = at != field_end && *at == '-';
    if (minus) ++at;
    if (at == field_end) return false;
    std::uint64_t v = 0;
    do {
      const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
      if (digit > 9) return false;
      v = v * 10 + digit;
    } while (++at != field_end);
    out = v;
    return true;
  }

  // The Length bytes before end as blanks and then digits (most dates and date-times: five
  // digits after a blank), read from the word of the eight bytes before end with no loop
  // over them; false at anything else (a minus among them too), which the loop then reads.
  template <int Length>
  [[gnu::always_inline]] static bool whole_digits(const char* end, std::uint64_t& out) {
    static_assert(Length >= 1 && Length <= 8);
    if constexpr (std::endian::native != std::endian::little) return false;
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    std::uint64_t word;
    std::memcpy(&word, end - 8, 8);
    // Digits become 0..9 and blanks 0x10; the bytes before the field count as blanks.
    constexpr std::uint64_t before =
        Length == 8 ? 0 : ~std::uint64_t{0} >> (8 * static_cast<unsigned>(Length));
    const std::uint64_t t = ((word ^ ('0' * ones)) & ~before) | ((0x10 * ones) & before);
    const std::uint64_t digits = ~((((t & ~highs) + 0x76 * ones) | t)) & highs;
    const std::uint64_t blank = t ^ (0x10 * ones);
    const std::uint64_t blanks = ~((((blank & ~highs) + 0x7F * ones) | blank)) & highs;
    // Every byte one or the other, the last a digit, the blanks all before the digits.
    const std::uint64_t leading = (blanks >> 7) * 0xFF;
    if ((digits | blanks) != highs || (digits >> 63) == 0 || (leading & (leading + 1)) != 0) {
      return false;
    }
    out = eight_digit_values(t & ~leading);
    return true;
  }

  // A real of the field [at, at + Width): blanks, an optional minus, digits, a point and
  // exactly Decimals digits; the value as written_lines::real gives it.
  template <int Width, int Decimals>
  [[gnu::always_inline]] bool real(const char* at, double& out) const {
#if FLT_EVAL_METHOD == 0
    static_assert(Width >= Decimals + 2 && Decimals <= 10);
    const char* const point = at + (Width - Decimals - 1);
    bool minus = false;
    std::uint64_t whole;
    if (*point != '.') return false;
    if (!(Width - Decimals - 1 >= 4 && point - 8 >= begin &&
          whole_digits<Width - Decimals - 1>(point, whole)) &&
        !integer(at, point, minus, whole)) {
      return false;
    }
    const char* decimals = point + 1;
    std::uint64_t fraction = 0;
    if constexpr (Decimals >= 8) {
      if (!eight_digits(decimals, fraction)) return false;
      decimals += 8;
    }
    for (int i = 0; i < Decimals % 8; ++i) {
      const unsigned digit = static_cast<unsigned char>(decimals[i]) - unsigned{'0'};
      if (digit > 9) return false;
      fraction = fraction * 10 + digit;
    }
    constexpr auto scale = static_cast<std::uint64_t>(powers_of_ten[Decimals]);
    // Below 2^53 (at most 17 digits, below 10^19, as the other reading needs).
    if (whole >= exact_below / scale) return false;
    const std::uint64_t n = whole * scale + fraction;
    if (n >= exact_below) return false;
    // A whole number (every date) is its quotient exactly, without the division's wait.
    const double v = fraction == 0 ? static_cast<double>(whole)
                                   : static_cast<double>(n) / powers_of_ten[Decimals];
    out = minus ? -v : v;
    return true;
#else
    (void)at, (void)out;
    return false;
#endif
  }

  // The number in the field at at, which ends at at + Number::width; at is then moved
  // there.
  template <class Number>
  bool number(const char*& field, bool& after_another) {
    const char* const at = field;
    field = at + Number::width;
    // A number that fills its field would run into the number before it.
    if (std::exchange(after_another, true) && *at != ' ') return false;
    auto& v = block::field<Number>(d);
    using type = std::remove_cvref_t<decltype(v)>;
    if constexpr (std::is_same_v<type, double>) {
      return real<Number::width, Number::decimals>(at, v);
    } else {
      static_assert(Number::width <= 9);  // within 32 bits
      bool minus;
      std::uint64_t magnitude;
      if (!integer(at, field, minus, magnitude)) return false;
      block::set_integer(v, static_cast<std::int32_t>(minus ? 0 - magnitude : magnitude));
      return true;
    }
  }

  template <class... Numbers>
  bool operator()(block::line<Numbers...> l) {
    const auto left = static_cast<std::size_t>(end - p);
    constexpr std::size_t width = (static_cast<std::size_t>(Numbers::width) + ...);
    // A line whose usual values are wider than its fields (no date) is compared whole;
    // any other is read number by number, usual values as well.
    if constexpr (block::all_usual(block::line<Numbers...>{})) {
      using usual = block::usual_text<block::line<Numbers...>>;
      if (left >= usual::size && same_bytes<usual::size>(p, usual::chars.data())) {
        block::set_usual(d, l);
        p += usual::size;
        return true;
      }
    }
    if (left < width + 2 || p[width] != '\r' || p[width + 1] != '\n') return false;
    const char* at = p;
    bool after_another = false;
    const bool ok = (number<Numbers>(at, after_another) && ...);
    p += width + 2;
    return ok;
  }

  // The end of the line that starts at p, when it is CR LF.
  const char* crlf_at() const {
    const char* at = detail::next_line_end(p, end);
    return end - at >= 2 && at[0] == '\r' && at[1] == '\n' ? at : nullptr;
  }

  // The text's lines up to the "~" alone: they stand joined by CR LF, as the text is kept.
  template <auto Member>
  bool operator()(block::text_lines<Member>) {
    const char* const begin = p;
    const char* text_end = p;
    while (end - p < 3 || p[0] != '~' || p[1] != '\r' || p[2] != '\n') {
      const char* at = crlf_at();
      if (!at) return false;
      text_end = at;
      p = at + 2;
    }
    put(d.*Member, std::string_view(begin, static_cast<std::size_t>(text_end - begin)));
    p += 3;
    return true;
  }

  template <auto Member, std::size_t Max>
  bool operator()(block::whole_line<Member, Max>) {
    // Most of these lines are empty: told by a test, not by a search whose result the
    // next line would wait for.
    if (end - p >= 2 && p[0] == '\r' && p[1] == '\n') {
      (d.*Member).clear();
      p += 2;
      return true;
    }
    const char* at = crlf_at();
    if (!at) return false;
    put(d.*Member, std::string_view(p, std::min(static_cast<std::size_t>(at - p), Max)));
    p = at + 2;
    return true;
  }
};
}  // namespace

namespace {

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Where the first byte 0x1A stands (or the size), and the lines "~" alone before it: one
// pass over the bytes, sixteen at a time where it can.
struct extent {
  std::size_t end;
  std::size_t text_ends;
};

extent find_extent(std::string_view s) {
  const char* const b = s.data();
  const std::size_t n = s.size();
  std::size_t tildes = 0;
  // Whether the "~" at k, before the first byte 0x1A, stands alone on its line: what
  // follows it is a line end or the end.
  const auto alone = [&](std::size_t k) {
    return k > 0 && is_line_end(b[k - 1]) &&
           (k + 1 == n || is_line_end(b[k + 1]) || b[k + 1] == detail::end_of_file_byte);
  };
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixty-four bytes at a time, one test for the lot: a tilde stands in one in four of them.
  const __m128i tilde = _mm_set1_epi8('~');
  const __m128i stop = _mm_set1_epi8(detail::end_of_file_byte);
  for (; n - i >= 64; i += 64) {
    __m128i x[4], tildes_at[4];
    __m128i any_stop = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
      x[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + 16 * k));
      tildes_at[k] = _mm_cmpeq_epi8(x[k], tilde);
      any_stop = _mm_or_si128(any_stop, _mm_cmpeq_epi8(x[k], stop));
    }
    const __m128i any = _mm_or_si128(_mm_or_si128(tildes_at[0], tildes_at[1]),
                                     _mm_or_si128(tildes_at[2], tildes_at[3]));
    if (_mm_movemask_epi8(_mm_or_si128(any, any_stop)) == 0) continue;
    if (_mm_movemask_epi8(any_stop) != 0) break;  // the bytes up to the stop, one by one
    std::uint64_t found = 0;
    for (int k = 0; k < 4; ++k) {
      found |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(tildes_at[k]))} << (16 * k);
    }
    for (; found != 0; found &= found - 1) {
      if (alone(i + static_cast<std::size_t>(std::countr_zero(found)))) ++tildes;
    }
  }
#endif
  for (; i < n && b[i] != detail::end_of_file_byte; ++i) {
    if (b[i] == '~' && alone(i)) ++tildes;
  }
  return {i, tildes};
}

// The fewest bytes of a block as the writer writes it: each number within its field, every
// string empty (the text's line, then the "~" line).
template <class... Numbers>
constexpr std::size_t least_bytes(block::line<Numbers...>) {
  return (static_cast<std::size_t>(Numbers::width) + ... + 0) + 2;
}
template <auto Member>
constexpr std::size_t least_bytes(block::text_lines<Member>) {
  return 5;
}
template <auto Member, std::size_t Max>
constexpr std::size_t least_bytes(block::whole_line<Member, Max>) {
  return 2;
}
template <class Lines>
constexpr std::size_t lines_least_bytes() {
  return std::apply([](auto... lines) { return (least_bytes(lines) + ... + 0); }, Lines{});
}
constexpr std::size_t least_block_bytes = lines_least_bytes<block::whole>();
// The fewest bytes of a block that read_usual_block reads: it also takes a text of no line
// at all, its "~" line alone.
constexpr std::size_t least_usual_block_bytes = least_block_bytes - 2;

}  // namespace

event_file_reader::event_file_reader(std::string_view bytes, reading how)
    : all_(bytes), s_(bytes), tokens_only_(how == reading::tokens_only) {
  // The token reading, the measure of the others, finds the end first, as it always has.
  if (tokens_only_) settle();
}

void event_file_reader::settle_at(std::size_t end) {
  s_ = all_.substr(0, end);
  after_end_ = end < all_.size() ? all_.substr(end + 1) : std::string_view();
  settled_ = true;
}

void event_file_reader::settle() {
  if (settled_) return;
  const std::size_t from = std::min(pos_, all_.size());
  const std::size_t stop = rt::find_byte(all_.substr(from), detail::end_of_file_byte);
  settle_at(stop == std::string_view::npos ? all_.size() : from + stop);
}

std::size_t event_file_reader::pass_line() {
  // The line stops at a byte 0x1A, where the reading then stands: no line end follows it
  // there, and whatever reads on finds the end at it.
  const char* const begin = s_.data();
  const char* const end = begin + s_.size();
  pos_ = static_cast<std::size_t>(detail::next_line_end(begin + std::min(pos_, s_.size()), end) -
                                  begin);
  const std::size_t text_end = pos_;
  pos_ += line_end_at(s_, pos_);
  return text_end;
}

bool event_file_reader::at_end() {
  // The reading stands before the end unless a byte 0x1A stands where it is: no reading
  // passes one.
  if (!settled_ && pos_ < all_.size() && all_[pos_] != detail::end_of_file_byte) return false;
  settle();
  return pos_ >= s_.size();
}

std::string_view event_file_reader::bytes() {
  settle();
  return s_;
}

std::string_view event_file_reader::after_end() {
  settle();
  return after_end_;
}

std::size_t event_file_reader::text_ends_bound() {
  if (!text_ends_) {
    const extent e = find_extent(all_);
    if (!settled_) settle_at(e.end);
    text_ends_ = e.text_ends;
  }
  return *text_ends_;
}

std::size_t event_file_reader::usual_blocks_bound() const {
  return all_.size() / least_usual_block_bytes + 1;
}

bool event_file_reader::only_blanks_left() {
  if (settled_) return detail::only_blanks(s_.substr(std::min(pos_, s_.size())));
  // Up to the first byte that is not blank, unless a byte 0x1A comes first: the bytes end
  // there (none stands before the reading, which passes none), and all left were blank.
  std::size_t i = pos_;
  for (; i < all_.size() && all_[i] != detail::end_of_file_byte; ++i) {
    if (!is_blank(all_[i])) return false;
  }
  settle_at(i);
  return true;
}

std::int32_t event_file_reader::read_int() {
  const std::string_view t = token();
  // Most tokens are a few digits, as the writer writes them.
  if (!t.empty() && t.size() <= 9) {
    const bool minus = t[0] == '-';
    std::int32_t value = 0;
    std::size_t i = minus ? 1 : 0;
    while (i < t.size() && is_digit(t[i])) value = value * 10 + (t[i++] - '0');
    if (i == t.size() && i > (minus ? 1u : 0u)) return minus ? -value : value;
  }
  std::int32_t v;
  if (rt::try_str_to_int(t, v)) return v;
  return rt::leading_int(t);
}

double event_file_reader::read_real(int decimals) {
  const std::string_view t = token();
  double v;
  if (rt::try_plain_decimal(t, v, decimals)) return v;
  if (t.empty() || !rt::try_str_to_float(t, v)) return 0;
  if (needs_rounding(t, decimals) && std::isfinite(v) && std::fabs(v) < 1e15) {
    rt::try_str_to_float(rt::float_to_fixed(v == 0 ? 0 : v, 0, decimals), v);
  }
  return v;
}

std::string event_file_reader::read_line(std::size_t max) {
  const std::size_t begin = pos_;
  const std::size_t end = pass_line();
  return std::string(s_.substr(begin, std::min(end - begin, max)));
}

void event_file_reader::next_line() { pass_line(); }

namespace {

// Reads the lines of the writer's own layout, each kind of line its own way; false at
// anything the token reading might read differently.
struct written_reading {
  written_lines& w;
  std::string_view s;
  engine::t_event_data& d;

  template <class Number>
  bool number() {
    auto& v = block::field<Number>(d);
    using type = std::remove_cvref_t<decltype(v)>;
    if constexpr (std::is_same_v<type, double>) {
      return w.real(v, Number::decimals);
    } else {
      std::int32_t i;
      if (!w.integer(i)) return false;
      block::set_integer(v, i);
      return true;
    }
  }

  template <class... Numbers>
  bool operator()(block::line<Numbers...> l) {
    // Most events have no warning, until date, put-off or monthly rule: their lines are
    // compared whole before they are read number by number.
    if constexpr (block::all_usual(block::line<Numbers...>{})) {
      using usual = block::usual_text<block::line<Numbers...>>;
      if (w.exactly(std::string_view(usual::chars.data(), usual::size - 2))) {  // without CR LF
        block::set_usual(d, l);
        return true;
      }
    }
    return (number<Numbers>() && ...) && w.line_end();
  }

  // The text's lines up to the "~" alone: they stand joined by CR LF, as the text is kept.
  template <auto Member>
  bool operator()(block::text_lines<Member>) {
    const std::size_t text_begin = w.pos(s);
    std::size_t text_end = text_begin;
    bool first = true;
    std::string_view line;
    for (;;) {
      if (w.at_end()) return false;
      const std::size_t at = w.pos(s);
      if (!w.line(line)) return false;
      if (line == "~") break;
      text_end = at + line.size();
      first = false;
    }
    put(d.*Member, first ? std::string_view() : s.substr(text_begin, text_end - text_begin));
    return true;
  }

  template <auto Member, std::size_t Max>
  bool operator()(block::whole_line<Member, Max>) {
    std::string_view line;
    if (!w.line(line)) return false;
    put(d.*Member, line.substr(0, Max));
    return true;
  }
};

// Reads the lines with the token rules.
struct token_reading {
  event_file_reader& r;
  engine::t_event_data& d;
  bool text_ended = true;

  template <class Number>
  void number() {
    auto& v = block::field<Number>(d);
    using type = std::remove_cvref_t<decltype(v)>;
    if constexpr (std::is_same_v<type, double>) {
      v = r.read_real(Number::decimals);
    } else {
      block::set_integer(v, r.read_int());
    }
  }

  template <class... Numbers>
  bool operator()(block::line<Numbers...>) {
    (number<Numbers>(), ...);
    r.next_line();
    return true;
  }

  template <auto Member>
  bool operator()(block::text_lines<Member>) {
    std::string& text = d.*Member;
    text.clear();
    bool first = true;
    text_ended = false;
    while (!r.at_end()) {
      std::string line = r.read_line();
      if (line.size() == 1 && line[0] == '~') {
        text_ended = true;
        break;
      }
      if (first) {
        text = std::move(line);
      } else {
        text += detail::crlf;
        text += line;
      }
      first = false;
    }
    // What matters from here on is whether the numbers after the text run out.
    r.clear_ran_out();
    return true;
  }

  template <auto Member, std::size_t Max>
  bool operator()(block::whole_line<Member, Max>) {
    d.*Member = r.read_line(Max);
    return true;
  }
};

}  // namespace

bool event_file_reader::read_usual_block(engine::t_event_data& d) {
  if (tokens_only_) return false;
  const char* const begin = s_.data() + std::min(pos_, s_.size());
  usual_block b{s_.data(), begin, s_.data() + s_.size(), d};
  // In its two parts, as the writer writes them: one walk over the whole block is inlined
  // less well.
  if (!block::walk<block::head>(b) || !block::walk<block::tail>(b)) return false;
  // Its lines hold no byte 0x1A: it ends their numbers, and its line ends their strings.
  pos_ = static_cast<std::size_t>(b.p - s_.data());
  ran_out_ = false;
  return true;
}

bool event_file_reader::read_written_block_head(engine::t_event_data& d) {
  if (tokens_only_) return false;
  // Its lines hold no byte 0x1A either: their numbers need digits, and a line ends there.
  written_lines w(s_, pos_);
  if (!block::walk<block::head>(written_reading{w, s_, d})) return false;
  pos_ = w.pos(s_);
  ran_out_ = false;
  return true;
}

std::string_view event_file_reader::token() {
  // A byte 0x1A is blank to a token: the first one the reading meets ends the bytes.
  while (pos_ < s_.size() && is_blank(s_[pos_])) {
    if (!settled_ && s_[pos_] == detail::end_of_file_byte) {
      settle_at(pos_);
      break;
    }
    ++pos_;
  }
  const std::size_t begin = pos_;
  while (pos_ < s_.size() && !is_blank(s_[pos_])) ++pos_;
  if (begin == pos_) ran_out_ = true;
  return s_.substr(begin, pos_ - begin);
}

bool read_block_head(event_file_reader& r, engine::t_event_data& d) {
  if (r.read_written_block_head(d)) return true;
  token_reading reading{r, d};
  block::walk<block::head>(reading);
  return reading.text_ended;
}

void read_block_tail(event_file_reader& r, engine::t_event_data& d) {
  block::walk<block::tail>(token_reading{r, d});
}

}  // namespace reminder
