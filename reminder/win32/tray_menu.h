// The tray icon's menu while the program's dialogs are open. Each modal dialog takes the
// menu off the icon when it opens, so that a right click on the icon shows nothing, and
// gives back the menu that was attached when it opened: a dialog opened over another
// (the editor over an announcement, the password prompt over the options) leaves the
// menu off until the outer one closes too.
#pragma once

#include "platform/win32/menu.h"

namespace reminder {

class TTrayIcon;

// The program's tray icon (the main window's); nullptr while there is none.
void set_program_tray(TTrayIcon* tray);
TTrayIcon* program_tray();

// Takes the menu off the icon and returns what was attached (nullptr when none was).
ui::popup_menu* detach_tray_menu();
// Gives the icon back the menu that detach_tray_menu returned.
void restore_tray_menu(ui::popup_menu* previous);

// The menu off the icon while it lives, for a dialog shown in one call.
class tray_menu_detached {
 public:
  tray_menu_detached() : previous_(detach_tray_menu()) {}
  tray_menu_detached(const tray_menu_detached&) = delete;
  tray_menu_detached& operator=(const tray_menu_detached&) = delete;
  ~tray_menu_detached() { restore_tray_menu(previous_); }

 private:
  ui::popup_menu* previous_;
};

}  // namespace reminder
