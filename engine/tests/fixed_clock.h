// Fixes the parsers' clock, the relative-time base and the international settings for one
// test, and restores them afterwards.
#pragma once

#include "engine/intl_settings.h"
#include "engine/parser_clock.h"
#include "platform/portable/datetime.h"

namespace engine::testing {

inline rt::date_time at(int y, int mo, int d, int h = 0, int mi = 0) {
  return rt::encode_date(y, mo, d) + rt::encode_time(h, mi);
}

class fixed_clock {
 public:
  fixed_clock() { set(at(2024, 5, 15, 10, 20)); }
  ~fixed_clock() {
    set_parser_clock(nullptr);
    set_relative_time_base(nullptr);
    uses_24_hour_clock = false;
    month_first = false;
  }
  fixed_clock(const fixed_clock&) = delete;
  fixed_clock& operator=(const fixed_clock&) = delete;

  // The system's date and time; the relative base follows as the current minute.
  void set(rt::date_time now) {
    set_parser_clock([now] { return now; });
    set_base(now + 1.0 / 86400000);
  }
  void set_base(rt::date_time base) {
    set_relative_time_base([base] { return base; });
  }
};

}  // namespace engine::testing
