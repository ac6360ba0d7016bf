#include "platform/win32/process_start.h"

#include <windows.h>

#include <cstdint>

#include "platform/win32/system_libraries.h"

// The stack protector's guard (the run-time library's ssp), and advapi32's RtlGenRandom
// under its exported name.
extern "C" {
extern void* __stack_chk_guard;
BOOLEAN WINAPI SystemFunction036(PVOID buffer, ULONG length);
}

namespace {

bool g_seeded = false;

// Fills the stack protector's guard from the system's random numbers (advapi32's
// RtlGenRandom). The run-time library's own set-up, a constructor of its own that comes
// later, keeps a guard that is already set; it would ask the system's crypto provider,
// which loads crypt32, rsaenh and bcrypt and frees them again (some 4 ms of each start
// under Wine). Returns whether it set the guard; when the system gives no random number,
// the guard is left to the run-time library. Not checked itself: the guard it sets
// differs from the one its own entry would have found.
__attribute__((no_stack_protector)) bool seed_stack_guard() {
  if (__stack_chk_guard) return false;
  std::uintptr_t guard = 0;
  // A zero guard would be taken for none; a second try all but never meets one.
  for (int tries = 0; tries < 4 && guard == 0; ++tries) {
    if (!SystemFunction036(&guard, sizeof guard)) return false;
  }
  if (guard == 0) return false;
  __stack_chk_guard = reinterpret_cast<void*>(guard);
  return true;
}

}  // namespace

// Before every other constructor (101 is the earliest a program may ask for): every later
// DLL search stays in the system folder, and the stack protector's guard comes from the
// system's random numbers before the run-time library's set-up would ask the crypto
// provider for it. Without a stack check of its own: the guard changes under it.
__attribute__((constructor(101), no_stack_protector)) static void prepare_process() {
  ui::restrict_dll_search();
  g_seeded = seed_stack_guard();
}

namespace ui {

bool stack_guard_seeded() { return g_seeded; }

}  // namespace ui
