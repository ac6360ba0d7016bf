// The tray icon has no popup menu while one of the program's modal dialogs is open.
#pragma once

#include "reminder/win32/main_form.h"

namespace reminder {

// Takes the tray icon's menu away while it lives and gives back the one it took. Dialogs
// nest (the password dialog over the options): the inner one finds no menu attached and
// so gives none back, and the menu returns only when the outermost closes.
class tray_menu_detached {
 public:
  explicit tray_menu_detached(TMainForm& main) : main_(main), taken_(main.detach_tray_menu()) {}
  ~tray_menu_detached() { main_.restore_tray_menu(taken_); }
  tray_menu_detached(const tray_menu_detached&) = delete;
  tray_menu_detached& operator=(const tray_menu_detached&) = delete;

 private:
  TMainForm& main_;
  ui::popup_menu* taken_;
};

}  // namespace reminder
