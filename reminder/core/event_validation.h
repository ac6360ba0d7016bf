// The event editor's checks before it may close on OK: every field readable, the Sound
// page in range, the warning, re-warning and reserved periods shorter than the period
// they belong to, the until date not before the date, and well-formed exceptions.
#pragma once

#include <cstdint>
#include <string>

#include "engine/event.h"

namespace reminder {

// The editor's fields that a refused OK can point at, and the page each lies on.
enum class editor_field {
  text,
  date,
  time,
  recurr,
  until,
  warning,
  rewarn,
  reserved,
  sound_path,
  sound_count,
  sound_spacing,
  exceptions,
};
int page_of(editor_field f);

// The seven parts of the summary line, one per scheduling field; "???" for a field
// whose text could not be read.
struct schedule_summary {
  std::string date, time, recurrence, until, warning, rewarn, reserved;
};

constexpr const char* unreadable_mark = "???";

// Everything validation reads.
struct validation_input {
  const schedule_summary& summary;
  const std::string& sound_path_text;
  const std::string& sound_count_text;
  const std::string& sound_spacing_text;
  const engine::t_event_data& record;
};

// 0 when the entries are valid, else the code of the first fault found.
int validate_event(const validation_input& in);

// What a refused OK tells and shows.
struct validation_fault {
  const char* message;
  editor_field field;
  int page;
};
// The message, field and page of a non-zero code.
validation_fault describe_fault(int code);

// The minutes of a period (a month counts as 4 weeks, a year as 365 days). A count of 0 is
// 0 minutes whatever its unit; a unit code above 5 (only a damaged record has one) gives 0
// too: validation refuses such a field by itself.
std::int64_t conv_to_mins(std::int32_t count, std::uint8_t unit);

// A time token HHMM: its value 0..2359, or -1 when it is no number or out of range.
std::int32_t parse_exception_time(const std::string& token);
// A date token DDMON: the day and month in the year 1999, or 0 when there is no such date
// (so 29FEB is refused: a date that passes exists in every year).
double parse_exception_date(const std::string& token);
// 0 when the token has one of the forms, else its code (30 to 33).
int check_exception_token(const std::string& token);

// The exceptions text in its stored form: single spaces between tokens, none at the ends.
// Only the space separates; tabs and line breaks are part of a token.
void normalize_exceptions(std::string& exceptions);
// What leaving the exceptions memo stores (and writes back into it): the text upper-cased
// (a to z only) and normalised.
std::string read_exceptions_memo(const std::string& memo_text);

}  // namespace reminder
