#include "engine/word_tables.h"

namespace engine {

void init_word_tables() {}

bool begins_with_word(std::string_view text, std::string_view word) {
  if (word.empty() || text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lower_ascii(text[i]) != word[i]) return false;
  }
  return true;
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
bool take_row(std::string_view& text, word_table table, int first, int last, int& row) {
  row = last_matching_row(text, table, first, last);
  if (row == 0) return false;
  text.remove_prefix(detail::tables[static_cast<std::size_t>(table)].words[row - 1].size());
  return true;
}

}  // namespace

std::int32_t take_number_word(bool& number_word, std::string_view& text) {
  int row;
  if (!take_row(text, word_table::number_words, 1, 29, row)) return -1;
  number_word = true;
  return number_row_value(row);
}

std::int32_t take_ordinal_word(bool& ordinal, std::string_view& text) {
  int row;
  if (!take_row(text, word_table::ordinal_words, 1, 28, row)) return -1;
  ordinal = true;
  return number_row_value(row);
}

std::int32_t take_date_keyword(date_keyword& kind, std::string_view& text) {
  std::size_t length = 0;
  const date_keyword k = date_keyword_of(match_words(text), length);
  if (k == date_keyword::none) return -1;
  text.remove_prefix(length);
  kind = k;
  return 0;
}

std::int32_t take_month_name(bool& month_name, std::string_view& text) {
  // Every row is three characters long, so a row that the text begins with is the one
  // equal to its first three characters; no two rows are equal.
  const int row = last_row(match_words(text).of(word_table::month_names));
  if (row == 0) return -1;
  text.remove_prefix(3);
  month_name = true;
  return row;
}

std::int32_t take_day_name(bool& day_name, std::string_view& text) {
  int row;
  if (!take_row(text, word_table::day_names, 1, 7, row)) return -1;
  day_name = true;
  return row;
}

std::int32_t take_time_keyword(time_keyword& kind, std::string_view& text) {
  int row;
  if (!take_row(text, word_table::time_keywords, 1, 22, row)) return -1;
  kind = time_keyword_group(row);
  return -2;
}

std::int32_t take_time_unit(bool& minutes_word, bool& hours_word, std::string_view& text) {
  int row;
  if (!take_row(text, word_table::unit_words, 1, 3, row)) return -1;
  (row == 1 ? minutes_word : hours_word) = true;
  return 0;
}

}  // namespace engine
