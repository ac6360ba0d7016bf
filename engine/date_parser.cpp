#include "engine/date_parser.h"

#include "engine/free_text_reader.h"
#include "engine/intl_settings.h"
#include "engine/parser_clock.h"
#include "engine/word_tables.h"
#include "platform/portable/datetime.h"

namespace engine {

namespace {

// What a trie node's matches mean to the date readers, tried in their order: the component
// and the length of its word.
constexpr t_date_component date_word_of(const word_matches& m, std::size_t& length) {
  t_date_component c;
  date_keyword kind = date_keyword::none;
  if (const int row = last_row(m.of(word_table::ordinal_words))) {
    c.ordinal = true;
    c.value = number_row_value(row);
    length = ordinal_words[row - 1].size();
  } else if (const int row = last_row(m.of(word_table::number_words))) {
    c.number_word = true;
    c.value = number_row_value(row);
    length = number_words[row - 1].size();
  } else if ((kind = date_keyword_of(m, length)) != date_keyword::none) {
    c.value = 0;
  } else if (const int row = last_row(m.of(word_table::month_names))) {
    c.month_name = true;
    c.value = row;
    length = 3;
  } else if (const int row = last_row(m.of(word_table::day_names))) {
    c.day_name = true;
    c.value = row;
    length = day_names[row - 1].size();
  }
  switch (kind) {
    case date_keyword::day: c.day_word = true; break;
    case date_keyword::week: c.week_word = true; break;
    case date_keyword::fortnight: c.fortnight_word = true; break;
    case date_keyword::year: c.year_word = true; break;
    case date_keyword::month: c.month_word = true; break;
    case date_keyword::today: c.today_word = true; break;
    case date_keyword::tomorrow: c.tomorrow_word = true; break;
    case date_keyword::last: c.last_word = true; break;
    case date_keyword::none: break;
  }
  c.number = c.ordinal || c.number_word;
  return c;
}

constexpr auto date_words = detail::make_node_words<t_date_component>(date_word_of);

}  // namespace

t_date_component::t_date_component(std::string_view& text) {
  *this = detail::read_component(text, date_words);
}

void build_date_components(std::string_view& text, t_date_comp_list& list) {
  build_components<t_date_component>(text, list);
}

std::int64_t expand_year(std::int64_t y, int today_year) {
  if (y > 99) return y;
  const std::int64_t low = today_year - 49;
  const std::int64_t century = low - ((low % 100) + 100) % 100;
  std::int64_t year = century + y;
  if (year < low) year += 100;
  return year;
}

namespace {

using comp = t_date_component;

// Day, month and year are kept wide, so that a value too large for the 16-bit results
// makes the date invalid instead of wrapping round to another date.
class date_grammar {
 public:
  std::int64_t day = 0, month = 0, year = 0;
  std::int32_t weekday = -1, nth = 0;

  date_grammar() {
    const parser_moment& moment = parser_moment_now();
    today_ = moment.today;
    today_weekday_ = moment.weekday;
    const rt::date_parts& t = moment.date;
    today_day_ = t.day;
    today_month_ = t.month;
    today_year_ = t.year;
  }

  // The date-time of the parts when the last date set from one is still what they hold:
  // then it needs no encoding again.
  bool known_date(rt::date_time& dt) const {
    if (day != known_day_ || month != known_month_ || year != known_year_) return false;
    dt = known_;
    return true;
  }

  void apply(const comp* c, std::size_t count) {
    switch (count) {
      case 1: one(c[0]); break;
      case 2: two(c[0], c[1]); break;
      case 3: three(c[0], c[1], c[2]); break;
      case 4: four(c[0], c[1], c[2], c[3]); break;
      default: break;
    }
  }

 private:
  double today_;
  int today_weekday_;
  int today_day_, today_month_, today_year_;
  rt::date_time known_ = 0;
  std::int64_t known_day_ = -1, known_month_ = -1, known_year_ = -1;

  void today_date() {
    day = today_day_;
    month = today_month_;
    year = today_year_;
  }

  // today + n days; past 31 December 9999 no date.
  void today_plus(std::int64_t n) { set_date(today_ + static_cast<double>(n)); }

  void set_date(double dt) {
    if (dt < rt::min_date_time || dt >= rt::max_date_time) {
      day = month = year = 0;
      return;
    }
    const double ahead = dt - today_;
    if (ahead >= 0 && ahead <= 62) {
      // Within two months of today (most relative dates): counted on from today's date.
      int d = today_day_ + static_cast<int>(ahead), m = today_month_, y = today_year_;
      for (int length; d > (length = rt::month_days(y, m));) {
        d -= length;
        if (++m == 13) {
          m = 1;
          ++y;
        }
      }
      day = d;
      month = m;
      year = y;
    } else {
      const rt::date_parts parts = rt::decode_date(dt);
      day = parts.day;
      month = parts.month;
      year = parts.year;
    }
    known_ = dt;
    known_day_ = day;
    known_month_ = month;
    known_year_ = year;
  }

  // The first of the seven days after today that falls on weekday w.
  double next_weekday(int w) const {
    int ahead = (w - today_weekday_ + 7) % 7;
    if (ahead == 0) ahead = 7;
    return today_ + ahead;
  }

  void roll_month() {
    if (day <= today_day_) {
      if (++month == 13) {
        month = 1;
        ++year;
      }
    }
  }

  void roll_year() {
    year = today_year_;
    if (month < today_month_ || (month == today_month_ && day < today_day_)) ++year;
  }

  void swap_day_month() { std::swap(day, month); }

  void add_months(std::int64_t n) {
    year += n / 12;
    month += n % 12;
    if (month > 12) {
      month -= 12;
      ++year;
    }
  }

  // The scan month and year are set; c1 is "last" or a number, c2 a day name.
  void find_nth_weekday(const comp& c1, const comp& c2, int scan_month, std::int64_t scan_year,
                        int start_day) {
    weekday = c2.value;
    nth = c1.last_word ? 6 : c1.value;
    day = 0;
    const bool last = c1.last_word;
    if (!last && (nth < 1 || nth > 5)) return;
    for (;;) {
      if (scan_year < rt::min_year || scan_year > rt::max_year) {
        day = 0;
        return;
      }
      const int y = static_cast<int>(scan_year);
      const int length = rt::month_days(y, scan_month);
      const int first = rt::day_of_week(rt::encode_date(y, scan_month, 1));
      const int first_match = 1 + (weekday - first + 7) % 7;
      const int count = (length - first_match) / 7 + 1;
      int i = 0;
      for (int d = first_match; d <= length; d += 7) {
        ++i;
        if ((i == nth || (last && i == count)) && d > start_day) {
          day = d;
          month = scan_month;
          year = scan_year;
          return;
        }
      }
      start_day = 0;
      if (++scan_month == 13) {
        scan_month = 1;
        ++scan_year;
      }
    }
  }

  // The scan year of a named month: this year, or next year for a month already past.
  std::int64_t year_of_month(int m) const { return today_year_ + (m < today_month_ ? 1 : 0); }

  void last_day_of_this_month() {
    today_date();
    day = rt::month_days(today_year_, today_month_);
    weekday = -2;
    nth = 7;
  }

  static bool last_or_number(const comp& c) { return c.last_word || c.number; }

  void one(const comp& c1) {
    if (c1.number && c1.value > 0 && c1.value < 99) {  // 15, fifteenth
      day = c1.value;
      month = today_month_;
      year = today_year_;
      roll_month();
    }
    if (c1.value > 9999) {  // 1121999, 251299
      const std::int64_t v = c1.value;
      if (v > 999998) {
        year = v % 10000;
        month = (v / 10000) % 100;
        day = v / 1000000;
      } else {
        day = v / 10000;
        month = (v / 100) % 100;
        year = expand_year(v % 100, today_year_);
      }
      if (month_first) swap_day_month();
    }
    if (c1.today_word) today_date();
    if (c1.day_word || c1.tomorrow_word) today_plus(1);
    if (c1.day_name) set_date(next_weekday(c1.value));
    if (c1.week_word) today_plus(7);
    if (c1.fortnight_word) today_plus(14);
    if (c1.month_word) {  // next month
      day = today_day_;
      month = today_month_ + 1;
      year = today_year_;
      if (month == 13) {
        month = 1;
        ++year;
      }
    }
    if (c1.year_word) {  // next year
      day = today_day_;
      month = today_month_;
      year = today_year_ + 1;
    }
  }

  void two(const comp& c1, const comp& c2) {
    if (c1.month_name && c2.number) {  // dec 25
      month = c1.value;
      day = c2.value;
      roll_year();
    }
    if (c1.day_name && c2.number && c2.value > 0 && c2.value < 99) {  // fri 13
      day = c2.value;
      month = today_month_;
      year = today_year_;
      roll_month();
    }
    if (c1.number && c2.month_name) {  // 25 dec
      day = c1.value;
      month = c2.value;
      roll_year();
    }
    if (c1.number && c2.number) {  // 25/12
      day = c1.value;
      month = c2.value;
      if (month_first) swap_day_month();
      roll_year();
    }
    if (c1.number_word && c2.ordinal) {  // twenty first
      day = c1.value + c2.value;
      month = today_month_;
      year = today_year_;
      roll_month();
    }
    if (c1.tomorrow_word && c2.week_word) today_plus(8);
    if (c1.week_word && c2.tomorrow_word) today_plus(8);
    if (c1.week_word && c2.today_word) today_plus(7);
    if (c1.day_word && c2.tomorrow_word) today_plus(2);                // day after tomorrow
    if (c1.day_name && c2.day_word) set_date(next_weekday(c1.value));  // monday
    if (c1.day_name && c2.week_word) set_date(next_weekday(c1.value) + 7);
    if (c1.week_word && c2.day_name) set_date(next_weekday(c2.value) + 7);
    if (c1.day_name && c2.fortnight_word) set_date(next_weekday(c1.value) + 14);
    if (c1.fortnight_word && c2.day_name) set_date(next_weekday(c2.value) + 14);
    if (c1.number && c2.day_word) today_plus(c1.value);  // 3 days
    if (c1.number && c2.week_word) today_plus(7 * std::int64_t{c1.value});
    if (c1.number && c2.fortnight_word) today_plus(14 * std::int64_t{c1.value});
    if (c1.number && c2.month_word) {  // 3 months
      today_date();
      add_months(c1.value);
    }
    if (c1.number && c2.year_word) {  // 2 years
      day = today_day_;
      month = today_month_;
      year = std::int64_t{today_year_} + c1.value;
    }
    if (last_or_number(c1) && c2.day_name) {  // last fri, 2nd fri
      find_nth_weekday(c1, c2, today_month_, today_year_, today_day_);
    }
    if (c1.last_word && c2.day_word) last_day_of_this_month();
  }

  void three(const comp& c1, const comp& c2, const comp& c3) {
    if (c1.number && c2.number && c3.digits) {  // 25/12/99
      day = c1.value;
      month = c2.value;
      year = expand_year(c3.value, today_year_);
      if (month_first) swap_day_month();
    }
    if (c1.month_name && c2.number && c3.digits) {  // dec 25 99
      month = c1.value;
      day = c2.value;
      year = expand_year(c3.value, today_year_);
    }
    if (c1.month_name && c2.number && c3.ordinal) {  // dec twenty fifth
      month = c1.value;
      day = std::int64_t{c2.value} + c3.value;
      roll_year();
    }
    if (c1.number && c2.month_name && c3.digits) {  // 25 dec 1999
      day = c1.value;
      month = c2.value;
      year = expand_year(c3.value, today_year_);
    }
    if (c1.number && c2.ordinal && (c3.month_name || c3.ordinal)) {  // twenty first of march
      day = std::int64_t{c1.value} + c2.value;
      month = c3.value;
      roll_year();
    }
    if (c1.day_name && c2.day_word && c3.number && c3.value > 0 && c3.value < 99) {
      day = c3.value;  // friday the 13th
      month = today_month_;
      year = today_year_;
      roll_month();
    }
    if (c1.day_name && c2.day_word && c3.week_word) set_date(next_weekday(c1.value) + 7);
    if (c1.week_word && c2.day_name && c3.day_word) set_date(next_weekday(c2.value) + 7);
    if (c1.day_name && c2.day_word && c3.fortnight_word) set_date(next_weekday(c1.value) + 14);
    if (c1.fortnight_word && c2.day_name && c3.day_word) set_date(next_weekday(c2.value) + 14);
    if (last_or_number(c1) && c2.day_name && c3.month_name) {  // last fri dec
      find_nth_weekday(c1, c2, c3.value, year_of_month(c3.value), 0);
    }
    if (last_or_number(c1) && c2.day_name && (c3.month_word || c3.day_word)) {
      // last fri of the month; last friday
      find_nth_weekday(c1, c2, today_month_, today_year_, today_day_);
    }
    if (c1.last_word && c2.day_word && c3.month_word) last_day_of_this_month();
    if (c1.last_word && c2.day_word && c3.month_name) {  // last day of february
      weekday = -2;
      nth = 7;
      month = c3.value;
      year = year_of_month(c3.value);
      day = rt::month_days(static_cast<int>(year), c3.value);
    }
  }

  void four(const comp& c1, const comp& c2, const comp& c3, const comp& c4) {
    if (c1.month_name && c2.number && c3.ordinal && c4.digits) {  // dec twenty fifth 99
      month = c1.value;
      day = std::int64_t{c2.value} + c3.value;
      year = expand_year(c4.value, today_year_);
    }
    if (c1.number && c2.ordinal && (c3.month_name || c3.ordinal) && c4.digits) {
      // twenty fifth dec 1999; twenty first of the third 2000
      day = std::int64_t{c1.value} + c2.value;
      month = c3.value;
      year = expand_year(c4.value, today_year_);
    }
    if (last_or_number(c1) && c2.day_name && c3.day_word && c4.month_name) {
      // last friday in december
      find_nth_weekday(c1, c2, c4.value, year_of_month(c4.value), 0);
    }
    if (last_or_number(c1) && c2.day_name && c3.day_word && c4.month_word) {
      // 2nd monday of next month
      find_nth_weekday(c1, c2, today_month_, today_year_, today_day_);
    }
  }
};

std::uint16_t result16(std::int64_t v) {
  return v >= 0 && v <= 0xFFFF ? static_cast<std::uint16_t>(v) : 0;
}

// Parses text into the wide parts. A number of more than 8 digits was not read: no rule
// applies to a text that holds one.
date_grammar run_grammar(const text_scan& text) {
  date_grammar g;
  leading_components<t_date_component, 4> list;
  scan_components<t_date_component>(text, date_words, list);
  if (!list.too_long()) g.apply(list.data(), list.size());
  return g;
}

void hand_back(const date_grammar& g, std::uint16_t& day, std::uint16_t& month, std::uint16_t& year,
               std::int32_t& weekday, std::int32_t& nth) {
  day = result16(g.day);
  month = result16(g.month);
  year = result16(g.year);
  weekday = g.weekday;
  nth = g.nth;
}

}  // namespace

void parse_date(std::uint16_t& day, std::uint16_t& month, std::uint16_t& year,
                std::int32_t& weekday, std::int32_t& nth, std::string& text) {
  hand_back(run_grammar(text_scan(text)), day, month, year, weekday, nth);
  text.clear();
}

double date_text_to_date(const std::string& text, std::uint16_t& day, std::uint16_t& month,
                         std::uint16_t& year, std::int32_t& weekday, std::int32_t& nth,
                         parse_status& status) {
  // The parse reads the text through the scan, which stands for the copy it consumes.
  return date_text_to_date(text_scan(text), day, month, year, weekday, nth, status);
}

double date_text_to_date(const text_scan& text, std::uint16_t& day, std::uint16_t& month,
                         std::uint16_t& year, std::int32_t& weekday, std::int32_t& nth,
                         parse_status& status) {
  const date_grammar g = run_grammar(text);
  hand_back(g, day, month, year, weekday, nth);
  if (text.whole().empty() || text.whole() == "none") {
    status = parse_status::empty_or_none;
    return 0;
  }
  // The wide parts: a value that would not fit its 16-bit field is no date.
  rt::date_time dt = 0;
  const bool fits = g.year >= rt::min_year && g.year <= rt::max_year && g.month >= 1 &&
                    g.month <= 12 && g.day >= 1 && g.day <= 31;
  if (!fits || (!g.known_date(dt) &&
                !rt::try_encode_date(static_cast<int>(g.year), static_cast<int>(g.month),
                                     static_cast<int>(g.day), dt))) {
    status = parse_status::not_recognised;
    return 0;
  }
  status = weekday == -1 ? parse_status::recognised : parse_status::monthly_special;
  return dt;
}

}  // namespace engine
