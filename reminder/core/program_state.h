// The reminder's state for one run: what its windows, the clock, the due scan and the
// announcement share. The program makes one and hands it by reference to whatever needs
// it; a test makes its own.
#pragma once

#include <cstdint>
#include <string>

#include "engine/event.h"

namespace reminder {

struct program_state {
  // The program's folder with a trailing backslash: INI file, event file, backups, sounds.
  std::string program_dir;
  // Where every message dialog of the program shows.
  int msg_x = 0;
  int msg_y = 0;
  // Closing the main window asks nothing; cleared by the tray menu's Close for good.
  bool quiet_close = true;
  // A wave-audio device could be opened (tried when the event editor first needs it).
  bool wave_device_ok = false;
  // The kind of event that the editor makes or edits.
  engine::event_kind event_kind = engine::event_kind::message;
  // The record that the event editor hands over on OK.
  engine::t_event_data ev_data;
  // The event editor's Cancel sets it: the announcement then refuses one close and stays
  // open after a cancelled edit.
  bool editor_cancelled = false;
  // An announcement is in progress (set by the scan around each one). Scans, which the
  // clock keeps running inside the announcement's message loops, return at once while set.
  bool announcement_active = false;
  // The list window is open: the due scan waits.
  bool list_window_open = false;
  // An event was added, edited or deleted since the list window opened.
  bool list_changed = false;
  // The full-text item heights are up to date.
  bool heights_valid = false;
  // Tick count (ms) of the last mouse movement or key press in the window, or its opening.
  std::uint32_t last_activity_tick = 0;
  // Set by the event editor while it exists: the due scan waits.
  bool editor_open = false;
  // The registered message by which a later start in the same folder asks this copy for
  // its event list (0: none is answered).
  unsigned copy_message = 0;
  // The unit last read from the put-off dialog's entry (a period code); kept across its uses.
  std::uint8_t put_off_unit = 0;
};

}  // namespace reminder
