// Date texts on any day of the calendar: the parse never fails or hangs, its status and
// results hang together, and the letter case of A..Z changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/date_parser.h"
#include "engine/intl_settings.h"
#include "engine/parser_clock.h"
#include "fuzz/fuzz_checks.h"
#include "platform/portable/datetime.h"
#include "platform/portable/strings.h"

namespace {

using fuzz::check;
using rt::lower_case;

struct parsed {
  double result;
  std::uint16_t day, month, year;
  std::int32_t weekday, nth, status;
};

parsed parse(const std::string& text) {
  parsed p{};
  engine::parse_status status;
  p.result = engine::date_text_to_date(text, p.day, p.month, p.year, p.weekday, p.nth, status);
  p.status = static_cast<std::int32_t>(status);
  return p;
}

}  // namespace

// The first three bytes choose today (any day of the years 1..9999, often near its ends)
// and month_first; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const unsigned pick = data[0] | (data[1] << 8);
  const double first = rt::encode_date(1, 1, 1);
  const double last = rt::encode_date(9999, 12, 31);
  double today;
  switch (data[2] & 3) {
    case 0: today = first + (pick % 400); break;
    case 1: today = last - (pick % 400); break;
    default: today = rt::encode_date(2024, 1, 1) + (pick % 20000) - 10000; break;
  }
  engine::month_first = (data[2] & 4) != 0;
  engine::set_parser_clock([today] { return today + 0.5; });
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  const parsed p = parse(text);
  const bool empty_or_none = text.empty() || text == "none";
  check((p.status == 1) == empty_or_none);
  check(p.weekday == -1 || p.weekday == -2 || (p.weekday >= 1 && p.weekday <= 7));
  switch (p.status) {
    case 0:
    case 3: {
      check((p.status == 3) == (p.weekday != -1));
      double dt;
      check(rt::try_encode_date(p.year, p.month, p.day, dt) && dt == p.result);
      if (p.status == 3 && p.weekday > 0) check(rt::day_of_week(p.result) == p.weekday);
      if (p.status == 3 && p.weekday == -2) check(p.day == rt::month_days(p.year, p.month));
      break;
    }
    case 1:
    case 2: check(p.result == 0); break;
    default: check(false);
  }
  const std::string lowered = lower_case(text);
  if (!empty_or_none && lowered != "none") {
    const parsed q = parse(lowered);
    check(q.status == p.status && q.result == p.result && q.day == p.day && q.month == p.month &&
          q.year == p.year && q.weekday == p.weekday && q.nth == p.nth);
  }
  engine::set_parser_clock(nullptr);
  return 0;
}
