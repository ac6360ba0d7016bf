// The base of the controls whose window classes comctl32 provides (tab controls, list
// views, up-down controls...): the classes are registered before the first window is made.
#pragma once

#include <windows.h>

#include "platform/win32/control.h"

namespace ui {

// InitCommonControlsEx for the ICC_ classes given, once for each set.
void init_common_controls(DWORD classes);

class common_control : public control {
 protected:
  // classes: the ICC_ flags of the window class the derived control makes.
  common_control(control* parent, DWORD classes) : control(parent) {
    init_common_controls(classes);
  }
};

}  // namespace ui
