// Forms place their controls from one table of rows.
#pragma once

#include <initializer_list>

#include "platform/win32/control.h"

namespace reminder {

struct place {
  ui::control* control;
  int left, top, width, height;
};

inline void lay_out(std::initializer_list<place> places) {
  for (const place& p : places) p.control->set_bounds(p.left, p.top, p.width, p.height);
}

}  // namespace reminder
