// The installer's entry point.
#include <windows.h>

#include <cstdlib>

#include "installer/win32/form_main.h"
#include "installer/win32/shell.h"
#include "platform/win32/application.h"
#include "platform/win32/system_libraries.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::restrict_dll_search();
  // OLE and the shell-link object live until the main window has closed.
  qz::FileAndShellUnit file_and_shell;
  qz::message_dialogs dialogs;
  qz::TFormMain FormMain(dialogs, __argc > 1 ? __argv[1] : "");
  ui::app().run();
  return 0;
}
