#include "reminder/core/due_scan.h"

#include "platform/portable/datetime.h"

namespace reminder {

bool expiry_due(const engine::t_event& ev, double now, std::int32_t expiry_days) {
  return ev.expired() && expiry_days != never_expire &&
         rt::date_of(now) - ev.data.date > expiry_days - engine::tolerance;
}

void check_due_events(event_store& store, const double& now, std::int32_t expiry_days,
                      program_state& state, const announce_fn& announce) {
  if (state.list_window_open || state.editor_open || state.announcement_active) return;
  for (int i = 0; i < store.count(); ++i) {
    engine::t_event& ev = store.at(i);
    if (ev.due(now) && !state.announcement_active) {
      state.announcement_active = true;
      try {
        announce(i);
      } catch (...) {
        state.announcement_active = false;
        throw;
      }
      state.announcement_active = false;
    } else if (expiry_due(ev, now, expiry_days)) {
      store.remove(i);
      --i;
    }
  }
}

}  // namespace reminder
