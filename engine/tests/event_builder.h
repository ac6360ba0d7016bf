// Events for tests: the text and the moment a test names, every other field as a new
// event has it. A test sets the further fields it is about on the copy it gets.
#pragma once

#include <string>

#include "engine/event.h"
#include "platform/portable/datetime.h"

namespace engine::testing {

inline t_event_data event_at(const std::string& text, rt::date_time date, rt::date_time time) {
  t_event_data d;
  d.text = text;
  d.date = date;
  d.time = time;
  return d;
}

// The date and the time of day out of one date-time.
inline t_event_data event_at(const std::string& text, rt::date_time when) {
  return event_at(text, rt::date_of(when), rt::time_of(when));
}

}  // namespace engine::testing
