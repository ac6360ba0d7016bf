// The minute clock's arithmetic and the steps of its tick, apart from the window timer
// that drives it: the current minute, the clock label, the next interval and the state
// kept in the timer's Tag.
#pragma once

#include <cstdint>
#include <string>

namespace reminder {

// The timer's Tag.
enum clock_tag : int {
  tag_minute_tick = 0,  // every tick after the first
  tag_first_tick = 1,   // the first tick after start-up
  tag_close = 2,        // close the program at the first tick (password refused)
};

// The interval the timer starts with: the first tick comes this soon after showing.
constexpr int first_tick_interval_ms = 100;
// The list window is hidden after this long without a mouse movement or key press.
constexpr std::uint32_t idle_hide_ms = 180000;

// Whole seconds past the minute of a date-time.
int seconds_past_minute(double now);
// now's date plus its hour and minute plus one millisecond.
double current_minute(double now);
// The interval to the next tick, taken when the scan has ended: 60500 ms (59500 after the
// first tick) less 1000 ms per whole second already past the minute.
int next_tick_interval(double now, bool after_first_tick);
// The clock label: an empty line, the short day name and short date, the short time.
std::string clock_label_text(double minute);

// Whether the list window should be hidden for idleness now. Not while a modal dialog
// (the editor, options, print, About, a message, an announcement) is up: hiding the
// program would hide that dialog too, and leave its loop running unseen.
bool idle_hide_due(bool list_window_open, bool modal_dialog_open, std::uint32_t tick_now,
                   std::uint32_t last_activity_tick);

// What one tick does, reached through the main window.
class clock_host {
 public:
  virtual ~clock_host() = default;
  virtual double now() = 0;                // the current date-time
  virtual std::uint32_t tick_count() = 0;  // the system tick count, ms
  virtual void set_curr_date_time(double minute) = 0;
  virtual void show_time(const std::string& label) = 0;  // the clock label
  virtual void update_tray_hint() = 0;
  virtual void check_due_events() = 0;
  virtual void hide_event_list() = 0;
  virtual void close_program() = 0;  // without the close question
  virtual void set_interval(int ms) = 0;
  virtual bool list_window_open() = 0;
  // Any modal dialog, message box or announcement of the program, whatever opened it.
  virtual bool modal_dialog_open() = 0;
  virtual std::uint32_t last_activity_tick() = 0;
};

// The tick handler's steps, in order: the current minute, the label, the tray hint, then
// by the Tag the scan and the next interval, the first hiding, or the close. The first
// hiding waits while a modal dialog is up (one opened from the list before the first
// tick): the tick comes again after first_tick_interval_ms, the Tag unchanged.
void clock_tick(int& tag, clock_host& h);

}  // namespace reminder
