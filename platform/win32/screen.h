// The screens the windows can be on.
#pragma once

#include <vector>

#include "platform/portable/canvas.h"

namespace ui {

// The primary monitor's work area: where a window goes that has no place of its own.
rt::rect primary_work_area();

// The work area of every monitor (the desktop less the taskbar and docked bars), the
// primary monitor's first; at least that one.
std::vector<rt::rect> monitor_work_areas();

}  // namespace ui
