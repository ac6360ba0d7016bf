#include "platform/portable/date_format.h"

#include <cstdio>

#include "platform/portable/strings.h"

namespace rt {
namespace {

bool starts_with_no_case(std::string_view s, std::size_t at, std::string_view word) {
  if (s.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (upper_char(s[at + i]) != upper_char(word[i])) return false;
  }
  return true;
}

class formatter {
 public:
  formatter(date_time dt, const format_settings& fs) : dt_(dt), fs_(fs) {}

  std::string run(std::string_view pattern) {
    append_format(pattern.empty() ? std::string_view("c") : pattern);
    return std::move(out_);
  }

 private:
  // Formats nested in formats (t, c, ddddd) expand at most two levels deep, so a locale
  // format that names itself cannot recurse without end. Each format has its own last
  // letter and 12-hour clock: neither passes into a nested format or back out of it.
  void append_format(std::string_view f) {
    if (level_ >= 2) return;
    ++level_;
    const char outer_last_token = last_token_;
    const bool outer_twelve_hour = twelve_hour_;
    last_token_ = 0;
    twelve_hour_ = false;
    std::size_t i = 0;
    while (i < f.size()) {
      const char starter = f[i];
      char token = upper_char(starter);
      if (token >= 'A' && token <= 'Z') {
        if (token == 'M' && last_token_ == 'H') token = 'N';
        last_token_ = token;
      }
      // The length of the run of the same character.
      std::size_t count = 1;
      auto take_run = [&] {
        while (i + count < f.size() && f[i + count] == starter) ++count;
      };
      switch (token) {
        case 'Y':
          take_run();
          if (count <= 2) {
            number(date().year % 100, 2);
          } else {
            number(date().year, 4);
          }
          break;
        case 'M':
          take_run();
          if (count <= 2) {
            number(date().month, static_cast<int>(count));
          } else if (count == 3) {
            out_ += fs_.short_month_names[date().month - 1];
          } else {
            out_ += fs_.long_month_names[date().month - 1];
          }
          break;
        case 'D':
          take_run();
          switch (count) {
            case 1:
            case 2: number(date().day, static_cast<int>(count)); break;
            case 3: out_ += fs_.short_day_names[day_of_week(dt_) - 1]; break;
            case 4: out_ += fs_.long_day_names[day_of_week(dt_) - 1]; break;
            case 5: append_format(fs_.short_date_format); break;
            default: append_format(fs_.long_date_format);
          }
          break;
        case 'H': {
          take_run();
          // Look ahead, outside quotes, up to the next hour letter for an am/pm letter.
          bool quoted = false;
          for (std::size_t p = i + count; p < f.size(); ++p) {
            const char c = f[p];
            if (c == '\'' || c == '"') {
              quoted = !quoted;
            } else if (!quoted && (c == 'h' || c == 'H')) {
              break;
            } else if (!quoted && (c == 'a' || c == 'A')) {
              if (starts_with_no_case(f, p, "am/pm") || starts_with_no_case(f, p, "a/p") ||
                  starts_with_no_case(f, p, "ampm")) {
                twelve_hour_ = true;
              }
              break;
            }
          }
          int h = time().hour;
          if (twelve_hour_) {
            if (h == 0) {
              h = 12;
            } else if (h > 12) {
              h -= 12;
            }
          }
          number(h, count > 2 ? 2 : static_cast<int>(count));
          break;
        }
        case 'N':
          take_run();
          number(time().minute, count > 2 ? 2 : static_cast<int>(count));
          break;
        case 'S':
          take_run();
          number(time().second, count > 2 ? 2 : static_cast<int>(count));
          break;
        case 'Z':
          take_run();
          number(time().msec, count > 3 ? 3 : static_cast<int>(count));
          break;
        case 'T':
          take_run();
          append_format(count == 1 ? fs_.short_time_format : fs_.long_time_format);
          break;
        case 'C': {
          take_run();
          append_format(fs_.short_date_format);
          const time_parts& t = time();
          if (t.hour != 0 || t.minute != 0 || t.second != 0) {
            out_ += ' ';
            append_format(fs_.long_time_format);
          }
          break;
        }
        case 'A': {
          const bool pm = time().hour >= 12;
          if (starts_with_no_case(f, i, "am/pm")) {
            out_.append(f.substr(i + (pm ? 3 : 0), 2));
            count = 5;
            twelve_hour_ = true;
          } else if (starts_with_no_case(f, i, "a/p")) {
            out_ += f[i + (pm ? 2 : 0)];
            count = 3;
            twelve_hour_ = true;
          } else if (starts_with_no_case(f, i, "ampm")) {
            out_ += pm ? fs_.time_pm : fs_.time_am;
            count = 4;
            twelve_hour_ = true;
          } else {
            out_ += starter;
          }
          break;
        }
        case '/': out_ += fs_.date_separator; break;
        case ':': out_ += fs_.time_separator; break;
        case '"':
        case '\'': {
          const std::size_t end = f.find(starter, i + 1);
          const std::size_t stop = end == std::string_view::npos ? f.size() : end;
          out_.append(f.substr(i + 1, stop - i - 1));
          count = stop - i + (end == std::string_view::npos ? 0 : 1);
          break;
        }
        default: out_ += starter;
      }
      i += count;
    }
    last_token_ = outer_last_token;
    twelve_hour_ = outer_twelve_hour;
    --level_;
  }

  void number(int value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", digits, value);
    out_ += buf;
  }

  const date_parts& date() {
    if (!have_date_) {
      date_ = decode_date(dt_);
      have_date_ = true;
    }
    return date_;
  }
  const time_parts& time() {
    if (!have_time_) {
      time_ = decode_time(dt_);
      have_time_ = true;
    }
    return time_;
  }

  date_time dt_;
  const format_settings& fs_;
  std::string out_;
  int level_ = 0;
  char last_token_ = 0;
  bool twelve_hour_ = false;
  bool have_date_ = false;
  bool have_time_ = false;
  date_parts date_;
  time_parts time_;
};

}  // namespace

format_settings english_format_settings() {
  format_settings fs;
  fs.short_day_names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  fs.long_day_names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                       "Thursday", "Friday", "Saturday"};
  fs.short_month_names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  fs.long_month_names = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
  fs.short_date_format = "m/d/yyyy";
  fs.long_date_format = "dddd, mmmm d, yyyy";
  fs.short_time_format = "h:nn ampm";
  fs.long_time_format = "h:nn:ss ampm";
  fs.time_am = "AM";
  fs.time_pm = "PM";
  fs.date_separator = '/';
  fs.time_separator = ':';
  return fs;
}

format_settings& locale_settings() {
  static format_settings settings = english_format_settings();
  return settings;
}

std::string format_date_time(std::string_view pattern, date_time dt, const format_settings& fs) {
  return formatter(dt, fs).run(pattern);
}

}  // namespace rt
