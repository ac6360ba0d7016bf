// The programs' first constructor. Linked as an object library (ui_process_start): a member
// of a static library that holds only a constructor would never be pulled in by the linker.
#pragma once

namespace ui {

// Whether that constructor set the stack protector's guard from the system's random numbers.
bool stack_guard_seeded();

}  // namespace ui
