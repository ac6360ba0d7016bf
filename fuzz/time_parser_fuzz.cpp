// Time texts at any minute of the day, on either clock: the parse never fails or hangs,
// its results hang together, and the letter case of A..Z changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/intl_settings.h"
#include "engine/parser_clock.h"
#include "engine/time_parser.h"
#include "fuzz/fuzz_checks.h"
#include "platform/portable/datetime.h"
#include "platform/portable/strings.h"

namespace {

using fuzz::check;
using rt::lower_case;

struct parsed {
  std::uint16_t hour = 0, minute = 0;
  bool is_am = false, next_day = false;
};

parsed parse(const std::string& text) {
  parsed p;
  std::string buffer = text;
  engine::parse_time(p.hour, p.minute, p.is_am, p.next_day, buffer);
  check(buffer.empty());
  return p;
}

}  // namespace

// The first three bytes choose the current minute, the clock and the program's current
// minute (the same, unset, or off by up to a day); the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int minute_of_day = (data[0] | (data[1] << 8)) % 1440;
  const double now = rt::encode_date(2024, 2, 29) + minute_of_day / 1440.0;
  engine::uses_24_hour_clock = (data[2] & 1) != 0;
  double base;
  switch ((data[2] >> 1) & 3) {
    case 0: base = 0; break;
    case 1: base = now + (data[2] >> 3) / 24.0 - 0.5; break;
    default: base = now + 1.0 / 86400000; break;
  }
  engine::set_parser_clock([now] { return now; });
  engine::set_relative_time_base([base] { return base; });
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  const parsed p = parse(text);
  if (engine::uses_24_hour_clock) check(!p.next_day);
  if (text.empty()) {
    check(p.hour == 99 && p.minute == 99 && !p.next_day);
    check(p.is_am == (minute_of_day < 720));
  }
  // A time on the 12-hour clock that the program can encode.
  if (!engine::uses_24_hour_clock && p.minute < 60) {
    const std::uint16_t h24 = engine::to_24_hour(p.hour, p.is_am);
    check(h24 == 99 || h24 < 24);
  }
  // "h:mm" on the 12-hour clock is the next such time after now, today or tomorrow.
  int h = -1, mm = -1;
  const std::size_t colon = text.find(':');
  if (!engine::uses_24_hour_clock && (colon == 1 || colon == 2) && text.size() == colon + 3) {
    const auto digit = [&](std::size_t i) {
      return text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -100;
    };
    h = colon == 1 ? digit(0) : digit(0) * 10 + digit(1);
    mm = digit(colon + 1) * 10 + digit(colon + 2);
    if (h < 1 || h > 12 || mm < 0 || mm > 59) h = -1;
  }
  if (h > 0) {
    check(p.hour == h && p.minute == mm);
    const int at = engine::to_24_hour(p.hour, p.is_am) * 60 + mm + (p.next_day ? 1440 : 0);
    check(at > minute_of_day && at - minute_of_day <= 720);
  }
  const parsed q = parse(lower_case(text));
  check(q.hour == p.hour && q.minute == p.minute && q.is_am == p.is_am && q.next_day == p.next_day);
  engine::set_parser_clock(nullptr);
  engine::set_relative_time_base(nullptr);
  engine::uses_24_hour_clock = false;
  return 0;
}
