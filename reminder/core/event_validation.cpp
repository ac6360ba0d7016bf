#include "reminder/core/event_validation.h"

#include <array>

#include "engine/exceptions.h"
#include "engine/period.h"
#include "platform/portable/strings.h"

namespace reminder {

namespace {

constexpr const char* invalid_value = "Invalid value";

bool unreadable(const std::string& part) { return part == unreadable_mark; }
bool has_mark(const std::string& verdict) { return !verdict.empty() && verdict[0] == '?'; }

constexpr std::array<const char*, 7> day_names = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
bool is_day_name(const std::string& s) {
  for (const char* d : day_names) {
    if (s == d) return true;
  }
  return false;
}

// A period of a unit the editor never writes: such a field cannot be stored again.
bool damaged_unit(std::int32_t count, std::uint8_t unit) {
  return count != 0 && unit > engine::unit_year;
}

}  // namespace

int page_of(editor_field f) {
  switch (f) {
    case editor_field::text: return 0;
    case editor_field::sound_path:
    case editor_field::sound_count:
    case editor_field::sound_spacing: return 2;
    case editor_field::exceptions: return 3;
    default: return 1;
  }
}

std::int64_t conv_to_mins(std::int32_t count, std::uint8_t unit) {
  static constexpr std::int64_t minutes[engine::unit_count] = {1, 60, 1440, 10080, 40320, 525600};
  if (count == 0 || unit > engine::unit_year) return 0;
  return count * minutes[unit];
}

std::int32_t parse_exception_time(const std::string& token) {
  std::int32_t v;
  if (!rt::try_str_to_int(token, v) || v < 0 || v > 2359) return -1;
  return v;
}

double parse_exception_date(const std::string& token) {
  double date;
  if (token.size() < 5 || !engine::try_exception_date(token.substr(0, 5), 1999, date)) return 0;
  return date;
}

int check_exception_token(const std::string& t) {
  switch (t.size()) {
    case 3: return std::string("SUNMONTUEWEDTHUFRISAT").find(t) == std::string::npos ? 31 : 0;
    case 4: return parse_exception_time(t) < 0 ? 33 : 0;
    case 5: return parse_exception_date(t) == 0 ? 32 : 0;
    case 7: return is_day_name(t.substr(0, 3)) && t[3] == '-' && is_day_name(t.substr(4)) ? 0 : 31;
    case 9: {
      const std::int32_t low = parse_exception_time(t.substr(0, 4));
      const std::int32_t high = parse_exception_time(t.substr(5));
      return low >= 0 && high >= 0 && low < high && t[4] == '-' ? 0 : 33;
    }
    case 11: {
      const double low = parse_exception_date(t.substr(0, 5));
      const double high = parse_exception_date(t.substr(6));
      return low != 0 && high != 0 && low < high && t[5] == '-' ? 0 : 32;
    }
    default: return 30;
  }
}

int validate_event(const validation_input& in) {
  const schedule_summary& s = in.summary;
  const engine::t_event_data& d = in.record;
  const bool faults[] = {
      unreadable(s.date),
      unreadable(s.time),
      unreadable(s.recurrence) || damaged_unit(d.recurr_count, d.recurr_unit),
      unreadable(s.until),
      unreadable(s.warning) || damaged_unit(d.warn_count, d.warn_unit),
      unreadable(s.rewarn) || damaged_unit(d.rewarn_count, d.rewarn_unit),
      unreadable(s.reserved) || damaged_unit(d.reserved_count, d.reserved_unit),
      has_mark(in.sound_path_text),
      has_mark(in.sound_count_text),
      has_mark(in.sound_spacing_text),
  };
  for (int i = 0; i < 10; ++i) {
    if (faults[i]) return i + 1;
  }
  const std::int64_t recurr = conv_to_mins(d.recurr_count, d.recurr_unit);
  const std::int64_t warn = conv_to_mins(d.warn_count, d.warn_unit);
  if (recurr > 0 && warn >= recurr) return 20;
  if (warn > 0 && conv_to_mins(d.rewarn_count, d.rewarn_unit) >= warn) return 21;
  int code = 0;
  if (recurr > 0 && conv_to_mins(d.reserved_count, d.reserved_unit) >= recurr) {
    code = 22;
  } else if (d.until_date > 1.0 && d.until_date < d.date - engine::tolerance) {
    code = 23;
  }
  std::size_t start = 0;
  while (start < d.exceptions.size()) {
    std::size_t end = d.exceptions.find(' ', start);
    if (end == std::string::npos) end = d.exceptions.size();
    if (const int c = check_exception_token(d.exceptions.substr(start, end - start))) return c;
    start = end + 1;
  }
  return code;
}

validation_fault describe_fault(int code) {
  using f = editor_field;
  static constexpr f first_ten[] = {f::date,        f::time,         f::recurr,   f::until,
                                    f::warning,     f::rewarn,       f::reserved, f::sound_path,
                                    f::sound_count, f::sound_spacing};
  if (code >= 1 && code <= 10) {
    const f field = first_ten[code - 1];
    return {invalid_value, field, page_of(field)};
  }
  switch (code) {
    case 20: return {"Warning Period must be less than Recurr Period", f::warning, 1};
    case 21: return {"Warning Recurr must be less than Warning Period", f::rewarn, 1};
    case 22: return {"Reserved Period must be less than Recurr Period", f::reserved, 1};
    case 23: return {"Until Date must be greater than or equal to Date", f::until, 1};
    case 30: return {"Unrecognized exception text", f::exceptions, 3};
    case 31: return {"Invalid exception text - week day", f::exceptions, 3};
    case 32: return {"Invalid exception text - date", f::exceptions, 3};
    default: return {"Invalid exception text - time", f::exceptions, 3};
  }
}

void normalize_exceptions(std::string& exceptions) {
  std::string out;
  for (std::size_t i = 0; i < exceptions.size(); ++i) {
    if (exceptions[i] != ' ') {
      out += exceptions[i];
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  exceptions = out;
}

std::string read_exceptions_memo(const std::string& memo_text) {
  std::string e = rt::upper_case(memo_text);
  normalize_exceptions(e);
  return e;
}

}  // namespace reminder
