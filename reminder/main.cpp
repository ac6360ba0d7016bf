// The reminder program's entry point.
#include <windows.h>

#include "platform/win32/application.h"
#include "platform/win32/form.h"

namespace {

class TMainForm : public ui::form {
 public:
  TMainForm() : form("TMainForm") {
    set_caption("Plimora Pro");
    set_bounds(50, 30, 400, 300);
  }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::app().set_title("Plimora Pro");
  ui::app().set_help_file("plimpro.hlp");
  TMainForm main_form;
  ui::app().run();
  return 0;
}
