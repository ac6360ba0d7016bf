#include "platform/win32/controls/common_control.h"

#include "platform/win32/system_libraries.h"

namespace ui {

void init_common_controls(DWORD classes) {
  static DWORD done = 0;
  if ((done & classes) == classes) return;
  INITCOMMONCONTROLSEX icc{sizeof icc, classes};
  // A class it could not register makes the window's creation fail with that class's name.
  if (init_common_controls_ex(&icc)) done |= classes;
}

}  // namespace ui
