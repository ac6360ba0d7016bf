// What the installer's small dialogs share: their font, the table that places their
// controls, and the keys of a name typed into one of them.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "installer/core/dir_dialogs.h"
#include "platform/win32/control.h"

namespace qz {

inline ui::font sans(int height, bool bold = false) {
  ui::font f;
  f.name = "MS Sans Serif";
  f.height = height;
  f.bold = bold;
  return f;
}

struct place {
  ui::control* control;
  int left, top, width, height;
};

inline void lay_out(std::initializer_list<place> rows) {
  for (const place& p : rows) p.control->set_bounds(p.left, p.top, p.width, p.height);
}

// A key typed into a folder or group name: Enter is OK, Escape Cancel, and a character
// that no name may hold is refused with a beep.
template <class Ok, class Cancel>
void filter_name_key(char& key, Ok ok, Cancel cancel) {
  switch (FilterDirectoryNameKey(key)) {
    case name_key::pass: return;
    case name_key::ok:
      key = 0;
      ok();
      return;
    case name_key::cancel:
      key = 0;
      cancel();
      return;
    case name_key::refuse:
      key = 0;
      MessageBeep(1);
      return;
  }
}

}  // namespace qz
