#include "platform/portable/strings.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

namespace rt {

std::string vformat(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  return out;
}

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = vformat(fmt, args);
  va_end(args);
  return s;
}

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t skip_blanks(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

}  // namespace

bool try_str_to_int(std::string_view s, std::int32_t& out) {
  std::size_t i = skip_blanks(s);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  std::uint64_t value = 0;
  if (i < s.size() && s[i] == '$') {
    ++i;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
      const int d = hex_digit(s[i]);
      if (d < 0) return false;
      value = value * 16 + static_cast<unsigned>(d);
      if (value > 0xFFFFFFFFu) return false;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    if (negative) bits = 0u - bits;
    out = static_cast<std::int32_t>(bits);
    return true;
  }
  if (i == s.size()) return false;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + static_cast<unsigned>(s[i] - '0');
    if (value > 0x80000000u) return false;
  }
  if (!negative && value > 0x7FFFFFFFu) return false;
  out = negative ? static_cast<std::int32_t>(0 - static_cast<std::int64_t>(value))
                 : static_cast<std::int32_t>(value);
  return true;
}

std::int32_t str_to_int(std::string_view s) {
  std::int32_t v;
  if (!try_str_to_int(s, v)) {
    throw convert_error("'" + std::string(s) + "' is not a valid integer value");
  }
  return v;
}

std::int32_t str_to_int_def(std::string_view s, std::int32_t def) {
  std::int32_t v;
  return try_str_to_int(s, v) ? v : def;
}

std::int32_t leading_int(std::string_view s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  std::int64_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10 + (s[i] - '0');
    if (value > 0x80000000LL) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(value);
}

bool try_str_to_float(std::string_view s, double& out) {
  std::size_t i = skip_blanks(s);
  if (i < s.size() && s[i] == '+') {
    ++i;
    if (i < s.size() && s[i] == '-') return false;
  }
  // Only digits, a point, a sign and an exponent: no "inf", "nan" or hexadecimal.
  for (std::size_t j = i; j < s.size(); ++j) {
    const char c = s[j];
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return false;
    }
  }
  const char* first = s.data() + i;
  const char* last = s.data() + s.size();
  double v;
  const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (ec != std::errc() || end != last || first == last) return false;
  out = v;
  return true;
}

bool try_plain_decimal(std::string_view s, double& out, int max_decimals) {
  // One pass: the digits as an integer while they stay exact (at most 15 significant
  // ones; trailing zeros of the fraction change nothing and are left out), and the point.
  const bool minus = !s.empty() && s[0] == '-';
  std::size_t i = minus ? 1 : 0;
  std::uint64_t digits = 0;
  int significant = 0, decimals = 0, zeros = 0;
  bool exact = true;
  const auto take = [&](char c, bool fraction) {
    digits = digits * 10 + static_cast<unsigned>(c - '0');
    if (digits != 0 && ++significant > 15) exact = false;
    if (fraction) ++decimals;
  };
  const std::size_t whole_begin = i;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    if (exact) take(s[i], false);
  }
  if (i == whole_begin) return false;
  if (i < s.size()) {
    if (s[i] != '.') return false;
    const std::size_t point = ++i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      if (s[i] == '0') {
        ++zeros;
        continue;
      }
      for (; zeros > 0 && exact; --zeros) take('0', true);
      if (exact) take(s[i], true);
    }
    if (i != s.size() || i == point) return false;
    if (static_cast<int>(i - point) > max_decimals) return false;
  }
#if FLT_EVAL_METHOD == 0
  // With at most 15 significant digits the digits and the power of ten are both exact
  // doubles, and their quotient, rounded once, is the correctly rounded value. (Where
  // arithmetic runs in a wider precision it would be rounded twice: there the general
  // reading serves.)
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (exact && decimals <= 22) {
    const double v = static_cast<double>(digits) / powers[decimals];
    out = minus ? -v : v;
    return true;
  }
#endif
  double v;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

std::string int_to_str(std::int64_t value) { return std::to_string(value); }

namespace {

// Appends text right-aligned in width characters.
void append_aligned(std::string& out, const char* first, const char* last, int width) {
  const auto n = static_cast<int>(last - first);
  if (n < width) out.append(static_cast<std::size_t>(width - n), ' ');
  out.append(first, last);
}

}  // namespace

namespace {

// Digits of a value that fits in 32 bits are found with 32-bit divisions, which a 32-bit
// target does in one instruction and 64-bit ones in a library call.
char* int_chars(char* first, char* last, std::int64_t value) {
  if (value >= INT32_MIN && value <= INT32_MAX)
    return std::to_chars(first, last, static_cast<std::int32_t>(value)).ptr;
  return std::to_chars(first, last, value).ptr;
}

}  // namespace

void append_int(std::string& out, std::int64_t value, int width) {
  char buf[24];
  char* const end = int_chars(buf, buf + sizeof buf, value);
  append_aligned(out, buf, end, width);
}

std::string int_to_str(std::int64_t value, int width) {
  std::string s;
  append_int(s, value, width);
  return s;
}

namespace {

// The fixed-point digits of value, rounded to nearest with ties to even as to_chars
// rounds them, when value's fraction is a whole number of 2^-60 (every date-time and
// time of day from a few minutes after midnight on) and its whole part fits in 53 bits:
// then the digits come exactly out of 64-bit integers, much faster than to_chars finds
// them on a 32-bit target. Returns the end of the digits, or nullptr for other values.
char* exact_fixed(char* buf, double value, int decimals) {
  constexpr double whole_max = 9007199254740992.0;  // 2^53
  constexpr int fraction_bits = 60;
  constexpr double fraction_scale = 1152921504606846976.0;  // 2^60
  if (!(value > -whole_max && value < whole_max) || decimals > 40) return nullptr;
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  // Below 2^53 the conversions are exact: the whole part and the fraction need no call of
  // the C library's floor or ldexp.
  const auto whole_bits = static_cast<std::uint64_t>(magnitude);
  const double scaled = (magnitude - static_cast<double>(whole_bits)) * fraction_scale;
  const auto fraction_whole = static_cast<std::uint64_t>(scaled);
  if (static_cast<double>(fraction_whole) != scaled) return nullptr;
  std::uint64_t integer = whole_bits;
  std::uint64_t fraction = fraction_whole;
  constexpr std::uint64_t one = std::uint64_t{1} << fraction_bits;
  const std::uint64_t half = one / 2;
  char digits[48];
#ifdef __SIZEOF_INT128__
  if (decimals <= 19) {
    // All the decimals at once: fraction * 10^decimals / 2^60 and what is left of it, in
    // one multiplication where the target has 128-bit products.
    __extension__ using u128 = unsigned __int128;
    static constexpr std::uint64_t powers[] = {1ull,
                                               10ull,
                                               100ull,
                                               1000ull,
                                               10000ull,
                                               100000ull,
                                               1000000ull,
                                               10000000ull,
                                               100000000ull,
                                               1000000000ull,
                                               10000000000ull,
                                               100000000000ull,
                                               1000000000000ull,
                                               10000000000000ull,
                                               100000000000000ull,
                                               1000000000000000ull,
                                               10000000000000000ull,
                                               100000000000000000ull,
                                               1000000000000000000ull,
                                               10000000000000000000ull};
    const u128 product = static_cast<u128>(fraction) * powers[decimals];
    std::uint64_t value = static_cast<std::uint64_t>(product >> fraction_bits);
    const std::uint64_t rest = static_cast<std::uint64_t>(product) & (one - 1);
    const bool last_odd = decimals > 0 ? value % 2 != 0 : integer % 2 != 0;
    if (rest > half || (rest == half && last_odd)) ++value;
    if (value == powers[decimals]) {
      value = 0;
      ++integer;
    }
    // Two digits at a time from the right, the last eight of them in 32 bits.
    int i = decimals;
    auto low = static_cast<std::uint32_t>(value % 100000000);
    value /= 100000000;
    for (int n = 0; n < 4 && i >= 2; ++n, i -= 2) {
      put_two_digits(digits + i - 2, low % 100);
      low /= 100;
    }
    if (i > 0 && decimals > 8) {
      // The digits above the eighth from the right.
      for (; i > 0; --i) {
        digits[i - 1] = static_cast<char>('0' + value % 10);
        value /= 10;
      }
    } else if (i > 0) {
      digits[0] = static_cast<char>('0' + low % 10);  // an odd count below nine
    }
  } else
#endif
  {
    for (int i = 0; i < decimals; ++i) {
      fraction *= 10;
      digits[i] = static_cast<char>('0' + (fraction >> fraction_bits));
      fraction &= one - 1;
    }
    // What is left decides: above half rounds up, exactly half rounds to the even digit.
    const bool last_odd = decimals > 0 ? (digits[decimals - 1] - '0') % 2 != 0 : integer % 2 != 0;
    if (fraction > half || (fraction == half && last_odd)) {
      int i = decimals - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0)
        ++digits[i];
      else
        ++integer;
    }
  }
  char* p = buf;
  if (negative) *p++ = '-';
  p = integer <= UINT32_MAX ? std::to_chars(p, p + 24, static_cast<std::uint32_t>(integer)).ptr
                            : std::to_chars(p, p + 24, integer).ptr;
  if (decimals > 0) {
    *p++ = '.';
    p = std::copy(digits, digits + decimals, p);
  }
  return p;
}

}  // namespace

char* fixed_chars(char* first, double value, int decimals) {
  if (char* end = exact_fixed(first, value, decimals)) return end;
  // to_chars rounds the exact binary value correctly, unlike some C libraries' printf.
  const auto [end, ec] =
      std::to_chars(first, first + fixed_chars_max, value, std::chars_format::fixed, decimals);
  if (ec == std::errc()) return end;
  *first = '0';
  return first + 1;
}

void append_fixed(std::string& out, double value, int width, int decimals) {
  char buf[fixed_chars_max];
  append_aligned(out, buf, fixed_chars(buf, value, decimals), width);
}

std::string float_to_fixed(double value, int width, int decimals) {
  std::string s;
  append_fixed(s, value, width, decimals);
  return s;
}

std::string trim_left(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && static_cast<unsigned char>(s[b]) <= 32) ++b;
  return std::string(s.substr(b));
}

std::string trim_right(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return std::string(s.substr(0, e));
}

std::string trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return std::string(s.substr(b, e - b));
}

char upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char lower_char(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string upper_case(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = upper_char(c);
  return r;
}

std::string lower_case(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = lower_char(c);
  return r;
}

int compare_text(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  std::size_t i = 0;
  // Sorted keys share long beginnings: equal bytes need no case folding, and are passed
  // eight at a time (the last eight overlapping the ones before, whose bytes are equal).
  if constexpr (std::endian::native == std::endian::little) {
    while (n >= 8 && i < n) {
      const std::size_t at = std::min(i, n - 8);
      std::uint64_t x, y;
      std::memcpy(&x, a.data() + at, 8);
      std::memcpy(&y, b.data() + at, 8);
      if (x != y) {
        i = at + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
        break;
      }
      i = at + 8;
    }
  }
  for (; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const auto ca = static_cast<unsigned char>(upper_char(a[i]));
    const auto cb = static_cast<unsigned char>(upper_char(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool same_text(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compare_text(a, b) == 0;
}

std::size_t find_byte(std::string_view s, char c) {
#ifdef _WIN32
  using word = std::uint32_t;
  constexpr word ones = 0x01010101u, highs = 0x80808080u;
  const word pattern = ones * static_cast<unsigned char>(c);
  const char* p = s.data();
  std::size_t i = 0;
  for (; i + sizeof(word) <= s.size(); i += sizeof(word)) {
    word w;
    std::memcpy(&w, p + i, sizeof w);
    w ^= pattern;  // a zero byte where c is
    if ((w - ones) & ~w & highs) break;
  }
  for (; i < s.size(); ++i)
    if (p[i] == c) return i;
  return std::string_view::npos;
#else
  return s.find(c);
#endif
}

void wipe(std::string& s) {
  volatile char* p = s.data();
  for (std::size_t i = 0; i < s.size(); ++i) p[i] = '\0';
  s.clear();
}

}  // namespace rt
