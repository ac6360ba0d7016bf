#include "platform/win32/process_start.h"

#include "platform/win32/system_libraries.h"

namespace {

bool g_seeded = false;

}  // namespace

// Before every other constructor (101 is the earliest a program may ask for): every later
// DLL search stays in the system folder, and the stack protector's guard comes from the
// system's random numbers before the run-time library's set-up would ask the crypto
// provider for it. Without a stack check of its own: the guard changes under it.
__attribute__((constructor(101), no_stack_protector)) static void prepare_process() {
  ui::restrict_dll_search();
  g_seeded = ui::seed_stack_guard();
}

namespace ui {

bool stack_guard_seeded() { return g_seeded; }

}  // namespace ui
