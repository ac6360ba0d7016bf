#include "engine/period_parser.h"

#include "engine/free_text_reader.h"
#include "engine/period.h"
#include "engine/word_tables.h"

namespace engine {

namespace {

// Sets the unit flag of a row of unit_words.
constexpr void set_unit(t_period_component& c, int row) {
  switch (unit_word_group(row)) {
    case unit_group::minute: c.minutes_word = true; break;
    case unit_group::hour: c.hours_word = true; break;
    case unit_group::day: c.day_word = true; break;
    case unit_group::week: c.week_word = true; break;
    case unit_group::fortnight: c.fortnight_word = true; break;
    case unit_group::year: c.year_word = true; break;
    case unit_group::month: c.month_word = true; break;
  }
}

// The word readers in their order, on the rows that a text begins with: sets the kind of c
// and the length of its word and returns its value, -1 for none.
constexpr std::int32_t read_word(t_period_component& c, const word_matches& m,
                                 std::size_t& length) {
  if (const int row = last_row(m.of(word_table::number_words))) {
    c.number_word = true;
    length = number_words[row - 1].size();
    return number_row_value(row);
  }
  if (const int row = last_row(m.of(word_table::unit_words))) {
    set_unit(c, row);
    length = unit_words[row - 1].size();
    return 0;
  }
  if (const int row = last_row(m.of(word_table::fraction_words))) {
    c.fraction = true;
    length = fraction_words[row - 1].size();
    return row == 3 ? 30 : 15;
  }
  return -1;
}

// What a trie node's matches mean to the period readers: the component and the length of
// its word.
constexpr t_period_component period_word_of(const word_matches& m, std::size_t& length) {
  t_period_component c;
  c.value = read_word(c, m, length);
  c.number = c.number_word;
  return c;
}

constexpr auto period_words = detail::make_node_words<t_period_component>(period_word_of);

}  // namespace

t_period_component::t_period_component(std::string_view& text) {
  *this = detail::read_component(text, period_words);
}

std::int32_t take_period_digits(bool& digits, std::string_view& text) {
  return take_digits(digits, text, 4);
}

std::int32_t take_period_unit(t_period_component& c, std::string_view& text) {
  const int row = last_matching_row(text, word_table::unit_words, 1, 14);
  if (row == 0) return -1;
  text.remove_prefix(unit_words[row - 1].size());
  set_unit(c, row);
  return 0;
}

std::int32_t take_fraction_word(bool& fraction_flag, std::string_view& text) {
  const int row = last_matching_row(text, word_table::fraction_words, 1, 3);
  if (row == 0) return -1;
  text.remove_prefix(fraction_words[row - 1].size());
  fraction_flag = true;
  return row == 3 ? 30 : 15;
}

std::int32_t classify_period_token(t_period_component& c, std::string_view& text) {
  if (text.empty()) return -1;
  if (text[0] >= '0' && text[0] <= '9') return take_period_digits(c.digits, text);
  std::size_t length = 0;
  const std::int32_t value = read_word(c, match_words(text), length);
  if (value != -1) text.remove_prefix(length);
  return value;
}

void build_period_components(std::string_view& text, t_period_comp_list& list) {
  build_components<t_period_component>(text, list);
}

void clear_period(period_counts& counts) { counts = period_counts{}; }

namespace {

std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }

void interpret_one(const t_period_component& c1, period_counts& p) {
  if (c1.month_word) p.months = 1;
  if (c1.minutes_word) p.minutes = 1;
  if (c1.hours_word) p.hours = 1;
  if (c1.day_word) p.days = 1;
  if (c1.week_word) p.weeks = 1;
  if (c1.fortnight_word) p.weeks = 2;
  if (c1.year_word) p.years = 1;
}

void interpret_two(const t_period_component& c1, const t_period_component& c2, period_counts& p) {
  const std::int32_t n = c1.value;
  if (c1.number) {
    if (c2.month_word) p.months = u16(n);
    if (c2.minutes_word) p.minutes = u16(n);
    if (c2.hours_word) p.hours = u16(n);
    if (c2.day_word) p.days = u16(n);
    if (c2.week_word) p.weeks = u16(n);
    if (c2.fortnight_word) p.weeks = u16(2 * n);
    if (c2.year_word) p.years = u16(n);
  }
  if (c1.fraction && c2.hours_word) p.minutes = u16(n);
  if (n > 999) clear_period(p);
}

void interpret_three(const t_period_component& c1, const t_period_component& c2,
                     const t_period_component& c3, period_counts& p) {
  if (!c1.number || !c2.number) return;
  // Two numbers are added, never multiplied: "twenty five", "one hundred".
  const std::uint16_t s = u16(c1.value + c2.value);
  if (c3.minutes_word) {
    p.minutes = s;
  } else if (c3.hours_word) {
    p.hours = s;
  } else if (c3.day_word) {
    p.days = s;
  } else if (c3.week_word) {
    p.weeks = s;
  } else if (c3.fortnight_word) {
    p.weeks = u16(2 * s);
  } else if (c3.year_word) {
    p.years = s;
  }
}

void interpret_components(const t_period_component* c, std::size_t count, period_counts& p) {
  switch (count) {
    case 1: interpret_one(c[0], p); break;
    case 2: interpret_two(c[0], c[1], p); break;
    case 3: interpret_three(c[0], c[1], c[2], p); break;
    default: break;
  }
}

}  // namespace

void interpret_period(const t_period_comp_list& list, period_counts& counts) {
  interpret_components(list.data(), list.size(), counts);
}

namespace {

void parse_scanned_period(period_counts& counts, const text_scan& text) {
  clear_period(counts);
  leading_components<t_period_component, 3> list;
  scan_components<t_period_component>(text, period_words, list);
  // A number of more than 4 digits was not read: no period comes of it.
  if (!list.too_long()) interpret_components(list.data(), list.size(), counts);
}

}  // namespace

void parse_period(period_counts& counts, std::string& text) {
  parse_scanned_period(counts, text_scan(text));
  text.clear();
}

std::int32_t period_text_to_count(const std::string& text, std::uint8_t& unit,
                                  parse_status& status) {
  // The parse reads the text through the scan, which stands for the copy it consumes.
  return period_text_to_count(text_scan(text), unit, status);
}

std::int32_t period_text_to_count(const text_scan& text, std::uint8_t& unit, parse_status& status) {
  period_counts p;
  parse_scanned_period(p, text);
  if (text.whole().empty() || text.whole() == "none") {
    status = parse_status::empty_or_none;
    return 0;
  }
  status = parse_status::recognised;
  unit = unit_minute;
  const std::pair<std::uint16_t, std::uint8_t> order[] = {
      {p.months, unit_month}, {p.years, unit_year}, {p.weeks, unit_week},
      {p.days, unit_day},     {p.hours, unit_hour}, {p.minutes, unit_minute},
  };
  for (const auto& [count, code] : order) {
    if (count != 0) {
      unit = code;
      return count;
    }
  }
  status = parse_status::not_recognised;
  return 0;
}

}  // namespace engine
