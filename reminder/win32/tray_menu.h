// The tray icon has no popup menu while one of the program's modal dialogs is open.
#pragma once

namespace reminder {

// Takes the tray icon's menu away while it lives. Dialogs nest (the password dialog over
// the options): the menu comes back only when the outermost one closes.
class tray_menu_detached {
 public:
  tray_menu_detached();
  ~tray_menu_detached();
  tray_menu_detached(const tray_menu_detached&) = delete;
  tray_menu_detached& operator=(const tray_menu_detached&) = delete;
};

// How many dialogs hold the menu now.
int tray_menu_holders();

}  // namespace reminder
