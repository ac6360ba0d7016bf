#include "reminder/core/clock.h"

#include "platform/portable/date_format.h"
#include "platform/portable/datetime.h"

namespace reminder {

int seconds_past_minute(double now) { return rt::decode_time(now).second; }

double current_minute(double now) {
  const rt::time_parts t = rt::decode_time(now);
  // Decoding rounds to the millisecond: 23:59:59.9996 is already the next day's 00:00.
  const double whole_day = rt::date_of(now + 0.5 / rt::ms_per_day);
  return whole_day + t.hour / 24.0 + t.minute / 1440.0 + 1.0 / rt::ms_per_day;
}

int next_tick_interval(double now, bool after_first_tick) {
  return (after_first_tick ? 59500 : 60500) - 1000 * seconds_past_minute(now);
}

std::string clock_label_text(double minute) {
  return rt::format_date_time("\r\nddd ddddd\r\nt", minute);
}

bool idle_hide_due(bool list_window_open, bool modal_dialog_open, std::uint32_t tick_now,
                   std::uint32_t last_activity_tick) {
  // Unsigned difference: right across the tick count's wrap after 49.7 days.
  return list_window_open && !modal_dialog_open && tick_now - last_activity_tick > idle_hide_ms;
}

void clock_tick(int& tag, clock_host& h) {
  const double minute = current_minute(h.now());
  h.set_curr_date_time(minute);
  h.show_time(clock_label_text(minute));
  h.update_tray_hint();
  switch (tag) {
    case tag_minute_tick:
      h.check_due_events();
      h.set_interval(next_tick_interval(h.now(), false));
      if (idle_hide_due(h.list_window_open(), h.modal_dialog_open(), h.tick_count(),
                        h.last_activity_tick()))
        h.hide_event_list();
      break;
    case tag_first_tick:
      // The hide would take the dialog off the screen with the list; the scan, which
      // follows the hide, waits with it.
      if (h.modal_dialog_open()) {
        h.set_interval(first_tick_interval_ms);
        break;
      }
      h.hide_event_list();
      h.check_due_events();
      h.set_interval(next_tick_interval(h.now(), true));
      tag = tag_minute_tick;
      break;
    case tag_close: h.close_program(); break;
  }
}

}  // namespace reminder
