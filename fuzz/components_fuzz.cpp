// The component scheme: every component that a builder keeps recognised exactly one kind,
// the text is consumed, the readers take something or leave the text as it was, and the
// letter case of A..Z changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/period_parser.h"
#include "engine/word_tables.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return s;
}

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
    check(c.value == again[i].value && c.digits == again[i].digits &&
          c.number_word == again[i].number_word && c.fraction == again[i].fraction &&
          c.day_word == again[i].day_word && c.month_word == again[i].month_word);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string upper_text = upper(text);
  check_readers(text);

  std::string_view view = text;
  engine::t_period_comp_list list;
  engine::build_period_components(view, list);
  check(view.empty() && list.size() <= text.size());
  std::string_view upper_view = upper_text;
  engine::t_period_comp_list again;
  engine::build_period_components(upper_view, again);
  check_period(list, again);
  return 0;
}
