// String formatting and conversion. Case changes and case-blind comparisons concern the
// ASCII letters only; every other byte is left as it is.
#pragma once

#include <bit>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/portable/errors.h"

namespace rt {

// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

// Integer conversion: blanks before the number are skipped; then an optional sign and
// either decimal digits or '$' followed by hexadecimal digits. Nothing may follow. A
// decimal value must fit in 32 signed bits; a hexadecimal one in 32 bits (so "$FFFFFFFF"
// is -1).
bool try_str_to_int(std::string_view s, std::int32_t& out);
// Throws convert_error "'<s>' is not a valid integer value".
std::int32_t str_to_int(std::string_view s);
std::int32_t str_to_int_def(std::string_view s, std::int32_t def);

// The value of a leading sign and the decimal digits after it, ignoring whatever
// follows them: "12ab" gives 12, "-7x" -7; 0 when there are no digits or they do not
// fit in 32 signed bits.
std::int32_t leading_int(std::string_view s);

// Real conversion in the C form ("-1.5", "1e10", ".5"), independent of the locale;
// blanks before the number are skipped, nothing may follow.
bool try_str_to_float(std::string_view s, double& out);
// A decimal number as writers write them: an optional minus, digits, and a point with at
// most max_decimals digits after it ("-12.345"); its value as try_str_to_float gives it.
// False for any other text.
bool try_plain_decimal(std::string_view s, double& out, int max_decimals = 9999);

namespace detail {
inline constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
}  // namespace detail

// The two decimal digits of value (below 100), a zero in front, at `at`; returns their end.
// Numbers are written two digits at a time where many are written.
inline char* put_two_digits(char* at, unsigned value) {
  std::memcpy(at, detail::digit_pairs + 2 * value, 2);
  return at + 2;
}

// The same two digits as the bytes of a word, as they stand in memory: digits that are read
// back as a longer word soon after are joined in a register and stored once, since a read
// of bytes that several smaller stores wrote waits until they reach the cache.
inline std::uint16_t two_digits_word(unsigned value) {
  std::uint16_t word;
  std::memcpy(&word, detail::digit_pairs + 2 * value, 2);
  return word;
}
// Two such words as one, a's bytes first.
inline std::uint32_t joined_words(std::uint16_t a, std::uint16_t b) {
  return std::endian::native == std::endian::little ? a | std::uint32_t{b} << 16
                                                    : std::uint32_t{a} << 16 | b;
}
inline std::uint64_t joined_words(std::uint32_t a, std::uint32_t b) {
  return std::endian::native == std::endian::little ? a | std::uint64_t{b} << 32
                                                    : std::uint64_t{a} << 32 | b;
}

std::string int_to_str(std::int64_t value);
// value in decimal, right-aligned in width characters; a wider value is written whole.
std::string int_to_str(std::int64_t value, int width);
// value in fixed-point notation with exactly decimals digits after the point, rounded
// to nearest, right-aligned in width characters; a wider value is written whole. The
// same digits come out on every platform.
std::string float_to_fixed(double value, int width, int decimals);
// The same, appended to out: a writer of many numbers makes no string for each.
void append_int(std::string& out, std::int64_t value, int width);
void append_fixed(std::string& out, double value, int width, int decimals);
// The digits of float_to_fixed (with no alignment) at first, which has room for
// fixed_chars_max characters; returns their end.
constexpr std::size_t fixed_chars_max = 400;
char* fixed_chars(char* first, double value, int decimals);

// Removes every character of code 32 and below from both ends (or one end).
std::string trim(std::string_view s);
std::string trim_left(std::string_view s);
std::string trim_right(std::string_view s);

char upper_char(char c);
char lower_char(char c);
std::string upper_case(std::string_view s);
std::string lower_case(std::string_view s);

// Equal apart from the case of ASCII letters.
bool same_text(std::string_view a, std::string_view b);
// <0, 0 or >0 as a, upper-cased, sorts before, with or after b, upper-cased.
int compare_text(std::string_view a, std::string_view b);

// The position of the first c in s, or npos: as s.find(c), but a word at a time on Windows,
// where msvcrt (Wine's among them) looks at one byte at a time.
std::size_t find_byte(std::string_view s, char c);

// Overwrites every character of s with zeros, by stores that the compiler keeps even when
// the string is freed right after, then empties it: for a text that held a secret.
void wipe(std::string& s);

}  // namespace rt
