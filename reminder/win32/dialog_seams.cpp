// The dialogs and conversions that the menus open, as the main window reaches them. Each
// says that it is not part of this build until its own form fills it in.
#include "platform/win32/dialogs.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/sched_ev_form.h"

namespace reminder {

namespace {

void not_built(TMainForm& main, const std::string& what) {
  ui::popup_menu* attached = main.detach_tray_menu();
  ui::message_dlg(what + " is not part of this version of Plimora Pro.", ui::msg_type::information,
                  ui::msg_buttons::ok, main.state.msg_x, main.state.msg_y);
  main.restore_tray_menu(attached);
}

}  // namespace

// The startup-folder picker: until it exists the folder is left as it is.
std::optional<std::string> choose_startup_folder(ui::form&) { return std::nullopt; }

void TMainForm::open_print_dialog() { not_built(*this, "Printing the event list"); }
void TMainForm::open_about_box() { not_built(*this, "The About box"); }
void TMainForm::run_conversion(menu_command c) {
  not_built(*this, c == menu_command::plimconv  ? "Running Plimconv.exe"
                   : c == menu_command::conv162 ? "Converting from V1.62"
                                                : "Converting from V2.02");
}

}  // namespace reminder
