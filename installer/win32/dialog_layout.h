// What the installer's small dialogs share: their look and font, and the keys of a name
// typed into one of them.
#pragma once

#include <windows.h>

#include "installer/core/dir_dialogs.h"
#include "platform/win32/layout.h"

namespace qz {

inline ui::font sans(int height, bool bold = false) {
  ui::font f;
  f.name = "MS Sans Serif";
  f.height = height;
  f.bold = bold;
  return f;
}

// A dialog frame with its window menu, centred on the screen, in 11-pixel MS Sans Serif;
// the selection boxes are silver.
constexpr ui::form_look dialog_look{
    .icons = {.system_menu = true, .minimize = false, .maximize = false}};
constexpr ui::form_look selection_look{
    .icons = {.system_menu = true, .minimize = false, .maximize = false}, .background = rt::silver};

// A key typed into a folder or group name: Enter is OK, Escape Cancel, and a character
// that no name may hold is refused with a beep.
template <class Ok, class Cancel>
void filter_name_key(char& key, Ok ok, Cancel cancel) {
  switch (filter_directory_name_key(key)) {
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
