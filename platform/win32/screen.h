// The screens the windows can be on.
#pragma once

#include <vector>

#include "platform/portable/canvas.h"

namespace ui {

// The work area of every monitor (the desktop less the taskbar and docked bars), the
// primary monitor's first; at least that one.
std::vector<rt::rect> monitor_work_areas();

}  // namespace ui
