// Free-text periods: "2 weeks", "fortnight", "half an hour", "twenty five minutes", "daily".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/free_text.h"

namespace engine {

// One recognised number or word of a period text.
struct t_period_component {
  bool number = false;  // digits or number_word
  bool digits = false;
  bool number_word = false;
  bool minutes_word = false;
  bool hours_word = false;
  bool day_word = false;
  bool week_word = false;
  bool fortnight_word = false;
  bool month_word = false;
  bool year_word = false;
  bool fraction = false;  // quarter or half
  // More than 4 digits: value is 0, but the number was not read.
  bool too_long = false;
  // The number, 15 or 30 for a fraction, 0 for a unit word, -1 when nothing was recognised.
  std::int32_t value = -1;

  // Recognised nothing.
  t_period_component() = default;
  // Reads one component from the front of text (create).
  explicit t_period_component(std::string_view& text);
  // The longest run of digits whose number is read.
  static constexpr std::size_t max_digits = 4;
  std::int32_t get_value() const { return value; }
};

using t_period_comp_list = std::vector<t_period_component>;

// The six counts of a period text.
struct period_counts {
  std::uint16_t months = 0;
  std::uint16_t years = 0;
  std::uint16_t weeks = 0;
  std::uint16_t days = 0;
  std::uint16_t hours = 0;
  std::uint16_t minutes = 0;
};

// Readers of the period component, tried in this order.
std::int32_t take_period_digits(bool& digits, std::string_view& text);  // at most 4 digits
std::int32_t take_period_unit(t_period_component& c, std::string_view& text);
// fraction_words: "qtr" and "quart" 15, "half" 30; sets fraction_flag. Shared with the time
// parser.
std::int32_t take_fraction_word(bool& fraction_flag, std::string_view& text);

// Tries the readers in order; returns the component's value.
std::int32_t classify_period_token(t_period_component& c, std::string_view& text);

void build_period_components(std::string_view& text, t_period_comp_list& list);
void clear_period(period_counts& counts);
// The grammar: the counts that the components give.
void interpret_period(const t_period_comp_list& list, period_counts& counts);

// The counts of a period text, all 0 when nothing is recognised or the text holds a number
// too long to read. Consumes text.
void parse_period(period_counts& counts, std::string& text);

// The count of a period and its unit code, status recognised; empty_or_none (unit is then
// left as it was, the result 0), not_recognised (result 0, unit 0). text is not changed.
std::int32_t period_text_to_count(const std::string& text, std::uint8_t& unit,
                                  parse_status& status);
// The same of a text scanned already (which the date and time parsers may read too).
std::int32_t period_text_to_count(const text_scan& text, std::uint8_t& unit, parse_status& status);

}  // namespace engine
