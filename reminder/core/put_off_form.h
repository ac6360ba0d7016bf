// The put-off dialog's reading of its entry: the period typed, when the event would be
// announced again, and whether that collides with its next occurrence.
#pragma once

#include <cstdint>
#include <string>

#include "engine/event.h"

namespace reminder {

constexpr const char* put_off_invalid = "???";
constexpr const char* put_off_collides = "Try again - overlaps next event, or its early warning";
constexpr const char* put_off_preset = "1 day";

struct put_off_reading {
  std::int32_t count = 0;
  std::uint8_t unit = 0;
  bool valid = false;  // false: the label shows "???" and the close is refused
  std::string label;
};

// Whether a put-off of count units from now ends clear of the event's next occurrence
// and its early warning (more than the tolerance before it). A single event always fits.
bool put_off_fits(const engine::t_event_data& d, std::int32_t count, std::uint8_t unit, double now);

// Reads the entry. An empty, "none" or unreadable period, and one that would end past the
// last date the calendar holds, are not valid. unit keeps its last value for an empty
// entry, as the period reader leaves it.
put_off_reading read_put_off(const std::string& text, const engine::t_event_data& d, double now,
                             std::uint8_t last_unit);

}  // namespace reminder
