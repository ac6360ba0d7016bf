// The clocks that the free-text parsers count from. Both can be replaced, so that a test
// fixes the date and time a parse runs on.
#pragma once

#include <functional>

#include "platform/portable/datetime.h"

namespace engine {

using clock_source = std::function<rt::date_time()>;

// The local date and time at the moment of a parse: today's date and the current hour
// and minute. The system's clock unless replaced.
rt::date_time parser_now();
// An empty source restores the system's clock.
void set_parser_clock(clock_source now);

// The base of relative times (in 5 minutes, 2 hours): the program's current minute,
// curr_date_time, which its main clock keeps, unless another source is set. An empty source
// restores curr_date_time.
rt::date_time relative_time_base();
void set_relative_time_base(clock_source base);

// The system's local date and time, to the second.
rt::date_time system_local_now();

// parser_now() with the parts that the grammars count from.
struct parser_moment {
  rt::date_time now = 0;
  rt::date_time today = 0;  // the date of now
  rt::date_parts date{};    // today's day, month and year
  int weekday = 0;          // today's, 1 (Sunday) .. 7
  rt::time_parts time{};    // the hour and minute of now
};
// Kept until the clock moves on (and good until the next call on this thread).
const parser_moment& parser_moment_now();

}  // namespace engine
