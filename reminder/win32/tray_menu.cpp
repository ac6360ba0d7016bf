#include "reminder/win32/tray_menu.h"

#include "reminder/win32/tray_icon.h"

namespace reminder {

namespace {

TTrayIcon* the_tray = nullptr;

}  // namespace

void set_program_tray(TTrayIcon* tray) { the_tray = tray; }
TTrayIcon* program_tray() { return the_tray; }

ui::popup_menu* detach_tray_menu() {
  if (!the_tray) return nullptr;
  ui::popup_menu* previous = the_tray->PopupMenu();
  the_tray->SetPopupMenu(nullptr);
  return previous;
}

void restore_tray_menu(ui::popup_menu* previous) {
  if (the_tray) the_tray->SetPopupMenu(previous);
}

}  // namespace reminder
