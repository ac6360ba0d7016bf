// The component scheme: every component that a builder keeps recognised exactly one kind,
// the text is consumed, the readers take something or leave the text as it was, and the
// letter case of A..Z changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/date_parser.h"
#include "engine/period_parser.h"
#include "engine/time_parser.h"
#include "engine/word_tables.h"
#include "fuzz/fuzz_checks.h"
#include "platform/portable/strings.h"

namespace {

using fuzz::check;
using rt::lower_case;

template <class Reader>
void check_reader(std::string_view text, Reader reader) {
  std::string_view rest = text;
  const std::int32_t v = reader(rest);
  if (v == -1) {
    check(rest.size() == text.size());
  } else {
    check(rest.size() < text.size());
    check(text.substr(text.size() - rest.size()) == rest);
  }
}

void check_readers(std::string_view text) {
  bool flag = false, flag2 = false;
  engine::date_keyword dk = engine::date_keyword::none;
  engine::time_keyword tk = engine::time_keyword::none;
  check_reader(text, [&](std::string_view& t) { return engine::take_date_digits(flag, t); });
  check_reader(text, [&](std::string_view& t) { return engine::take_time_digits(flag, t); });
  check_reader(text, [&](std::string_view& t) { return engine::take_number_word(flag, t); });
  check_reader(text, [&](std::string_view& t) { return engine::take_ordinal_word(flag, t); });
  check_reader(text, [&](std::string_view& t) { return engine::take_date_keyword(dk, t); });
  check_reader(text, [&](std::string_view& t) { return engine::take_month_name(flag, t); });
  check_reader(text, [&](std::string_view& t) { return engine::take_day_name(flag, t); });
  check_reader(text, [&](std::string_view& t) { return engine::take_time_keyword(tk, t); });
  check_reader(text, [&](std::string_view& t) { return engine::take_time_unit(flag, flag2, t); });
  check_reader(text, [&](std::string_view& t) { return engine::take_fraction_word(flag, t); });
}

void check_period(const engine::t_period_comp_list& list, const engine::t_period_comp_list& again) {
  check(list.size() == again.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const engine::t_period_component& c = list[i];
    check(c.value >= 0 && c.value <= 9999);
    const int kinds = c.digits + c.number_word + c.minutes_word + c.hours_word + c.day_word +
                      c.week_word + c.fortnight_word + c.month_word + c.year_word + c.fraction;
    check(kinds == 1);
    check(c.number == (c.digits || c.number_word));
    if (c.too_long) check(c.digits && c.value == 0);
    check(c.value == again[i].value && c.digits == again[i].digits &&
          c.number_word == again[i].number_word && c.fraction == again[i].fraction &&
          c.day_word == again[i].day_word && c.month_word == again[i].month_word);
  }
}

void check_date(const engine::t_date_comp_list& list, const engine::t_date_comp_list& again) {
  check(list.size() == again.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const engine::t_date_component& c = list[i];
    const int kinds = c.digits + c.number_word + c.ordinal + c.month_name + c.day_name +
                      c.today_word + c.tomorrow_word + c.last_word + c.day_word + c.week_word +
                      c.fortnight_word + c.month_word + c.year_word;
    check(kinds == 1);
    check(c.number == (c.digits || c.number_word || c.ordinal));
    check(c.value >= 0 && c.value <= 99999999);
    if (c.month_name) check(c.value >= 1 && c.value <= 12);
    if (c.day_name) check(c.value >= 1 && c.value <= 7);
    if (c.too_long) check(c.digits && c.value == 0);
    check(c.value == again[i].value && c.digits == again[i].digits &&
          c.ordinal == again[i].ordinal && c.month_name == again[i].month_name &&
          c.day_name == again[i].day_name && c.last_word == again[i].last_word);
  }
}

void check_time(const engine::t_time_comp_list& list, const engine::t_time_comp_list& again) {
  check(list.size() == again.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const engine::t_time_component& c = list[i];
    const int keywords = c.before_word + c.after_word + c.noon_word + c.midnight_word + c.am_word +
                         c.pm_word + c.start_word + c.now_word;
    const int kinds =
        c.digits + c.number_word + c.fraction + keywords + c.minutes_word + c.hours_word;
    check(kinds == 1);
    check(c.number == (c.digits || c.number_word));
    check(keywords == 1 ? c.value == -2 : c.value >= 0 && c.value <= 9999);
    check(c.value == again[i].value && c.digits == again[i].digits &&
          c.before_word == again[i].before_word && c.pm_word == again[i].pm_word &&
          c.hours_word == again[i].hours_word);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string upper_text = rt::upper_case(text);
  check_readers(text);

  std::string_view view = text;
  engine::t_period_comp_list list;
  engine::build_period_components(view, list);
  check(view.empty() && list.size() <= text.size());
  std::string_view upper_view = upper_text;
  engine::t_period_comp_list again;
  engine::build_period_components(upper_view, again);
  check_period(list, again);

  view = text;
  upper_view = upper_text;
  engine::t_date_comp_list dates, dates_again;
  engine::build_date_components(view, dates);
  engine::build_date_components(upper_view, dates_again);
  check(view.empty() && upper_view.empty());
  check_date(dates, dates_again);

  view = text;
  upper_view = upper_text;
  engine::t_time_comp_list times, times_again;
  engine::build_time_components(view, times);
  engine::build_time_components(upper_view, times_again);
  check(view.empty() && upper_view.empty());
  check_time(times, times_again);
  return 0;
}
