#include "engine/exceptions.h"

#include <cmath>
#include <cstdint>

#include "engine/event.h"
#include "platform/portable/date_format.h"
#include "platform/portable/datetime.h"
#include "platform/portable/strings.h"

namespace engine {

namespace {

// The run-time library's integer conversion, as the event editor checks the tokens.
bool parse_int(const std::string& s, int& value) {
  std::int32_t v;
  if (!rt::try_str_to_int(s, v)) return false;
  value = v;
  return true;
}

int year_of_current_minute() {
  try {
    return rt::decode_date(curr_date_time).year;
  } catch (const rt::convert_error&) {
    return 0;  // no date token can then be formed
  }
}

// The editor accepts the English day names in every locale, so they match too: a
// MON-FRI typed under a German or French locale would otherwise exclude nothing.
const std::array<std::string, 7> english_day_names = {"SUN", "MON", "TUE", "WED",
                                                      "THU", "FRI", "SAT"};

// Index 0..6 of the first day whose upper-cased locale or English name is name, or -1.
int find_day(const std::array<std::string, 7>& upper_names, const std::string& name) {
  for (int i = 0; i < 7; ++i) {
    if (upper_names[i] == name) return i;
  }
  for (int i = 0; i < 7; ++i) {
    if (english_day_names[i] == name) return i;
  }
  return -1;
}

int minute_of_day(double dt) {
  const rt::time_parts t = rt::decode_time(dt);
  return t.hour * 60 + t.minute;
}

}  // namespace

bool try_exception_date(const std::string& token, int year, double& date) {
  static const std::string months = "XXJANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  int day;
  if (!parse_int(token.substr(0, 2), day)) return false;
  const std::string letters = rt::upper_case(token.size() > 2 ? token.substr(2, 3) : std::string());
  const std::size_t pos = letters.empty() ? std::string::npos : months.find(letters);
  const int month = pos == std::string::npos ? 0 : static_cast<int>((pos + 1) / 3);
  return rt::try_encode_date(year, month, day, date);
}

double exception_date(const std::string& token) {
  double date;
  if (!try_exception_date(token, year_of_current_minute(), date)) {
    throw rt::convert_error("'" + token + "' is not a valid date");
  }
  return date;
}

int time_hhmm(double dt) {
  const rt::time_parts t = rt::decode_time(dt);
  return t.hour * 100 + t.minute;
}

void split_range(const std::string& token, std::string& first, std::string& second) {
  const std::size_t hyphen = token.find('-');
  if (hyphen == std::string::npos) {
    first.clear();
    second = rt::upper_case(token);
  } else {
    first = rt::upper_case(token.substr(0, hyphen));
    second = rt::upper_case(token.substr(hyphen + 1));
  }
}

exception_filter::exception_filter(const std::string& exceptions,
                                   const std::array<std::string, 7>& day_names, int year)
    : year_(year) {
  std::array<std::string, 7> upper_names;
  for (int i = 0; i < 7; ++i) upper_names[i] = rt::upper_case(day_names[i]);
  std::size_t start = 0;
  while (start < exceptions.size()) {
    std::size_t end = exceptions.find(' ', start);
    if (end == std::string::npos) end = exceptions.size();
    add_token(exceptions.substr(start, end - start), upper_names);
    start = end + 1;
  }
}

exception_filter::exception_filter(const std::string& exceptions)
    : exception_filter(exceptions, rt::locale_settings().short_day_names,
                       year_of_current_minute()) {}

void exception_filter::add_token(const std::string& token,
                                 const std::array<std::string, 7>& upper_names) {
  std::string first, second;
  switch (token.size()) {
    case 3: {
      const std::string name = rt::upper_case(token);
      for (int i = 0; i < 7; ++i) {
        if (upper_names[i] == name || english_day_names[i] == name) days_.set(i);
      }
      break;
    }
    case 4: {
      int hhmm;
      if (!parse_int(token, hhmm)) break;
      for (int m = 0; m < 1440; ++m) {
        if ((m / 60) * 100 + m % 60 == hhmm) minutes_.set(m);
      }
      break;
    }
    case 5: {
      double date;
      if (try_exception_date(token, year_, date)) dates_.emplace_back(date, date);
      break;
    }
    case 7: {
      // The cyclic walk from the first named day to the second; both halves must be
      // day names, or the token matches nothing.
      split_range(token, first, second);
      const int from = find_day(upper_names, first);
      const int to = find_day(upper_names, second);
      if (from < 0 || to < 0) break;
      for (int i = 0, day = from; i < 7; ++i, day = (day + 1) % 7) {
        days_.set(day);
        if (day == to) break;
      }
      break;
    }
    case 9: {
      split_range(token, first, second);
      int low, high;
      if (first.empty() || !parse_int(first, low) || !parse_int(second, high)) break;
      for (int m = 0; m < 1440; ++m) {
        const int hhmm = (m / 60) * 100 + m % 60;
        if (low <= hhmm && hhmm <= high) minutes_.set(m);
      }
      break;
    }
    case 11: {
      split_range(token, first, second);
      double low, high;
      if (first.empty() || !try_exception_date(first, year_, low) ||
          !try_exception_date(second, year_, high)) {
        break;
      }
      if (low <= high) dates_.emplace_back(low, high);
      break;
    }
    default: break;  // no form of this length: skipped
  }
}

bool exception_filter::refuses_day(double dt) const {
  if (days_[rt::day_of_week(dt) - 1]) return true;
  const double date = std::trunc(dt);
  for (const auto& [low, high] : dates_) {
    if (low <= date && date <= high) return true;
  }
  return false;
}

bool exception_filter::allows(double dt) const {
  return !minutes_[minute_of_day(dt)] && !refuses_day(dt);
}

int exception_filter::next_free_minute(int minute_of_day) const {
  int m = minute_of_day;
  while (m < 1440 && minutes_[m]) ++m;
  return m;
}

bool exceptions_allow(const std::string& exceptions, double dt) {
  if (exceptions.empty()) return true;
  try {
    return exception_filter(exceptions).allows(dt);
  } catch (const rt::convert_error&) {
    return true;  // an occurrence outside the calendar: no token can match it
  }
}

}  // namespace engine
