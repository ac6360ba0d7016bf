// The dialogs and conversions that the menus open, as the main window reaches them. Each
// says that it is not part of this build until its own form fills it in.
#include "platform/win32/dialogs.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/tray_menu.h"

namespace reminder {

namespace {

void not_built(const program_state& state, const std::string& what) {
  tray_menu_detached detached;
  ui::message_dlg(what + " is not part of this version of Plimora Pro.", ui::msg_type::information,
                  ui::msg_buttons::ok, state.msg_x, state.msg_y);
}

}  // namespace

void TMainForm::open_print_dialog() { not_built(state, "Printing the event list"); }
void TMainForm::open_options_dialog() { not_built(state, "The options dialog"); }
void TMainForm::open_about_box() { not_built(state, "The About box"); }
void TMainForm::run_conversion(menu_command c) {
  not_built(state, c == menu_command::plimconv  ? "Running Plimconv.exe"
                   : c == menu_command::conv162 ? "Converting from V1.62"
                                                : "Converting from V2.02");
}

}  // namespace reminder
