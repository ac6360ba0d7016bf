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
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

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

// The eight tables, in the order of word_matches::rows.
enum class word_table : std::uint8_t {
  day_names,
  month_names,
  date_specials,
  time_keywords,
  unit_words,
  fraction_words,
  number_words,
  ordinal_words,
};
inline constexpr std::size_t word_table_count = 8;

// Which rows of each table the front of a text begins with: bit r-1 of rows[t] is set
// when row r of table t matches.
struct word_matches {
  std::uint32_t rows[word_table_count] = {};
  constexpr std::uint32_t of(word_table t) const { return rows[static_cast<std::size_t>(t)]; }
};

// Rows first..last (1-based) as a mask of word_matches::rows.
constexpr std::uint32_t row_range(int first, int last) {
  return (last >= 32 ? ~0u : (1u << last) - 1) & ~((1u << (first - 1)) - 1);
}

// The highest row of a mask, 0 for none: the last matching row wins.
constexpr int last_row(std::uint32_t rows) { return rows == 0 ? 0 : 32 - __builtin_clz(rows); }

namespace detail {

struct table_ref {
  const std::string_view* words;
  std::size_t size;
};
inline constexpr table_ref tables[word_table_count] = {
    {day_names, 7},   {month_names, 12},   {date_specials, 3}, {time_keywords, 22},
    {unit_words, 14}, {fraction_words, 3}, {number_words, 29}, {ordinal_words, 28},
};

// Words hold the letters a..z and the full stop ("a.m."); a letter of a text is matched
// without regard to case. The digits have the slot digit_slot, the zero character that
// ends a text end_slot (a scan tells the end by the slot it looks up anyway) and every
// other character the slot none_slot; no node has a child under any of them, so that a
// walk stops there without a test of its own.
inline constexpr int none_slot = 27;
inline constexpr int digit_slot = 28;
inline constexpr int trie_slots = 29;
inline constexpr int end_slot = 29;
struct slot_table {
  std::uint8_t of[256];
};
constexpr slot_table make_slots() {
  slot_table t{};
  for (int c = 0; c < 256; ++c) t.of[c] = none_slot;
  for (int c = 'a'; c <= 'z'; ++c)
    t.of[c] = t.of[c - 'a' + 'A'] = static_cast<std::uint8_t>(c - 'a');
  t.of[static_cast<unsigned char>('.')] = 26;
  for (int c = '0'; c <= '9'; ++c) t.of[c] = digit_slot;
  t.of[0] = end_slot;
  return t;
}
inline constexpr slot_table slots = make_slots();

// One trie over the words of every table. A node holds the rows of all the words that
// end on the path from the root to it, so that the deepest node a text reaches tells
// every row that the text begins with.
struct trie_node {
  std::uint16_t next[trie_slots] = {};
  word_matches matches;
};

constexpr std::size_t trie_capacity() {
  std::size_t n = 1;
  for (const table_ref& t : tables) {
    for (std::size_t r = 0; r < t.size; ++r) n += t.words[r].size();
  }
  return n;
}

struct word_trie {
  trie_node nodes[trie_capacity()];
  std::size_t size = 1;
};

constexpr word_trie make_trie() {
  word_trie trie{};
  for (std::size_t t = 0; t < word_table_count; ++t) {
    for (std::size_t r = 0; r < tables[t].size; ++r) {
      std::size_t node = 0;
      for (const char c : tables[t].words[r]) {
        const int slot = slots.of[static_cast<unsigned char>(c)];
        if (slot >= none_slot || (c >= 'A' && c <= 'Z'))
          throw "a word table holds a character no text matches";
        if (trie.nodes[node].next[slot] == 0) {
          trie.nodes[node].next[slot] = static_cast<std::uint16_t>(trie.size++);
        }
        node = trie.nodes[node].next[slot];
      }
      trie.nodes[node].matches.rows[t] |= 1u << r;
    }
  }
  // Pass each node's rows on down to the nodes below it (parents precede children).
  for (std::size_t node = 0; node < trie.size; ++node) {
    for (const std::uint16_t child : trie.nodes[node].next) {
      if (child == 0) continue;
      for (std::size_t t = 0; t < word_table_count; ++t) {
        trie.nodes[child].matches.rows[t] |= trie.nodes[node].matches.rows[t];
      }
    }
  }
  return trie;
}

inline constexpr word_trie trie = make_trie();

}  // namespace detail

namespace detail {

// The node that the first two characters of a text lead to, 0 for none: every word has at
// least two characters, so most characters of a text are told to begin nothing by one look.
struct pair_table {
  std::uint16_t node[32][32] = {};  // rows of 32: found by a shift
};
constexpr pair_table make_pairs() {
  pair_table p{};
  for (int first = 0; first < trie_slots; ++first) {
    const std::uint16_t a = trie.nodes[0].next[first];
    if (a == 0) continue;
    for (int second = 0; second < trie_slots; ++second)
      p.node[first][second] = trie.nodes[a].next[second];
  }
  for (const table_ref& t : tables) {
    for (std::size_t r = 0; r < t.size; ++r) {
      if (t.words[r].size() < 2) throw "a word of fewer than two characters";
    }
  }
  return p;
}
inline constexpr pair_table pairs = make_pairs();

// The trie's children alone, a node to 64 bytes, for the walks of a scan: the walk finds a
// node's children by a shift of its number instead of a multiplication.
struct child_table {
  alignas(64) std::uint16_t of[trie_capacity()][32] = {};
};
constexpr child_table make_children() {
  child_table c{};
  for (std::size_t n = 0; n < trie.size; ++n) {
    for (int slot = 0; slot < trie_slots; ++slot) c.of[n][slot] = trie.nodes[n].next[slot];
  }
  return c;
}
inline constexpr child_table children = make_children();

// The node of a scan's position (engine/free_text_reader.h): that of pairs, or digits_node
// where a digit begins a run of digits; end_node marks the zero that ends the text.
inline constexpr std::uint16_t digits_node = 0xFFFE;
inline constexpr std::uint16_t end_node = 0xFFFD;
constexpr pair_table make_scan_pairs() {
  pair_table p = make_pairs();
  for (std::uint16_t& node : p.node[digit_slot]) node = digits_node;  // the end too
  return p;
}
inline constexpr pair_table scan_pairs = make_scan_pairs();

// The node of the first two characters of text, 0 when no word begins with them.
inline std::uint16_t pair_node(std::string_view text) {
  if (text.size() < 2) return 0;
  return pairs.node[slots.of[static_cast<unsigned char>(text[0])]]
                   [slots.of[static_cast<unsigned char>(text[1])]];
}

}  // namespace detail

// The trie node that the words beginning at the front of text lead to (its deepest on the
// text's path), 0 when no word begins there.
inline std::uint16_t word_node(std::string_view text) {
  std::uint16_t at = detail::pair_node(text);
  if (at == 0) return 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    const std::uint16_t next =
        detail::children.of[at][detail::slots.of[static_cast<unsigned char>(text[i])]];
    if (next == 0) break;
    at = next;
  }
  return at;
}

// Every row of every table that the text begins with, found in one walk over the text.
inline const word_matches& match_words(std::string_view text) {
  return detail::trie.nodes[word_node(text)].matches;
}

// Whether a component could begin at the front of the text: a digit, or the first two
// characters of some word. Most characters of a text begin nothing.
inline bool may_begin_component(std::string_view text) {
  if (text.empty()) return false;
  return (text[0] >= '0' && text[0] <= '9') || detail::pair_node(text) != 0;
}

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
constexpr unit_group unit_word_group(int row) {  // row 1..14
  if (row <= 1) return unit_group::minute;
  if (row <= 3) return unit_group::hour;
  if (row <= 6) return unit_group::day;
  if (row <= 8) return unit_group::week;
  if (row == 9) return unit_group::fortnight;
  if (row <= 11) return unit_group::year;
  return unit_group::month;
}

// Groups of time_keywords.
enum class time_keyword : std::uint8_t { none, before, after, noon, midnight, am, pm, start, now };
constexpr time_keyword time_keyword_group(int row) {  // row 1..22
  if (row <= 3) return time_keyword::before;
  if (row <= 5) return time_keyword::after;
  if (row <= 7) return time_keyword::noon;
  if (row == 8) return time_keyword::midnight;
  if (row <= 11) return time_keyword::am;
  if (row <= 17) return time_keyword::pm;
  if (row <= 20) return time_keyword::start;
  return time_keyword::now;
}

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
inline int last_matching_row(std::string_view text, word_table table, int first, int last) {
  return last_row(match_words(text).of(table) & row_range(first, last));
}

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
// The keyword that take_date_keyword reads from these matches, and the length of its word;
// none when no row matches.
constexpr date_keyword date_keyword_of(const word_matches& m, std::size_t& length) {
  // One run over both tables: a date special found after a unit word replaces it.
  if (const int special = last_row(m.of(word_table::date_specials))) {
    length = date_specials[special - 1].size();
    return special == 1   ? date_keyword::today
           : special == 2 ? date_keyword::tomorrow
                          : date_keyword::last;
  }
  const int unit = last_row(m.of(word_table::unit_words) & row_range(4, 14));
  if (unit == 0) return date_keyword::none;
  length = unit_words[unit - 1].size();
  switch (unit_word_group(unit)) {
    case unit_group::day: return date_keyword::day;
    case unit_group::week: return date_keyword::week;
    case unit_group::fortnight: return date_keyword::fortnight;
    case unit_group::year: return date_keyword::year;
    default: return date_keyword::month;
  }
}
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
    if (!may_begin_component(text)) {
      text.remove_prefix(1);
      continue;
    }
    Component c(text);
    if (c.value == -1) {
      text.remove_prefix(1);
    } else {
      list.push_back(c);
    }
  }
}

// The first components of a text, as many as a grammar looks at, and how many the text
// gave in all: a parse keeps them without allocating.
template <class Component, std::size_t Capacity>
class leading_components {
 public:
  static_assert(std::is_trivially_copyable_v<Component>);
  void push_back(const Component& c) {
    if (count_ < Capacity) std::memcpy(&storage_[count_ * sizeof(Component)], &c, sizeof c);
    ++count_;
    too_long_ = too_long_ || c.too_long;
  }
  // A component of the kind of the constant pattern with this value. Copying a whole
  // component that was just made field by field would wait for the processor to put its
  // parts together; a pattern and the value are copied apart.
  void push_back(const Component& pattern, std::int32_t value) {
    if (count_ < Capacity) {
      unsigned char* slot = &storage_[count_ * sizeof(Component)];
      std::memcpy(slot, &pattern, sizeof pattern);
      std::memcpy(slot + offsetof(Component, value), &value, sizeof value);
    }
    ++count_;
    too_long_ = too_long_ || pattern.too_long;
  }
  // Every component, also those past the first Capacity.
  std::size_t size() const { return count_; }
  // The first min(size(), Capacity) of them.
  const Component* data() const {
    return std::launder(reinterpret_cast<const Component*>(storage_));
  }
  // Some component is a number too long to read.
  bool too_long() const { return too_long_; }

 private:
  // Left uninitialised: only the components pushed are read.
  alignas(Component) unsigned char storage_[Capacity * sizeof(Component)];
  std::size_t count_ = 0;
  bool too_long_ = false;
};

// The buffer a parse works on: the text up to its first zero character, as a zero-terminated
// buffer holds it.
constexpr std::string_view buffer_text(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

}  // namespace engine
