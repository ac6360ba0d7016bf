// Free-text dates: "25/12/99", "25 dec 1999", "dec twenty fifth", "tomorrow", "friday",
// "3 days", "monday week", "next month", and the monthly specials "2nd tuesday",
// "last friday in december" and "last day of the month".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/free_text.h"

namespace engine {

// One recognised number or word of a date text. Exactly one kind besides number is set.
struct t_date_component {
  bool number = false;  // digits, number_word or ordinal
  bool digits = false;  // value the number (0 for more than 8 digits)
  bool number_word = false;
  bool ordinal = false;
  bool month_name = false;  // value the month 1..12
  bool day_name = false;    // value the weekday 1 (Sunday) .. 7
  bool today_word = false;
  bool tomorrow_word = false;
  bool last_word = false;
  bool day_word = false;  // also the end of every English day name
  bool week_word = false;
  bool fortnight_word = false;
  bool month_word = false;
  bool year_word = false;
  // More than 8 digits: value is 0, but the number was not read.
  bool too_long = false;
  // The reader's value; 0 for every keyword; -1 when nothing was recognised.
  std::int32_t value = -1;

  // Recognised nothing.
  t_date_component() = default;
  // Reads one component from the front of text (create).
  explicit t_date_component(std::string_view& text);
  // The longest run of digits whose number is read.
  static constexpr std::size_t max_digits = 8;
  std::int32_t get_value() const { return value; }
};

using t_date_comp_list = std::vector<t_date_component>;

void build_date_components(std::string_view& text, t_date_comp_list& list);

// What a parse gives: day, month and year (0 means not set; a value that does not fit in
// 16 bits is given as 0), weekday -1 for a plain date, 1..7 for the nth weekday of a month,
// -2 for the last day of a month; nth 0 for a plain date, 1..5 or 6 (the last such weekday),
// 7 for the last day of a month.
//
// The grammar. Consumes text. Today's date is the parsers' clock's.
void parse_date(std::uint16_t& day, std::uint16_t& month, std::uint16_t& year,
                std::int32_t& weekday, std::int32_t& nth, std::string& text);

// The date of a date text as a date-time number (whole days), with its parts; status
// recognised for a plain date, monthly_special for one whose weekday is not -1, and for
// empty_or_none and not_recognised the result is 0. The parts are written whatever the
// status. text is not changed.
double date_text_to_date(const std::string& text, std::uint16_t& day, std::uint16_t& month,
                         std::uint16_t& year, std::int32_t& weekday, std::int32_t& nth,
                         parse_status& status);
// The same of a text scanned already (which the time and period parsers may read too).
double date_text_to_date(const text_scan& text, std::uint16_t& day, std::uint16_t& month,
                         std::uint16_t& year, std::int32_t& weekday, std::int32_t& nth,
                         parse_status& status);

// A year typed as y, today's year being today_year: y above 99 is the year itself; a one- or
// two-digit year is the year ending in y from 49 years before to 50 years after today's year.
std::int64_t expand_year(std::int64_t y, int today_year);

}  // namespace engine
