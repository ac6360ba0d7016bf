// The word tables of the free-text parsers and the word readers built on them.
//
// A parse works on the caller's copy of a text and consumes it from the front: a reader
// that recognises something at the front removes it from the text and returns the
// component's value; one that recognises nothing returns -1 and leaves the text as it was.
// Words are matched without regard to the letter case of A..Z. Within a table the last
// matching row wins, so a longer word lower down beats its own beginning ("seventeen" over
// "seven"). There is no test for a word boundary on either side of a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// Rows are numbered from 1 in the order below; the order matters.
inline constexpr std::string_view day_names[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

inline constexpr std::string_view month_names[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};

inline constexpr std::string_view date_specials[3] = {"tod", "tom", "las"};

inline constexpr std::string_view time_keywords[22] = {
    "to",    "til",   "befor",                          // 1-3 before
    "past",  "after",                                   // 4-5 after
    "midd",  "noon",                                    // 6-7 noon
    "midn",                                             // 8 midnight
    "am",    "a.m.",  "morn",                           // 9-11 am
    "pm",    "p.m.",  "aftern", "arvo", "eve", "toni",  // 12-17 pm
    "start", "power", "boot",                           // 18-20 start
    "now",   "curr",                                    // 21-22 now
};

inline constexpr std::string_view unit_words[14] = {
    "min",                    // 1 minute
    "hour",  "hr",            // 2-3 hour
    "day",   "daily", "dy",   // 4-6 day
    "week",  "wk",            // 7-8 week
    "fortn",                  // 9 fortnight
    "year",  "yr",            // 10-11 year
    "mth",   "month", "mnth"  // 12-14 month
};

inline constexpr std::string_view fraction_words[3] = {"qtr", "quart", "half"};

inline constexpr std::string_view number_words[29] = {
    "one",       "two",      "three",    "four",    "five",     "six",      "seven",   "eight",
    "nine",      "ten",      "eleven",   "twelve",  "thirteen", "fourteen", "fifteen", "sixteen",
    "seventeen", "eighteen", "nineteen", "twenty",  "thirty",   "forty",    "fifty",   "sixty",
    "seventy",   "eighty",   "ninety",   "hundred", "couple",
};

// "nineth", "twelveth" and "nintieth" are the table's spellings: "ninth" and "twelfth" match
// nothing, "ninetieth" begins with "nine".
inline constexpr std::string_view ordinal_words[28] = {
    "first",     "second",    "third",       "fourth",     "fifth",      "sixth",      "seventh",
    "eighth",    "nineth",    "tenth",       "eleventh",   "twelveth",   "thirteenth", "fourteenth",
    "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth", "twentieth",  "thirtieth",
    "fortieth",  "fiftieth",  "sixtieth",    "seventieth", "eightieth",  "nintieth",   "hundredth",
};

// The rows of a table by their first character: bit r-1 of by_first[c] is set when row r
// begins with c. Lets a reader test only the rows that can match.
struct word_index {
  std::uint32_t by_first[256] = {};
};

template <std::size_t N>
constexpr word_index index_words(const std::string_view (&table)[N]) {
  static_assert(N <= 32);
  word_index index;
  for (std::size_t r = 0; r < N; ++r) {
    if (!table[r].empty()) index.by_first[static_cast<unsigned char>(table[r][0])] |= 1u << r;
  }
  return index;
}

inline constexpr word_index day_names_index = index_words(day_names);
inline constexpr word_index month_names_index = index_words(month_names);
inline constexpr word_index date_specials_index = index_words(date_specials);
inline constexpr word_index time_keywords_index = index_words(time_keywords);
inline constexpr word_index unit_words_index = index_words(unit_words);
inline constexpr word_index fraction_words_index = index_words(fraction_words);
inline constexpr word_index number_words_index = index_words(number_words);
inline constexpr word_index ordinal_words_index = index_words(ordinal_words);

// The tables are constant data; this is the start-up step that would fill them and is
// kept so that start-up reads in its natural order. Safe to call any number of times.
void init_word_tables();

// The value of row r (1-based) of number_words and ordinal_words: r below 20, then the tens
// (row 20 is 20 .. row 27 is 90), row 28 is 100 and row 29 ("couple") 2.
constexpr std::int32_t number_row_value(int row) {
  return row < 20 ? row : row <= 28 ? (row - 18) * 10 : 2;
}

// Groups of unit_words.
enum class unit_group : std::uint8_t { minute, hour, day, week, fortnight, year, month };
unit_group unit_word_group(int row);  // row 1..14

// Groups of time_keywords.
enum class time_keyword : std::uint8_t { none, before, after, noon, midnight, am, pm, start, now };
time_keyword time_keyword_group(int row);  // row 1..22

// Keywords of a date text: the unit words of rows 4..14 and the date specials.
enum class date_keyword : std::uint8_t {
  none,
  day,
  week,
  fortnight,
  year,
  month,
  today,
  tomorrow,
  last
};

// Only A..Z change.
constexpr char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// True when text begins with word (letter case of text ignored). An empty word never matches.
bool begins_with_word(std::string_view text, std::string_view word);

// The number (1-based) of the last row of table rows first..last that text begins with; 0
// when none does.
int last_matching_row(std::string_view text, const std::string_view* table, const word_index& index,
                      int first, int last);

// Decimal digits at the front: none gives -1; otherwise they are all removed, digits is set,
// and the value is their number when there are at most max_digits of them, else 0.
std::int32_t take_digits(bool& digits, std::string_view& text, int max_digits);
inline std::int32_t take_date_digits(bool& digits, std::string_view& text) {
  return take_digits(digits, text, 8);
}
inline std::int32_t take_time_digits(bool& digits, std::string_view& text) {
  return take_digits(digits, text, 4);
}

// number_words rows 1..29, sets number_word.
std::int32_t take_number_word(bool& number_word, std::string_view& text);
// ordinal_words rows 1..28, sets ordinal.
std::int32_t take_ordinal_word(bool& ordinal, std::string_view& text);
// unit_words rows 4..14 and then date_specials 1..3 as one run; value 0, kind set.
std::int32_t take_date_keyword(date_keyword& kind, std::string_view& text);
// The first three characters equal to a row of month_names (first equal row); three
// characters are removed; value the month.
std::int32_t take_month_name(bool& month_name, std::string_view& text);
// day_names; value the weekday 1 (Sunday) .. 7.
std::int32_t take_day_name(bool& day_name, std::string_view& text);
// time_keywords rows 1..22; value -2, kind set.
std::int32_t take_time_keyword(time_keyword& kind, std::string_view& text);
// unit_words rows 1..3; value 0, minutes or hours set.
std::int32_t take_time_unit(bool& minutes_word, bool& hours_word, std::string_view& text);

// Builds a component list: components are read from the front of the text until it is
// empty; a component that recognised nothing (value -1) is dropped together with exactly
// one character of the text. An empty text gives an empty list.
template <class Component, class List>
void build_components(std::string_view& text, List& list) {
  while (!text.empty()) {
    Component c(text);
    if (c.value == -1) {
      text.remove_prefix(1);
    } else {
      list.push_back(c);
    }
  }
}

// The buffer a parse works on: the text up to its first zero character, as a zero-terminated
// buffer holds it.
constexpr std::string_view buffer_text(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

}  // namespace engine
