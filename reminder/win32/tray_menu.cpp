#include "reminder/win32/tray_menu.h"

namespace reminder {
namespace {

int holders = 0;

// The tray icon's menu: nothing to take away until the icon exists.
void detach_tray_popup_menu() {}
void attach_tray_popup_menu() {}

}  // namespace

tray_menu_detached::tray_menu_detached() {
  if (holders++ == 0) detach_tray_popup_menu();
}

tray_menu_detached::~tray_menu_detached() {
  if (--holders == 0) attach_tray_popup_menu();
}

int tray_menu_holders() { return holders; }

}  // namespace reminder
