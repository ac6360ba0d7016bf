// The installer's entry point.
#include <windows.h>

#include "installer/win32/shell.h"
#include "platform/win32/application.h"
#include "platform/win32/form.h"

namespace {

class TFormMain : public ui::form {
 public:
  TFormMain() : form("TFormMain") {
    set_caption("QZInstall");
    set_border_style(ui::border_style::none);
    set_client_size(508, 367);
    set_color(rt::olive);
    set_position(ui::form_position::screen_center);
  }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // OLE and the shell-link object live until the main window has closed.
  qz::FileAndShellUnit file_and_shell;
  TFormMain main_form;
  ui::app().run();
  return 0;
}
