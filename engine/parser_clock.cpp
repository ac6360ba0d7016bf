#include "engine/parser_clock.h"

#include <ctime>
#include <utility>

#include "engine/event.h"

namespace engine {

namespace {

clock_source& now_source() {
  static clock_source s;
  return s;
}
// Whether a source replaces the system's clock: without one a parse asks for no source.
constinit bool now_replaced = false;

clock_source& base_source() {
  static clock_source s;
  return s;
}

// The local date and time at second t of the system's clock.
rt::date_time local_date_time(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return rt::encode_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         rt::encode_time(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec);
}

}  // namespace

rt::date_time system_local_now() {
  const std::time_t t = std::time(nullptr);
  // The conversion to local time costs more than a whole parse: it is made once a second.
  thread_local std::time_t last_t = -1;
  thread_local rt::date_time last_now = 0;
  if (t == last_t) return last_now;
  last_now = local_date_time(t);
  last_t = t;
  return last_now;
}

rt::date_time parser_now() { return now_replaced ? now_source()() : system_local_now(); }

void set_parser_clock(clock_source now) {
  now_replaced = static_cast<bool>(now);
  now_source() = std::move(now);
}

const parser_moment& parser_moment_now() {
  thread_local parser_moment last{-1};
  // The second of the system's clock that last is of; -1 when a replaced clock gave it.
  thread_local std::time_t last_second = -1;
  rt::date_time now;
  if (now_replaced) {
    now = now_source()();
    last_second = -1;
  } else {
    // A parse within the second of the last asks the system's clock for nothing more.
    // Checked here rather than through system_local_now's own check: a parse is short
    // enough for that second call and comparison to show in its time.
    const std::time_t t = std::time(nullptr);
    if (t == last_second) return last;
    now = local_date_time(t);
    last_second = t;
  }
  if (now != last.now) {
    last.now = now;
    last.today = rt::date_of(now);
    last.date = rt::decode_date(last.today);
    last.weekday = rt::day_of_week(last.today);
    last.time = rt::decode_time(now);
  }
  return last;
}

rt::date_time relative_time_base() {
  const clock_source& s = base_source();
  return s ? s() : curr_date_time;
}

void set_relative_time_base(clock_source base) { base_source() = std::move(base); }

}  // namespace engine
