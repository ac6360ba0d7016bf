// The main window's links to the tray icon, the menus, the search and the animated
// picture. Each does the least the window needs until its own part of the program fills
// it in.
#include "platform/win32/application.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/sched_ev_form.h"

namespace reminder {

// The tray icon's menu while a modal dialog is open: there is no menu to take away yet.
ui::popup_menu* TMainForm::detach_tray_menu() { return nullptr; }
void TMainForm::restore_tray_menu(ui::popup_menu*) {}

// The startup-folder picker: until it exists the folder is left as it is.
std::optional<std::string> choose_startup_folder(ui::form&) { return std::nullopt; }

// The tray icon is shown or removed; until it exists the program is never in the tray.
void TMainForm::set_tray_icon_active(bool) { tray_icon_active = false; }

// Sets the tray icon's hint and the application's title.
void TMainForm::update_tray_hint() { ui::app().set_title("Plimora Pro"); }

// Shows or hides the converter commands by event_file_conversions.
void TMainForm::update_converter_menu() {}

// Installs the application's message hook that runs the taskbar button's menu commands.
void TMainForm::install_app_message() {}

// Takes the program's commands off the taskbar button's window menu while the list is open.
void TMainForm::remove_system_menu_items() { system_menu_items_added_ = false; }

// Puts the program's commands on the taskbar button's window menu when the tray is off.
void TMainForm::add_system_menu_items() {}

// No search running; the next one starts at the first item.
void TMainForm::reset_search() {}

// The right-click menu's Edit and Delete items.
void TMainForm::enable_edit_delete_commands(bool) {}

// The list window's animated picture, which runs AnimTimer while it exists.
void TMainForm::create_animation() {}
void TMainForm::free_animation() { AnimTimer->set_enabled(false); }

}  // namespace reminder
