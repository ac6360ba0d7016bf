// The installer's entry point.
#include <windows.h>

#include <cstdlib>

#include "installer/win32/form_main.h"
#include "installer/win32/shell.h"
#include "platform/win32/application.h"
#include "platform/win32/system_libraries.h"

// Before every other constructor (101 is the earliest a program may ask for): the stack
// protector's set-up in the run-time library asks the system's crypto provider for its
// guard, and the provider's own imports are loaded by name.
__attribute__((constructor(101))) static void search_system_folder_only() {
  ui::restrict_dll_search();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // OLE and the shell-link object live until the main window has closed.
  qz::file_and_shell_unit file_and_shell;
  qz::message_dialogs dialogs;
  qz::TFormMain FormMain(dialogs, __argc > 1 ? __argv[1] : "");
  ui::app().run();
  return 0;
}
