// The options dialog as the main window reaches it. It says that it is not part of this
// build until its own form fills it in.
#include "platform/win32/dialogs.h"
#include "reminder/win32/main_form.h"

namespace reminder {

void TMainForm::open_options_dialog() {
  ui::popup_menu* attached = detach_tray_menu();
  ui::message_dlg("The options dialog is not part of this version of Plimora Pro.",
                  ui::msg_type::information, ui::msg_buttons::ok, state.msg_x, state.msg_y);
  restore_tray_menu(attached);
}

}  // namespace reminder
