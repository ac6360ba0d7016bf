// The due scan: once a minute every event is asked whether it is due, the due ones are
// announced one at a time, and events with nothing more to announce are deleted once
// they are old enough.
#pragma once

#include <cstdint>
#include <functional>

#include "reminder/core/event_store.h"
#include "reminder/core/program_state.h"

namespace reminder {

// Expiry days that mean: never delete.
constexpr std::int32_t never_expire = -1;

// Whether the scan deletes an event with nothing more to announce: its date (whole days)
// lies more than expiry_days before today.
bool expiry_due(const engine::t_event& ev, double now, std::int32_t expiry_days);

// Announces the event at the index and returns when the announcement is over; it may
// re-sort the store, replace the event or remove it.
using announce_fn = std::function<void(int index)>;

// Walks the store from its first event, unless the list window or the editor is open or
// an announcement is active (state.announcement_active is set around each one). A due event is
// announced; an expired one that is old enough is deleted. The index is not adjusted after an
// announcement: the scan goes on with the next index of the store as it then stands. now is read
// afresh at every step: the clock keeps moving it while an announcement is open. Writes nothing to
// the event file.
void check_due_events(event_store& store, const double& now, std::int32_t expiry_days,
                      program_state& state, const announce_fn& announce);

}  // namespace reminder
