// The installer's entry point.
#include <windows.h>

#include <cstdlib>

#include "installer/win32/form_main.h"
#include "installer/win32/shell.h"
#include "platform/win32/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // OLE and the shell-link object live until the main window has closed.
  qz::file_and_shell_unit file_and_shell;
  qz::message_dialogs dialogs;
  qz::TFormMain FormMain(dialogs, __argc > 1 ? __argv[1] : "");
  ui::app().run();
  return 0;
}
