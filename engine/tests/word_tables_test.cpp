#include "engine/word_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/portable/strings.h"

using namespace engine;

namespace {

// Runs a reader on a copy of text; gives its value and what it left of the text.
template <class Reader>
std::int32_t read(Reader reader, const std::string& text, std::string* rest = nullptr) {
  std::string_view view(text);
  const std::int32_t v = reader(view);
  if (rest) *rest = std::string(view);
  return v;
}

}  // namespace

TEST(WordTables, EveryNumberAndOrdinalWordReadsAsItsRowValue) {
  const int expected[29] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,  14, 15,
                            16, 17, 18, 19, 20, 30, 40, 50, 60, 70, 80, 90, 100, 2};
  for (int row = 1; row <= 29; ++row) {
    bool flag = false;
    std::string rest;
    const std::string word(number_words[row - 1]);
    EXPECT_EQ(read([&](std::string_view& t) { return take_number_word(flag, t); }, word, &rest),
              expected[row - 1])
        << word;
    EXPECT_TRUE(flag) << word;
    EXPECT_EQ(rest, "") << word;
  }
  for (int row = 1; row <= 28; ++row) {
    bool flag = false;
    std::string rest;
    const std::string word(ordinal_words[row - 1]);
    EXPECT_EQ(read([&](std::string_view& t) { return take_ordinal_word(flag, t); }, word, &rest),
              expected[row - 1])
        << word;
    EXPECT_TRUE(flag) << word;
    EXPECT_EQ(rest, "") << word;
  }
}

TEST(WordTables, TheLastMatchingRowWinsAndOnlyItsWordIsTaken) {
  struct Case {
    const char* text;
    std::int32_t value;
    const char* rest;
  };
  const Case numbers[] = {
      {"seventeen", 17, ""},
      {"seven", 7, ""},
      {"sixty", 60, ""},
      {"eighteen", 18, ""},
      {"ninety", 90, ""},
      {"ninetieth", 9, "tieth"},
      {"SEVENTY seven", 70, " seven"},
      {"couples", 2, "s"},
      {"ninth", -1, "ninth"},
      {"twelfth", -1, "twelfth"},
      {"hundredth", 100, "th"},
      {"", -1, ""},
      {"x one", -1, "x one"},
  };
  for (const Case& c : numbers) {
    bool flag = false;
    std::string rest;
    EXPECT_EQ(read([&](std::string_view& t) { return take_number_word(flag, t); }, c.text, &rest),
              c.value)
        << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
    EXPECT_EQ(flag, c.value != -1) << c.text;
  }
  bool ordinal = false;
  EXPECT_EQ(read([&](std::string_view& t) { return take_ordinal_word(ordinal, t); }, "nintieth"),
            90);
  EXPECT_EQ(read([&](std::string_view& t) { return take_ordinal_word(ordinal, t); }, "twentieth"),
            20);
  EXPECT_EQ(read([&](std::string_view& t) { return take_ordinal_word(ordinal, t); }, "ninth"), -1);
}

TEST(WordTables, TimeKeywordsReadAsTheirGroups) {
  struct Case {
    const char* text;
    time_keyword kind;
    const char* rest;
  };
  const Case cases[] = {
      {"to", time_keyword::before, ""},
      {"til", time_keyword::before, ""},
      {"before", time_keyword::before, "e"},
      {"past", time_keyword::after, ""},
      {"after", time_keyword::after, ""},
      {"midday", time_keyword::noon, "ay"},
      {"noon", time_keyword::noon, ""},
      {"midnight", time_keyword::midnight, "ight"},
      {"am", time_keyword::am, ""},
      {"a.m.", time_keyword::am, ""},
      {"morning", time_keyword::am, "ing"},
      {"pm", time_keyword::pm, ""},
      {"P.M.", time_keyword::pm, ""},
      {"afternoon", time_keyword::pm, "oon"},
      {"arvo", time_keyword::pm, ""},
      {"evening", time_keyword::pm, "ning"},
      {"tonight", time_keyword::pm, "ght"},
      {"start", time_keyword::start, ""},
      {"power up", time_keyword::start, " up"},
      {"boot", time_keyword::start, ""},
      {"now", time_keyword::now, ""},
      {"current", time_keyword::now, "ent"},
      {"today", time_keyword::before, "day"},
  };
  for (const Case& c : cases) {
    time_keyword kind = time_keyword::none;
    std::string rest;
    EXPECT_EQ(read([&](std::string_view& t) { return take_time_keyword(kind, t); }, c.text, &rest),
              -2)
        << c.text;
    EXPECT_EQ(kind, c.kind) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
  time_keyword kind = time_keyword::none;
  EXPECT_EQ(read([&](std::string_view& t) { return take_time_keyword(kind, t); }, "t"), -1);
  EXPECT_EQ(kind, time_keyword::none);
}

TEST(WordTables, DateKeywordsTakeUnitRowsFourToFourteenThenTheSpecials) {
  struct Case {
    const char* text;
    date_keyword kind;
    const char* rest;
  };
  const Case cases[] = {
      {"day", date_keyword::day, ""},
      {"daily", date_keyword::day, ""},
      {"dy", date_keyword::day, ""},
      {"weeks", date_keyword::week, "s"},
      {"wk", date_keyword::week, ""},
      {"fortnight", date_keyword::fortnight, "ight"},
      {"year", date_keyword::year, ""},
      {"yr", date_keyword::year, ""},
      {"mth", date_keyword::month, ""},
      {"month", date_keyword::month, ""},
      {"mnth", date_keyword::month, ""},
      {"today", date_keyword::today, "ay"},
      {"TOMORROW", date_keyword::tomorrow, "ORROW"},
      {"last", date_keyword::last, "t"},
  };
  for (const Case& c : cases) {
    date_keyword kind = date_keyword::none;
    std::string rest;
    EXPECT_EQ(read([&](std::string_view& t) { return take_date_keyword(kind, t); }, c.text, &rest),
              0)
        << c.text;
    EXPECT_EQ(kind, c.kind) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
  date_keyword kind = date_keyword::none;
  for (const char* text : {"min", "hour", "hr", "mon"}) {
    EXPECT_EQ(read([&](std::string_view& t) { return take_date_keyword(kind, t); }, text), -1)
        << text;
  }
}

TEST(WordTables, MonthAndDayNames) {
  for (int row = 1; row <= 12; ++row) {
    bool flag = false;
    std::string rest;
    const std::string text = std::string(month_names[row - 1]) + "xy";
    EXPECT_EQ(read([&](std::string_view& t) { return take_month_name(flag, t); }, text, &rest),
              row);
    EXPECT_EQ(rest, "xy");
  }
  bool flag = false;
  std::string rest;
  EXPECT_EQ(read([&](std::string_view& t) { return take_month_name(flag, t); }, "MARCH", &rest), 3);
  EXPECT_EQ(rest, "CH");
  EXPECT_EQ(read([&](std::string_view& t) { return take_month_name(flag, t); }, "sept"), 9);
  EXPECT_EQ(read([&](std::string_view& t) { return take_month_name(flag, t); }, "ma"), -1);
  for (int row = 1; row <= 7; ++row) {
    bool day = false;
    const std::string text(day_names[row - 1]);
    EXPECT_EQ(read([&](std::string_view& t) { return take_day_name(day, t); }, text), row) << text;
    EXPECT_TRUE(day);
  }
  bool day = false;
  EXPECT_EQ(read([&](std::string_view& t) { return take_day_name(day, t); }, "WEDNESDAY", &rest),
            4);
  EXPECT_EQ(rest, "NESDAY");
}

TEST(WordTables, UnitAndFractionRowsOfTheTimeReader) {
  struct Case {
    const char* text;
    std::int32_t value;
    bool minutes, hours;
  };
  const Case cases[] = {
      {"min", 0, true, false}, {"minutes", 0, true, false}, {"hour", 0, false, true},
      {"hr", 0, false, true},  {"day", -1, false, false},   {"week", -1, false, false},
  };
  for (const Case& c : cases) {
    bool minutes = false, hours = false;
    EXPECT_EQ(read([&](std::string_view& t) { return take_time_unit(minutes, hours, t); }, c.text),
              c.value)
        << c.text;
    EXPECT_EQ(minutes, c.minutes) << c.text;
    EXPECT_EQ(hours, c.hours) << c.text;
  }
  EXPECT_EQ(unit_word_group(1), unit_group::minute);
  const unit_group groups[14] = {unit_group::minute, unit_group::hour, unit_group::hour,
                                 unit_group::day,    unit_group::day,  unit_group::day,
                                 unit_group::week,   unit_group::week, unit_group::fortnight,
                                 unit_group::year,   unit_group::year, unit_group::month,
                                 unit_group::month,  unit_group::month};
  for (int row = 1; row <= 14; ++row) EXPECT_EQ(unit_word_group(row), groups[row - 1]) << row;
}

TEST(WordTables, DigitReadersStopAtTheirLimitButTakeEveryDigit) {
  struct Case {
    const char* text;
    int max;
    std::int32_t value;
    const char* rest;
  };
  const Case cases[] = {
      {"12345678x", 8, 12345678, "x"},
      {"123456789", 8, 0, ""},
      {"0930", 4, 930, ""},
      {"12345 6", 4, 0, " 6"},
      {"3rd", 8, 3, "rd"},
      {"x1", 8, -1, "x1"},
      {"00000000000000000000000001", 4, 0, ""},
  };
  for (const Case& c : cases) {
    bool digits = false;
    std::string rest;
    EXPECT_EQ(
        read([&](std::string_view& t) { return take_digits(digits, t, c.max); }, c.text, &rest),
        c.value)
        << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
    EXPECT_EQ(digits, c.value != -1) << c.text;
  }
}

TEST(WordTables, OnlyAsciiLettersChangeCase) {
  EXPECT_EQ(lower_ascii('A'), 'a');
  EXPECT_EQ(lower_ascii('Z'), 'z');
  EXPECT_EQ(lower_ascii('@'), '@');
  EXPECT_EQ(lower_ascii('['), '[');
  EXPECT_EQ(lower_ascii('\xC4'), '\xC4');
  EXPECT_FALSE(begins_with_word("on", "one"));
  EXPECT_FALSE(begins_with_word("one", ""));
  EXPECT_TRUE(begins_with_word("ONE", "one"));
}

TEST(WordTables, BufferEndsAtItsFirstZero) {
  EXPECT_EQ(buffer_text(std::string_view("ab\0cd", 5)), "ab");
  EXPECT_EQ(buffer_text("abc"), "abc");
}

// The one walk through every table finds exactly the rows that the text begins with, as
// testing each row in turn does: for every word of every table, cut short, run on into
// other letters, in capitals, and behind another letter.
TEST(WordTables, OneWalkFindsEveryRowTheTextBeginsWith) {
  std::vector<std::string> texts = {"", "a", ".", "a.m.x", "P.M.", "x", "9am"};
  for (const detail::table_ref& t : detail::tables) {
    for (std::size_t r = 0; r < t.size; ++r) {
      const std::string w(t.words[r]);
      for (const char* tail : {"", "s", "day", "teenth", "."}) texts.push_back(w + tail);
      texts.push_back(w.substr(0, w.size() - 1));
      texts.push_back(rt::upper_case(w) + "X");
      texts.push_back("x" + w);
    }
  }
  for (const std::string& text : texts) {
    const word_matches& m = match_words(text);
    for (std::size_t table = 0; table < word_table_count; ++table) {
      std::uint32_t expected = 0;
      for (std::size_t r = 0; r < detail::tables[table].size; ++r) {
        if (begins_with_word(text, detail::tables[table].words[r])) expected |= 1u << r;
      }
      EXPECT_EQ(m.rows[table], expected) << text << " in table " << table;
    }
    // The quick look before a component is read never passes over one.
    const bool begins_something =
        (!text.empty() && text[0] >= '0' && text[0] <= '9') ||
        std::any_of(std::begin(m.rows), std::end(m.rows), [](std::uint32_t r) { return r != 0; });
    EXPECT_TRUE(!begins_something || may_begin_component(text)) << text;
  }
}
