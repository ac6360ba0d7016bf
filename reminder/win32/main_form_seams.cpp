// The main window's link to the lock password. It does the least the window needs until
// its own part of the program fills it in.
#include "platform/win32/application.h"
#include "platform/win32/dialogs.h"
#include "reminder/win32/main_form.h"

namespace reminder {

// The start-up password prompt. This build cannot check the password, so a program with
// one set ends at the clock's first tick and leaves its files as they are.
void TMainForm::ask_password() {
  ui::message_dlg(
      "A lock password is set, and this version of Plimora Pro cannot ask for it. "
      "Plimora Pro ends now and leaves its files as they are.",
      ui::msg_type::error, ui::msg_buttons::ok, state.msg_x, state.msg_y);
  keep_files_ = true;
  CurrDateTime->tag = 2;
}

}  // namespace reminder
