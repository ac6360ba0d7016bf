// Free-text times: "930", "9:30", "nine thirty", "twenty one forty five", "9 pm",
// "quarter past nine", "twenty to ten", "noon", "now", "in 5 minutes", "2 hours".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/free_text.h"

namespace engine {

// One recognised number or word of a time text.
struct t_time_component {
  bool number = false;  // digits or number_word
  bool digits = false;  // value the number (0 for more than 4 digits)
  bool number_word = false;
  bool fraction = false;  // "qtr", "quart" (15) or "half" (30); not a number
  bool before_word = false;
  bool after_word = false;
  bool noon_word = false;
  bool midnight_word = false;
  bool am_word = false;
  bool pm_word = false;
  bool start_word = false;
  bool now_word = false;
  bool minutes_word = false;
  bool hours_word = false;
  // More than 4 digits: value is 0, but the number was not read.
  bool too_long = false;
  // The number; 15 or 30 for a fraction; -2 for a keyword; 0 for a unit word; -1 when
  // nothing was recognised.
  std::int32_t value = -1;

  // Recognised nothing.
  t_time_component() = default;
  // Reads one component from the front of text (create).
  explicit t_time_component(std::string_view& text);
  // The longest run of digits whose number is read.
  static constexpr std::size_t max_digits = 4;
  std::int32_t get_value() const { return value; }
};

using t_time_comp_list = std::vector<t_time_component>;

void build_time_components(std::string_view& text, t_time_comp_list& list);

// The time of a time text. hour and minute are 99 when the text did not give them; minute
// is 61 for a relative time that falls on another day. On the 12-hour clock (the default)
// hour is a 12-hour hour and is_am tells the half of the day; on the 24-hour clock
// (uses_24_hour_clock) hour is 0..23. next_day: the time lies on the day after today.
// Values outside the clock can come out (17:30 on the 12-hour clock); encoding them fails.
// The current time is the parsers' clock's; relative times count from relative_time_base().
// Consumes text.
void parse_time(std::uint16_t& hour, std::uint16_t& minute, bool& is_am, bool& next_day,
                std::string& text);
// The same of a text scanned already (which the date and period parsers may read too); the
// text is not changed.
void parse_time(std::uint16_t& hour, std::uint16_t& minute, bool& is_am, bool& next_day,
                const text_scan& text);

// A 12-hour hour and half of the day as a 24-hour hour; an hour above 12 gives 99.
std::uint16_t to_24_hour(std::uint16_t hour, bool is_am);
// A 24-hour hour as a 12-hour hour (0 is 12 am, 12 is 12 pm) and its half of the day.
void to_12_hour(std::uint16_t hour24, std::uint16_t& hour12, bool& is_am);

}  // namespace engine
