// The lines of one event block, in file order, and how each field is written: the one
// description that the writer and both readers of the event file walk. A change of the
// layout is made here, and the writer, the fast reader of the writer's own layout and the
// token reading follow it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/event.h"

namespace reminder {

// The decimals the event file keeps of a date and of every other real.
constexpr int date_decimals = 1;
constexpr int real_decimals = 10;

namespace block {

using record = engine::t_event_data;

// The value most events hold in a field. A line whose fields all hold theirs is compared
// whole by the reader of the writer's layout before it is read number by number.
enum class usual { none, zero, no_date };

// A number (an integer, a one-byte code, a Boolean as 0 or 1, or a real with Decimals)
// written right-aligned in Width characters. A number after another on its line is kept
// apart from it by its field's blanks.
// A time of day (Fraction) is written below one day in magnitude.
template <auto Member, int Width, int Decimals = 0, usual Usual = usual::none,
          bool Fraction = false>
struct number {
  static constexpr auto member = Member;
  static constexpr int width = Width;
  static constexpr int decimals = Decimals;
  static constexpr usual usual_value = Usual;
  static constexpr bool fraction_of_day = Fraction;
};

// One line of numbers.
template <class... Numbers>
struct line {};

// The text's lines, then a line holding only "~".
template <auto Member>
struct text_lines {
  static constexpr auto member = Member;
};

// A string as one whole line; a reader keeps at most Max characters of it.
template <auto Member, std::size_t Max = std::string::npos>
struct whole_line {
  static constexpr auto member = Member;
  static constexpr std::size_t max = Max;
};

template <auto Member>
using count = number<Member, 5, 0, usual::zero>;
template <auto Member>
using unit = number<Member, 2, 0, usual::zero>;
template <auto Member, usual Usual>
using date_time = number<Member, 17, real_decimals, Usual>;

// Lines 1 to 17: from the item height to the sound count and spacing (the older layout of
// version 2.02 holds these and no exceptions line).
using head = std::tuple<line<number<&record::item_height, 4>>,  //
                        text_lines<&record::text>,              //
                        whole_line<&record::startup_dir>,       //
                        line<number<&record::confirm, 2>>,
                        line<number<&record::date, 8, date_decimals>,
                             number<&record::time, 13, real_decimals, usual::none, true>>,
                        line<count<&record::recurr_count>, unit<&record::recurr_unit>>,
                        line<date_time<&record::until_date, usual::no_date>>,
                        line<count<&record::warn_count>, unit<&record::warn_unit>>,
                        line<count<&record::rewarn_count>, unit<&record::rewarn_unit>>,
                        line<count<&record::reserved_count>, unit<&record::reserved_unit>>,
                        line<date_time<&record::trigger_datetime, usual::no_date>>,
                        line<date_time<&record::put_off_datetime, usual::zero>>,
                        line<number<&record::month_weekday, 2, 0, usual::zero>,
                             number<&record::month_nth, 2, 0, usual::zero>>,
                        line<number<&record::sound_type, 2>>,  //
                        whole_line<&record::sound_path, engine::sound_path_max>,
                        line<number<&record::sound_count, 3>, number<&record::sound_spacing, 6>>>;

// Line 18, the last of a block.
using tail = std::tuple<whole_line<&record::exceptions>>;

// A whole block of the present layout.
using whole = decltype(std::tuple_cat(head{}, tail{}));

// Calls f(line) for each line of Lines (a tuple of the kinds above), in order, while f
// returns true; false when one returned false.
template <class Lines, class F>
bool walk(F&& f) {
  return std::apply([&](auto... lines) { return (f(lines) && ...); }, Lines{});
}

// The value of a field's usual.
template <class T>
constexpr T usual_of(usual u) {
  return u == usual::no_date ? static_cast<T>(engine::no_date) : T{};
}

// Whether every number of a line has a usual value.
template <class... Numbers>
constexpr bool all_usual(line<Numbers...>) {
  return ((Numbers::usual_value != usual::none) && ...);
}

// A field of the record, by its member.
template <class Field>
auto& field(record& d) {
  return d.*Field::member;
}
template <class Field>
const auto& field(const record& d) {
  return d.*Field::member;
}

// An integer read from the file into its field: a one-byte code or a Boolean takes the
// integer's low byte.
template <class T>
void set_integer(T& field, std::int32_t i) {
  if constexpr (std::is_same_v<T, bool>) {
    field = (i & 0xFF) != 0;
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    field = static_cast<std::uint8_t>(i & 0xFF);
  } else {
    field = i;
  }
}

// Sets every number of a line to its usual value.
template <class... Numbers>
void set_usual(record& d, line<Numbers...>) {
  ((field<Numbers>(d) =
        usual_of<std::remove_cvref_t<decltype(field<Numbers>(d))>>(Numbers::usual_value)),
   ...);
}

// Whether every number of a line holds its usual value.
template <class... Numbers>
bool holds_usual(const record& d, line<Numbers...>) {
  return ((field<Numbers>(d) ==
           usual_of<std::remove_cvref_t<decltype(field<Numbers>(d))>>(Numbers::usual_value)) &&
          ...);
}

// The whole digits of a number's usual value.
template <class Number>
constexpr std::size_t usual_whole_digits() {
  std::size_t n = 1;
  for (auto v = usual_of<std::int64_t>(Number::usual_value); v >= 10; v /= 10) ++n;
  return n;
}

// The characters of a number holding its usual value, as write_number writes them: a
// field of its width, or the digits whole (and a blank before them after another number).
template <class Number>
constexpr std::size_t usual_chars(bool after_another) {
  const std::size_t digits =
      usual_whole_digits<Number>() + (Number::decimals > 0 ? 1 + Number::decimals : 0);
  const auto width = static_cast<std::size_t>(Number::width);
  return digits < width ? width : digits + (after_another ? 1 : 0);
}

template <class Number>
constexpr char* put_usual(char* at, bool after_another) {
  const std::size_t n = usual_chars<Number>(after_another);
  char digits[32] = {};
  std::size_t k = usual_whole_digits<Number>();
  auto v = usual_of<std::int64_t>(Number::usual_value);
  for (std::size_t i = k; i-- > 0; v /= 10) digits[i] = static_cast<char>('0' + v % 10);
  if (Number::decimals > 0) {
    digits[k++] = '.';
    for (int i = 0; i < Number::decimals; ++i) digits[k++] = '0';
  }
  for (std::size_t i = 0; i < n - k; ++i) *at++ = ' ';
  for (std::size_t i = 0; i < k; ++i) *at++ = digits[i];
  return at;
}

// A line of numbers that all hold their usual values, with its CR LF: what the writer
// copies for such a line and what the reader of the writer's layout compares it with.
template <class Line>
struct usual_text;
template <class First, class... Rest>
struct usual_text<line<First, Rest...>> {
  static constexpr std::size_t size =
      usual_chars<First>(false) + (usual_chars<Rest>(true) + ... + 0) + 2;
  static constexpr std::array<char, size> chars = [] {
    std::array<char, size> out{};
    char* at = put_usual<First>(out.data(), false);
    ((at = put_usual<Rest>(at, true)), ...);
    *at++ = '\r';
    *at = '\n';
    return out;
  }();
};

// Writing. Each function writes at p, which has room for what it writes (a block has
// room for block_bound() bytes), and returns the end of what it wrote.

// A number right-aligned in width characters; after another number on its line, a number
// that fills its field gets one blank before it, or a reader would take the two for one
// token.
char* write_int(char* p, std::int64_t value, int width, bool after_another);
char* write_real(char* p, double value, int width, int decimals, bool after_another);
char* write_fraction_of_day(char* p, double value, int width, int decimals, bool after_another);
// A string as one line of the file, CR LF after it.
char* write_line(char* p, std::string_view s);
// The text's lines as the readers find them, each with CR LF, then the "~" line.
char* write_text(char* p, std::string_view text);

// The most a number takes: every digit of the largest double, the decimals, a sign and a
// blank before it.
constexpr std::size_t number_bound = 330;

template <class Number>
char* write_number(char* p, const record& d, bool after_another) {
  const auto v = field<Number>(d);
  if constexpr (Number::fraction_of_day) {
    return write_fraction_of_day(p, v, Number::width, Number::decimals, after_another);
  } else if constexpr (std::is_same_v<decltype(v), const double>) {
    return write_real(p, v, Number::width, Number::decimals, after_another);
  } else {
    return write_int(p, static_cast<std::int64_t>(v), Number::width, after_another);
  }
}

template <auto Member>
constexpr bool is_item_height = false;
template <>
inline constexpr bool is_item_height<&record::item_height> = true;

// One line of numbers, each formatted. The item height is given apart: the start-up
// backup writes the heights as loaded, not as drawn since.
template <class... Numbers>
char* write_numbers(char* p, const record& d, std::int32_t item_height, line<Numbers...>) {
  bool after_another = false;
  (
      [&] {
        if constexpr (is_item_height<Numbers::member>) {
          p = write_int(p, item_height, Numbers::width, after_another);
        } else {
          p = write_number<Numbers>(p, d, after_another);
        }
        after_another = true;
      }(),
      ...);
  *p++ = '\r';
  *p++ = '\n';
  return p;
}

// One line of the layout, or the text's lines. Most events hold the usual values in most
// lines (no until date, no put-off, no warning): such a line is copied whole, which costs
// a save far less than formatting its reals.
template <class... Numbers>
char* write(char* p, const record& d, std::int32_t item_height, line<Numbers...> l) {
  if constexpr (all_usual(line<Numbers...>{})) {
    if (holds_usual(d, l)) {
      using usual = usual_text<line<Numbers...>>;
      std::memcpy(p, usual::chars.data(), usual::size);
      return p + usual::size;
    }
  }
  return write_numbers(p, d, item_height, l);
}
template <auto Member>
char* write(char* p, const record& d, std::int32_t, text_lines<Member>) {
  return write_text(p, d.*Member);
}
template <auto Member, std::size_t Max>
char* write(char* p, const record& d, std::int32_t, whole_line<Member, Max>) {
  return write_line(p, std::string_view(d.*Member).substr(0, Max));
}

// Room enough for a line or for the text's lines.
template <class... Numbers>
constexpr std::size_t bound(const record&, line<Numbers...>) {
  return sizeof...(Numbers) * number_bound + 2;
}
template <auto Member>
std::size_t bound(const record& d, text_lines<Member>) {
  // A line end may become CR LF and a line "~" alone "~ ", each from one byte or more.
  return 2 * (d.*Member).size() + 8;
}
template <auto Member, std::size_t Max>
std::size_t bound(const record& d, whole_line<Member, Max>) {
  return std::min((d.*Member).size(), Max) + 2;
}

}  // namespace block
}  // namespace reminder
