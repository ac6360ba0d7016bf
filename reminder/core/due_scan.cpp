#include "reminder/core/due_scan.h"

#include <vector>

#include "platform/portable/datetime.h"

namespace reminder {

bool expiry_due(const engine::t_event& ev, double now, std::int32_t expiry_days) {
  return ev.expired() && expiry_days != never_expire &&
         rt::date_of(now) - ev.data.date > expiry_days - engine::tolerance;
}

void check_due_events(event_store& store, const double& now, std::int32_t expiry_days,
                      program_state& state, const announce_fn& announce) {
  if (state.list_window_open || state.editor_open || state.announcement_active) return;
  // The events to delete are passed over and removed together, before an announcement
  // (which sees the store as if each had gone at once) and at the end: one by one, each
  // removal would move the rest of the store, and many expiries would take minutes.
  std::vector<int> expired;
  const auto remove_expired = [&] {
    store.remove_all(expired);
    expired.clear();
  };
  for (int i = 0; i < store.count(); ++i) {
    engine::t_event& ev = store.at(i);
    if (ev.due(now) && !state.announcement_active) {
      i -= static_cast<int>(expired.size());
      remove_expired();
      state.announcement_active = true;
      try {
        announce(i);
      } catch (...) {
        state.announcement_active = false;
        throw;
      }
      state.announcement_active = false;
    } else if (expiry_due(ev, now, expiry_days)) {
      expired.push_back(i);
    }
  }
  remove_expired();
}

}  // namespace reminder
