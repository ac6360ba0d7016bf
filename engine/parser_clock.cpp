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

clock_source& base_source() {
  static clock_source s;
  return s;
}

}  // namespace

rt::date_time system_local_now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return rt::encode_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         rt::encode_time(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec);
}

rt::date_time parser_now() {
  const clock_source& s = now_source();
  return s ? s() : system_local_now();
}

void set_parser_clock(clock_source now) { now_source() = std::move(now); }

rt::date_time relative_time_base() {
  const clock_source& s = base_source();
  return s ? s() : curr_date_time;
}

void set_relative_time_base(clock_source base) { base_source() = std::move(base); }

}  // namespace engine
