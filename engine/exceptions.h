// The exceptions matcher: whether an event's exceptions text lets one occurrence through.
//
// The text is a list of tokens separated by single spaces; a token's form is known by its
// length: 3 a short day name (SAT), 4 a time HHMM (0930), 5 a date ddMMM (25DEC), 7 a day
// range (MON-FRI, cyclic), 9 a time range (1200-1330), 11 a date range (24DEC-26DEC). Day
// names are the locale's short day names or the English ones (SUN .. SAT), letter case
// ignored; dates lie in the year of curr_date_time. A token of any other length, or one
// that does not have its form (from a damaged event file), matches nothing.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <utility>
#include <vector>

namespace rt {
struct format_settings;
}

namespace engine {

// True when no token of exceptions matches the occurrence dt. Never throws.
bool exceptions_allow(const std::string& exceptions, double dt);

// The date of a ddMMM token in the year of curr_date_time, at midnight. Throws
// rt::convert_error when the day is no number, the month letters are not found or the
// day does not exist in that month.
double exception_date(const std::string& token);
// As exception_date, but false instead of throwing.
bool try_exception_date(const std::string& token, int year, double& date);

// The hour of dt times 100 plus its minute: 09:30 gives 930.
int time_hhmm(double dt);

// first := the characters before the first "-", second := those after it, both
// upper-cased. Without a hyphen first is empty and second the whole token.
void split_range(const std::string& token, std::string& first, std::string& second);

// An exceptions text read once, for testing many occurrences: which weekdays, minutes of
// the day and dates (in one year) its tokens refuse.
class exception_filter {
 public:
  // Reads the tokens with the given short day names ([0] Sunday), besides the English
  // ones, and the year of date tokens.
  exception_filter(const std::string& exceptions, const std::array<std::string, 7>& day_names,
                   int year);
  // With the locale's short day names and the year of curr_date_time.
  explicit exception_filter(const std::string& exceptions);

  bool allows(double dt) const;
  // A day or date token refuses every occurrence on dt's day.
  bool refuses_day(double dt) const;
  bool refuses_weekday(int weekday) const { return days_[weekday - 1]; }
  // minute_of_day 0..1439 (hour * 60 + minute).
  bool refuses_minute(int minute_of_day) const { return minutes_[minute_of_day]; }
  // The first minute of the day from minute_of_day on that no time token refuses; 1440
  // when there is none.
  int next_free_minute(int minute_of_day) const;
  bool refuses_every_weekday() const { return days_.all(); }
  bool refuses_every_minute() const { return minutes_.all(); }
  // Whether any date token applies, and the year its dates lie in.
  bool has_dates() const { return !dates_.empty(); }
  int year() const { return year_; }

 private:
  void add_token(const std::string& token, const std::array<std::string, 7>& upper_names);

  int year_;
  std::bitset<7> days_;                           // [0] Sunday
  std::bitset<1440> minutes_;                     // [0] 00:00
  std::vector<std::pair<double, double>> dates_;  // inclusive ranges of midnights
};

}  // namespace engine
