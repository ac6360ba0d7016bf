// The installer's entry point.
#include <windows.h>

#include <cstdlib>

#include "installer/win32/form_main.h"
#include "installer/win32/shell.h"
#include "platform/win32/application.h"
#include "platform/win32/system_libraries.h"

// Before every other constructor (101 is the earliest a program may ask for): every later
// DLL search stays in the system folder, and the stack protector's guard comes from the
// system's random numbers before the run-time library's set-up would ask the crypto
// provider for it. Without a stack check of its own: the guard changes under it.
__attribute__((constructor(101), no_stack_protector)) static void prepare_process() {
  ui::restrict_dll_search();
  ui::seed_stack_guard();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // OLE and the shell-link object live until the main window has closed.
  qz::file_and_shell_unit file_and_shell;
  qz::message_dialogs dialogs;
  qz::TFormMain FormMain(dialogs, __argc > 1 ? __argv[1] : "");
  ui::app().run();
  return 0;
}
