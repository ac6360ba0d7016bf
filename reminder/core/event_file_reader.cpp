#include "reminder/core/event_file_reader.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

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

  bool byte(std::uint8_t& out) {
    std::int32_t v;
    if (!integer(v)) return false;
    out = static_cast<std::uint8_t>(v & 0xFF);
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
    // The digits below 2^53 and a power of ten up to 1e22 are exact doubles: their
    // quotient, rounded once, is the correctly rounded value, as the general reading
    // gives it (which drops the fraction's trailing zeros first: the quotient stays).
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (count <= 19 && n < (std::uint64_t{1} << 53) && fraction <= 22) {
      const double v = static_cast<double>(n) / powers[fraction];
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
    for (;;) {
      skip_above_cr();
      // Only a byte up to CR can end the line.
      if (p_ == end_ || *p_ == '\r' || *p_ == '\n') break;
      ++p_;
    }
    out = std::string_view(begin, static_cast<std::size_t>(p_ - begin));
    return line_end();
  }

 private:
  // Passes the bytes above CR, eight at a time where it can.
  void skip_above_cr() {
    if constexpr (std::endian::native == std::endian::little) {
      while (end_ - p_ >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p_, 8);
        // The high bit of each byte below 0x0E; a borrow can mark a byte above one that is
        // marked rightly, never the first.
        const std::uint64_t low = (word - 0x0E0E0E0E0E0E0E0Eu) & ~word & 0x8080808080808080u;
        if (low != 0) {
          p_ += std::countr_zero(low) / 8;
          return;
        }
        p_ += 8;
      }
    }
    while (p_<end_&& static_cast<unsigned char>(*p_)> '\r') ++p_;
  }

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

  // Eight digits from at as a number, when all eight are digits.
  static bool eight_digits(const char* at, std::uint64_t& out) {
    if constexpr (std::endian::native != std::endian::little) return false;
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    // Every byte 0x30..0x39: its high half is 3, and stays 3 after adding 6.
    if ((word & 0xF0F0F0F0F0F0F0F0u) != 0x3030303030303030u ||
        ((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) != 0x3030303030303030u) {
      return false;
    }
    // Pairs, then fours, then all eight, the first byte the highest digit.
    word -= 0x3030303030303030u;
    word = word * 10 + (word >> 8);
    word = (((word & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
            (((word >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
           32;
    out = word;
    return true;
  }
  // A token ends at a blank that is a space or the line's CR; any other byte after it
  // would have been read as part of the token, or as a line end of another kind.
  bool token_ends() const { return p_ < end_ && (*p_ == ' ' || *p_ == '\r'); }

  const char* p_;
  const char* end_;
};

}  // namespace

event_file_reader::event_file_reader(std::string_view bytes)
    : s_(bytes.substr(0, rt::find_byte(bytes, detail::end_of_file_byte))),
      after_end_(bytes.size() > s_.size() ? bytes.substr(s_.size() + 1) : std::string_view()) {}

bool event_file_reader::only_blanks_left() const {
  return detail::only_blanks(s_.substr(std::min(pos_, s_.size())));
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
  pos_ = detail::end_of_line(s_, pos_);
  std::string line(s_.substr(begin, std::min(pos_ - begin, max)));
  pos_ += line_end_at(s_, pos_);
  return line;
}

void event_file_reader::next_line() {
  pos_ = detail::end_of_line(s_, pos_);
  pos_ += line_end_at(s_, pos_);
}

namespace {

// A line of numbers as the writer writes it when each holds its usual value (without its
// line end).
template <class Line>
std::string_view usual_line() {
  static const std::string text = [] {
    block::record d;
    block::set_usual(d, Line{});
    std::string s(block::bound(d, Line{}), '\0');
    s.resize(static_cast<std::size_t>(block::write(s.data(), d, d.item_height, Line{}) - s.data()) -
             2);
    return s;
  }();
  return text;
}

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
    } else if constexpr (std::is_same_v<type, bool>) {
      std::uint8_t b;
      if (!w.byte(b)) return false;
      v = b != 0;
      return true;
    } else if constexpr (std::is_same_v<type, std::uint8_t>) {
      return w.byte(v);
    } else {
      return w.integer(v);
    }
  }

  template <class... Numbers>
  bool operator()(block::line<Numbers...> l) {
    // Most events have no warning, until date, put-off or monthly rule: their lines are
    // compared whole before they are read number by number.
    if constexpr (block::all_usual(block::line<Numbers...>{})) {
      if (w.exactly(usual_line<block::line<Numbers...>>())) {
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

  // Most of these lines are empty, and so are the strings they go to.
  static void put(std::string& to, std::string_view from) {
    if (!from.empty() || !to.empty()) to.assign(from);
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
    } else if constexpr (std::is_same_v<type, bool>) {
      v = r.read_byte() != 0;
    } else if constexpr (std::is_same_v<type, std::uint8_t>) {
      v = r.read_byte();
    } else {
      v = r.read_int();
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

bool event_file_reader::read_written_block_head(engine::t_event_data& d) {
  written_lines w(s_, pos_);
  if (!block::walk<block::head>(written_reading{w, s_, d})) return false;
  pos_ = w.pos(s_);
  ran_out_ = false;
  return true;
}

std::string_view event_file_reader::token() {
  while (pos_ < s_.size() && is_blank(s_[pos_])) ++pos_;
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
