#include "engine/period_parser.h"

#include "engine/period.h"
#include "engine/word_tables.h"

namespace engine {

t_period_component::t_period_component(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  too_long = n > 4;
  value = classify_period_token(*this, text);
  number = digits || number_word;
}

std::int32_t take_period_digits(bool& digits, std::string_view& text) {
  return take_digits(digits, text, 4);
}

std::int32_t take_period_unit(t_period_component& c, std::string_view& text) {
  const int row = last_matching_row(text, unit_words, unit_words_index, 1, 14);
  if (row == 0) return -1;
  text.remove_prefix(unit_words[row - 1].size());
  switch (unit_word_group(row)) {
    case unit_group::minute: c.minutes_word = true; break;
    case unit_group::hour: c.hours_word = true; break;
    case unit_group::day: c.day_word = true; break;
    case unit_group::week: c.week_word = true; break;
    case unit_group::fortnight: c.fortnight_word = true; break;
    case unit_group::year: c.year_word = true; break;
    case unit_group::month: c.month_word = true; break;
  }
  return 0;
}

std::int32_t take_fraction_word(bool& fraction_flag, std::string_view& text) {
  const int row = last_matching_row(text, fraction_words, fraction_words_index, 1, 3);
  if (row == 0) return -1;
  text.remove_prefix(fraction_words[row - 1].size());
  fraction_flag = true;
  return row == 3 ? 30 : 15;
}

std::int32_t classify_period_token(t_period_component& c, std::string_view& text) {
  if (text.empty()) return -1;
  // Most characters begin nothing at all: spaces, punctuation, the rest of a word.
  const auto first = static_cast<unsigned char>(lower_ascii(text[0]));
  if ((first < '0' || first > '9') && number_words_index.by_first[first] == 0 &&
      unit_words_index.by_first[first] == 0 && fraction_words_index.by_first[first] == 0) {
    return -1;
  }
  std::int32_t v = take_period_digits(c.digits, text);
  if (v == -1) v = take_number_word(c.number_word, text);
  if (v == -1) v = take_period_unit(c, text);
  if (v == -1) v = take_fraction_word(c.fraction, text);
  return v;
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

}  // namespace

void interpret_period(const t_period_comp_list& list, period_counts& counts) {
  switch (list.size()) {
    case 1: interpret_one(list[0], counts); break;
    case 2: interpret_two(list[0], list[1], counts); break;
    case 3: interpret_three(list[0], list[1], list[2], counts); break;
    default: break;
  }
}

void parse_period(period_counts& counts, std::string& text) {
  clear_period(counts);
  std::string_view rest = buffer_text(text);
  if (!rest.empty()) {
    t_period_comp_list list;
    build_period_components(rest, list);
    bool too_long = false;
    for (const t_period_component& c : list) too_long = too_long || c.too_long;
    // A number of more than 4 digits was not read: no period comes of it.
    if (!too_long) interpret_period(list, counts);
  }
  text.clear();
}

std::int32_t period_text_to_count(const std::string& text, std::uint8_t& unit,
                                  std::int32_t& status) {
  period_counts p;
  std::string copy = text;
  parse_period(p, copy);
  if (text.empty() || text == "none") {
    status = 1;
    return 0;
  }
  status = 0;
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
  status = 2;
  return 0;
}

}  // namespace engine
