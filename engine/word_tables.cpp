#include "engine/word_tables.h"

namespace engine {

void init_word_tables() {}

unit_group unit_word_group(int row) {
  if (row <= 1) return unit_group::minute;
  if (row <= 3) return unit_group::hour;
  if (row <= 6) return unit_group::day;
  if (row <= 8) return unit_group::week;
  if (row == 9) return unit_group::fortnight;
  if (row <= 11) return unit_group::year;
  return unit_group::month;
}

time_keyword time_keyword_group(int row) {
  if (row <= 3) return time_keyword::before;
  if (row <= 5) return time_keyword::after;
  if (row <= 7) return time_keyword::noon;
  if (row == 8) return time_keyword::midnight;
  if (row <= 11) return time_keyword::am;
  if (row <= 17) return time_keyword::pm;
  if (row <= 20) return time_keyword::start;
  return time_keyword::now;
}

bool begins_with_word(std::string_view text, std::string_view word) {
  if (word.empty() || text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lower_ascii(text[i]) != word[i]) return false;
  }
  return true;
}

int last_matching_row(std::string_view text, const std::string_view* table, const word_index& index,
                      int first, int last) {
  if (text.empty()) return 0;
  const std::uint32_t range = (last >= 32 ? ~0u : (1u << last) - 1) & ~((1u << (first - 1)) - 1);
  std::uint32_t rows = index.by_first[static_cast<unsigned char>(lower_ascii(text[0]))] & range;
  // From the last row up: the first match found is the last matching row.
  while (rows != 0) {
    const int r = 31 - __builtin_clz(rows);
    if (begins_with_word(text, table[r])) return r + 1;
    rows &= ~(1u << r);
  }
  return 0;
}

std::int32_t take_digits(bool& digits, std::string_view& text, int max_digits) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  if (n == 0) return -1;
  std::int32_t value = 0;
  if (n <= static_cast<std::size_t>(max_digits)) {
    for (std::size_t i = 0; i < n; ++i) value = value * 10 + (text[i] - '0');
  }
  text.remove_prefix(n);
  digits = true;
  return value;
}

namespace {

// Removes the matched row's word and returns true when some row of the range matched.
bool take_row(std::string_view& text, const std::string_view* table, const word_index& index,
              int first, int last, int& row) {
  row = last_matching_row(text, table, index, first, last);
  if (row == 0) return false;
  text.remove_prefix(table[row - 1].size());
  return true;
}

}  // namespace

std::int32_t take_number_word(bool& number_word, std::string_view& text) {
  int row;
  if (!take_row(text, number_words, number_words_index, 1, 29, row)) return -1;
  number_word = true;
  return number_row_value(row);
}

std::int32_t take_ordinal_word(bool& ordinal, std::string_view& text) {
  int row;
  if (!take_row(text, ordinal_words, ordinal_words_index, 1, 28, row)) return -1;
  ordinal = true;
  return number_row_value(row);
}

std::int32_t take_date_keyword(date_keyword& kind, std::string_view& text) {
  // One run over both tables: a date special found after a unit word replaces it.
  const int unit_row = last_matching_row(text, unit_words, unit_words_index, 4, 14);
  const int special_row = last_matching_row(text, date_specials, date_specials_index, 1, 3);
  if (special_row != 0) {
    text.remove_prefix(date_specials[special_row - 1].size());
    kind = special_row == 1   ? date_keyword::today
           : special_row == 2 ? date_keyword::tomorrow
                              : date_keyword::last;
    return 0;
  }
  if (unit_row == 0) return -1;
  text.remove_prefix(unit_words[unit_row - 1].size());
  switch (unit_word_group(unit_row)) {
    case unit_group::day: kind = date_keyword::day; break;
    case unit_group::week: kind = date_keyword::week; break;
    case unit_group::fortnight: kind = date_keyword::fortnight; break;
    case unit_group::year: kind = date_keyword::year; break;
    default: kind = date_keyword::month; break;
  }
  return 0;
}

std::int32_t take_month_name(bool& month_name, std::string_view& text) {
  if (text.size() < 3) return -1;
  // The first equal row, though no two rows are equal.
  std::uint32_t rows = month_names_index.by_first[static_cast<unsigned char>(lower_ascii(text[0]))];
  while (rows != 0) {
    const int r = __builtin_ctz(rows);
    if (begins_with_word(text, month_names[r])) {
      text.remove_prefix(3);
      month_name = true;
      return r + 1;
    }
    rows &= rows - 1;
  }
  return -1;
}

std::int32_t take_day_name(bool& day_name, std::string_view& text) {
  int row;
  if (!take_row(text, day_names, day_names_index, 1, 7, row)) return -1;
  day_name = true;
  return row;
}

std::int32_t take_time_keyword(time_keyword& kind, std::string_view& text) {
  int row;
  if (!take_row(text, time_keywords, time_keywords_index, 1, 22, row)) return -1;
  kind = time_keyword_group(row);
  return -2;
}

std::int32_t take_time_unit(bool& minutes_word, bool& hours_word, std::string_view& text) {
  int row;
  if (!take_row(text, unit_words, unit_words_index, 1, 3, row)) return -1;
  (row == 1 ? minutes_word : hours_word) = true;
  return 0;
}

}  // namespace engine
