#include "engine/time_parser.h"

#include "engine/free_text_reader.h"
#include "engine/intl_settings.h"
#include "engine/parser_clock.h"
#include "engine/period_parser.h"
#include "engine/word_tables.h"
#include "platform/portable/datetime.h"

namespace engine {

namespace {

// What a trie node's matches mean to the time readers, tried in their order: the component
// and the length of its word.
constexpr t_time_component time_word_of(const word_matches& m, std::size_t& length) {
  t_time_component c;
  if (const int row = last_row(m.of(word_table::number_words))) {
    c.number_word = c.number = true;
    c.value = number_row_value(row);
    length = number_words[row - 1].size();
  } else if (const int row = last_row(m.of(word_table::fraction_words))) {
    c.fraction = true;
    c.value = row == 3 ? 30 : 15;
    length = fraction_words[row - 1].size();
  } else if (const int row = last_row(m.of(word_table::time_keywords))) {
    c.value = -2;
    length = time_keywords[row - 1].size();
    switch (time_keyword_group(row)) {
      case time_keyword::before: c.before_word = true; break;
      case time_keyword::after: c.after_word = true; break;
      case time_keyword::noon: c.noon_word = true; break;
      case time_keyword::midnight: c.midnight_word = true; break;
      case time_keyword::am: c.am_word = true; break;
      case time_keyword::pm: c.pm_word = true; break;
      case time_keyword::start: c.start_word = true; break;
      case time_keyword::now: c.now_word = true; break;
      case time_keyword::none: break;
    }
  } else if (const int row = last_row(m.of(word_table::unit_words) & row_range(1, 3))) {
    (row == 1 ? c.minutes_word : c.hours_word) = true;
    c.value = 0;
    length = unit_words[row - 1].size();
  }
  return c;
}

constexpr auto time_words = detail::make_node_words<t_time_component>(time_word_of);

}  // namespace

t_time_component::t_time_component(std::string_view& text) {
  *this = detail::read_component(text, time_words);
}

void build_time_components(std::string_view& text, t_time_comp_list& list) {
  build_components<t_time_component>(text, list);
}

std::uint16_t to_24_hour(std::uint16_t hour, bool is_am) {
  if (hour > 12) return 99;
  if (is_am) return hour == 12 ? 0 : hour;
  return hour == 12 ? 12 : static_cast<std::uint16_t>(hour + 12);
}

void to_12_hour(std::uint16_t hour24, std::uint16_t& hour12, bool& is_am) {
  is_am = hour24 < 12;
  hour12 = hour24 > 12 ? static_cast<std::uint16_t>(hour24 - 12) : hour24 == 0 ? 12 : hour24;
}

namespace {

using comp = t_time_component;

std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }

// The hour before h for a "to" time: h - 1, 12 when that is 0.
std::uint16_t hour_before(std::int32_t h) { return h - 1 == 0 ? 12 : u16(h - 1); }

bool am_or_pm(const comp& c) { return c.am_word || c.pm_word; }
bool before_or_after(const comp& c) { return c.before_word || c.after_word; }

class time_grammar {
 public:
  std::uint16_t hour = 99, minute = 99;
  bool is_am = false, next_day = false;

  time_grammar() {
    const parser_moment& moment = parser_moment_now();
    const rt::time_parts& t = moment.time;
    cur_hour_ = t.hour;
    cur_min_ = t.minute;
    today_ = moment.today;
    std::uint16_t h12;
    to_12_hour(static_cast<std::uint16_t>(cur_hour_), h12, is_am);
    cur_hour12_ = h12;
  }

  void apply(const comp* c, std::size_t count) {
    if (uses_24_hour_clock) {
      switch (count) {
        case 1: one_24h(c[0]); break;
        case 2: two_24h(c[0], c[1]); break;
        case 3: three_24h(c[0], c[1], c[2]); break;
        case 4: four_24h(c[0], c[1], c[2], c[3]); break;
        case 5: five_24h(c[0], c[1], c[2], c[3], c[4]); break;
        default: break;
      }
    } else {
      switch (count) {
        case 1: one_12h(c[0]); break;
        case 2: two_12h(c[0], c[1]); break;
        case 3: three_12h(c[0], c[1], c[2]); break;
        case 4: four_12h(c[0], c[1], c[2], c[3]); break;
        case 5: five_12h(c[0], c[1], c[2], c[3], c[4]); break;
        default: break;
      }
    }
  }

 private:
  int cur_hour_, cur_min_, cur_hour12_;
  rt::date_time today_;

  void set_hhmm(std::int32_t v) {
    hour = u16(v / 100);
    minute = u16(v % 100);
  }

  // A minute of exactly 100, as in "nine hundred", is the full hour.
  static std::uint16_t minute_of(std::int32_t v) { return v == 100 ? 0 : u16(v); }

  // Chooses the half of the day that makes hour:minute the next such time after now. Hour
  // 12 is the first hour of its half (12:45 comes before 1:00).
  void infer_am_pm() {
    const int h = hour == 12 ? 0 : hour;
    const int m = minute;
    if (cur_hour_ < 12) {
      is_am = h > cur_hour_ || (h == cur_hour_ && m > cur_min_);
    } else if ((h > cur_hour_ - 12 && h < 12) || (h == cur_hour_ - 12 && m > cur_min_)) {
      is_am = false;
    } else {
      is_am = true;
      next_day = true;
    }
  }

  // For a past-or-to minute without an hour: this hour, or the next when the minute has
  // gone by; the next hour after 23 lies on the next day.
  void roll_hour(std::uint16_t m) {
    int h = cur_hour_;
    if (m < cur_min_) {
      h = (cur_hour_ + 1) % 24;
      if (h == 0) next_day = true;
    }
    to_12_hour(static_cast<std::uint16_t>(h), hour, is_am);
  }

  // hour:minute of relative_time_base() plus the given fraction of a day; minute 61 when
  // that falls on another date than today (the same day of another month is another day).
  void relative(double days, bool twelve_hour) {
    const double t = relative_time_base() + days;
    if (t < rt::min_date_time || t >= rt::max_date_time) {
      minute = 61;
      return;
    }
    const rt::time_parts tp = rt::decode_time(t);
    minute = u16(tp.minute);
    if (twelve_hour) {
      to_12_hour(static_cast<std::uint16_t>(tp.hour), hour, is_am);
    } else {
      hour = u16(tp.hour);
    }
    if (rt::date_of(t) != today_) minute = 61;
  }

  // Past (after) or to (before) the hour h by m minutes.
  void past_or_to(const comp& keyword, std::int32_t h, std::int32_t m) {
    if (keyword.after_word) {
      hour = u16(h);
      minute = u16(m);
    } else {
      hour = hour_before(h);
      minute = u16(60 - m);
    }
  }

  // A minute past or to an hour that the text does not give.
  void past_or_to_minute(const comp& keyword, std::int32_t m) {
    minute = keyword.after_word ? u16(m) : u16(60 - m);
    roll_hour(minute);
  }

  void time_keywords_24h(const comp& c1) {
    if (c1.now_word) {
      hour = u16(cur_hour_);
      minute = u16(cur_min_);
    }
    if (c1.start_word) hour = minute = 0;
    if (c1.noon_word) {
      hour = 12;
      minute = 0;
    }
    if (c1.midnight_word) hour = minute = 0;
  }

  void time_keywords_12h(const comp& c1) {
    if (c1.now_word) {
      hour = u16(cur_hour12_);
      minute = u16(cur_min_);
      next_day = false;
    }
    if (c1.start_word) twelve(true);
    if (c1.noon_word) twelve(false);
    if (c1.midnight_word) twelve(true);
  }

  void twelve(bool am) {
    hour = 12;
    minute = 0;
    is_am = am;
    next_day = false;
  }

  void relative_time_24h(const comp& c1, const comp& c2) {
    if (c1.value == 1 && c2.start_word) hour = minute = 0;
    if (c1.value == 12 && c2.noon_word) {
      hour = 12;
      minute = 0;
      is_am = false;
    }
    if (c1.number && c2.minutes_word) relative(c1.value / 1440.0, false);
    if (c1.number && c1.value < 24 && c2.hours_word) relative(c1.value / 24.0, false);
  }

  void relative_time_12h(const comp& c1, const comp& c2) {
    if (c1.value == 1 && c2.start_word) twelve(true);
    if (c1.value == 12 && c2.noon_word) twelve(false);
    if (c1.value == 12 && c2.midnight_word) twelve(true);
    if (c1.number && c2.minutes_word) {
      relative(c1.value / 1440.0, true);
      next_day = false;
    }
    if (c1.number && c2.hours_word) {
      relative(c1.value / 24.0, true);
      next_day = false;
    }
  }

  // 24-hour clock.

  void one_24h(const comp& c1) {
    if (c1.digits && c1.value > 0 && c1.value < 9999) set_hhmm(c1.value);  // 930, 1545
    time_keywords_24h(c1);
  }

  void two_24h(const comp& c1, const comp& c2) {
    if (c1.number && c1.value >= 0 && c1.value < 99 && c2.number && c2.value >= 0 &&
        c2.value <= 100) {  // 15:45, nine hundred
      hour = u16(c1.value);
      minute = minute_of(c2.value);
    }
    const bool hhmm = c1.digits && c1.value > 0 && c1.value < 9999;
    if (hhmm && am_or_pm(c2)) set_hhmm(c1.value);   // 930 pm is 9:30
    if (hhmm && c2.hours_word) set_hhmm(c1.value);  // 1530 hours
    relative_time_24h(c1, c2);
  }

  void three_24h(const comp& c1, const comp& c2, const comp& c3) {
    const bool hh_mm = c1.number && c1.value >= 0 && c1.value < 99 && c2.number && c2.value >= 0 &&
                       c2.value <= 100;
    if (hh_mm && (c3.hours_word || am_or_pm(c3))) {  // 15 30 hrs, 9:30 pm
      hour = u16(c1.value);
      minute = minute_of(c2.value);
    }
    if (c1.number && c1.value >= 0 && c1.value < 20 && c2.number && c2.value >= 20 &&
        c2.value < 99 && c3.number && c3.value >= 0 && c3.value < 10) {  // nine forty five
      hour = u16(c1.value);
      minute = u16(c2.value + c3.value);
    }
    if (twenty_something(c1, c2) && c3.number && c3.value >= 0 && c3.value <= 100) {
      hour = u16(20 + c2.value);  // twenty one thirty
      minute = minute_of(c3.value);
    }
  }

  static bool twenty_something(const comp& c1, const comp& c2) {
    return c1.number && c1.value == 20 && c2.number && c2.value > 0 && c2.value < 10;
  }

  static bool tens_and_units(const comp& tens, const comp& units) {
    return tens.number && tens.value >= 20 && tens.value < 99 && units.number && units.value > 0 &&
           units.value < 10;
  }

  void four_24h(const comp& c1, const comp& c2, const comp& c3, const comp& c4) {
    if (twenty_something(c1, c2) && tens_and_units(c3, c4)) {  // twenty one forty five
      hour = u16(20 + c2.value);
      minute = u16(c3.value + c4.value);
    }
    if (twenty_something(c1, c2) && c3.number && c3.value >= 0 && c3.value <= 100 &&
        c4.hours_word) {  // twenty two hundred hours
      hour = u16(20 + c2.value);
      minute = minute_of(c3.value);
    }
  }

  void five_24h(const comp& c1, const comp& c2, const comp& c3, const comp& c4, const comp& c5) {
    if (twenty_something(c1, c2) && tens_and_units(c3, c4) && c5.hours_word) {
      hour = u16(20 + c2.value);
      minute = u16(c3.value + c4.value);
    }
  }

  // 12-hour clock.

  void one_12h(const comp& c1) {
    if (c1.digits && c1.value > 99 && c1.value < 9999) {  // 930
      set_hhmm(c1.value);
      infer_am_pm();
    }
    if (c1.number && c1.value < 99) {  // 9, nine
      hour = u16(c1.value);
      minute = 0;
      infer_am_pm();
    }
    time_keywords_12h(c1);
  }

  void two_12h(const comp& c1, const comp& c2) {
    if (c1.digits && c1.value > 99 && c1.value < 9999 && am_or_pm(c2)) {  // 930 pm
      set_hhmm(c1.value);
      is_am = c2.am_word;
    }
    if (c1.number && c1.value < 99 && am_or_pm(c2)) {  // 9 pm
      hour = u16(c1.value);
      minute = 0;
      is_am = c2.am_word;
    }
    if (c1.fraction && before_or_after(c2)) {  // quarter past
      past_or_to_minute(c2, c1.value);
    } else if (c1.value > 0) {
      if (before_or_after(c2)) past_or_to_minute(c2, c1.value);  // 20 past
      if (c2.value >= 0) {                                       // 9 30, nine thirty
        hour = u16(c1.value);
        minute = u16(c2.value);
        infer_am_pm();
      }
    }
    relative_time_12h(c1, c2);
  }

  static bool quarter_or_half(const comp& one, const comp& n) {
    return one.digits && one.value == 1 && n.digits && (n.value == 4 || n.value == 2);
  }

  void three_12h(const comp& c1, const comp& c2, const comp& c3) {
    if (c1.number && c2.number && c3.number) {  // nine forty five
      hour = u16(c1.value);
      minute = u16(c2.value + c3.value);
      infer_am_pm();
    }
    if (quarter_or_half(c1, c2) && before_or_after(c3)) {  // 1/4 past
      past_or_to_minute(c3, 60 / c2.value);
    }
    if (c1.fraction && before_or_after(c2) && c3.number) {  // quarter past nine
      past_or_to(c2, c3.value, c1.value);
      infer_am_pm();
      return;
    }
    if (c1.value <= 0) return;
    if (c2.number && am_or_pm(c3)) {  // 9 30 pm
      hour = u16(c1.value);
      minute = u16(c2.value);
      is_am = c3.am_word;
    }
    if (c1.value == 20 && before_or_after(c3)) {  // twenty five past
      past_or_to_minute(c3, 20 + c2.value);
    }
    if (before_or_after(c2)) {  // ten past nine
      past_or_to(c2, c3.value, c1.value);
      infer_am_pm();
    }
  }

  void four_12h(const comp& c1, const comp& c2, const comp& c3, const comp& c4) {
    if (quarter_or_half(c1, c2) && before_or_after(c3) && c4.number) {  // 1/4 past 9
      past_or_to(c3, c4.value, 60 / c2.value);
      infer_am_pm();
    }
    if (c1.value == 20 && c2.number && before_or_after(c3) && c4.number) {
      past_or_to(c3, c4.value, 20 + c2.value);  // twenty five past nine
      infer_am_pm();
    }
    if (before_or_after(c2) && am_or_pm(c4)) {  // quarter past nine pm
      past_or_to(c2, c3.value, c1.value);
      is_am = c4.am_word;
    }
  }

  void five_12h(const comp& c1, const comp& c2, const comp& c3, const comp& c4, const comp& c5) {
    if (c1.value == 20 && c2.number && c3.minutes_word && before_or_after(c4) && c5.number) {
      past_or_to(c4, c5.value, 20 + c2.value);  // twenty five minutes past nine
      infer_am_pm();
    }
    if (quarter_or_half(c1, c2) && before_or_after(c3) && c4.number && am_or_pm(c5)) {
      is_am = c5.am_word;  // 1/4 past 9 pm
      past_or_to(c3, c4.value, 60 / c2.value);
    }
    if (c1.value == 20 && c2.number && before_or_after(c3) && c4.number && am_or_pm(c5)) {
      past_or_to(c3, c4.value, 20 + c2.value);  // twenty five to ten am
      is_am = c5.am_word;
    }
  }
};

}  // namespace

void parse_time(std::uint16_t& hour, std::uint16_t& minute, bool& is_am, bool& next_day,
                std::string& text) {
  parse_time(hour, minute, is_am, next_day, text_scan(text));
  text.clear();
}

void parse_time(std::uint16_t& hour, std::uint16_t& minute, bool& is_am, bool& next_day,
                const text_scan& text) {
  time_grammar g;
  leading_components<t_time_component, 5> list;
  scan_components<t_time_component>(text, time_words, list);
  // A number of more than 4 digits was not read: no time comes of it.
  if (!list.too_long()) g.apply(list.data(), list.size());
  hour = g.hour;
  minute = g.minute;
  is_am = g.is_am;
  next_day = g.next_day;
}

}  // namespace engine
