// Forms place their controls from one table of rows.
#pragma once

#include <initializer_list>

#include "platform/win32/control.h"
#include "platform/win32/controls/buttons.h"
#include "platform/win32/form.h"

namespace reminder {

struct place {
  ui::control* control;
  int left, top, width, height;
};

inline void lay_out(std::initializer_list<place> places) {
  for (const place& p : places) p.control->set_bounds(p.left, p.top, p.width, p.height);
}

// The look every dialog of the program shares: a fixed dialog frame without window-menu
// icons, centred on the screen, silver, in 12-pixel Arial.
inline void set_up_dialog(ui::form& f) {
  f.set_border_style(ui::border_style::dialog);
  f.set_border_icons({.system_menu = false, .minimize = false, .maximize = false});
  f.set_position(ui::form_position::screen_center);
  f.set_color(rt::silver);
  ui::font arial;
  arial.name = "Arial";
  arial.height = 12;
  f.set_font(arial);
}

// OK answers Enter and Cancel Escape, each closing the dialog with its result.
inline void set_up_ok_cancel(ui::form& f, ui::bit_btn& ok, ui::bit_btn& cancel) {
  ok.set_default(true);
  ok.set_modal_result(ui::mr_ok);
  cancel.set_cancel(true);
  cancel.set_modal_result(ui::mr_cancel);
  f.set_default_button(&ok);
  f.set_cancel_button(&cancel);
}

}  // namespace reminder
