// How a form is set up: its look (frame, place on the screen, colour and font) in one
// call, and its controls as a table of rows, each a control and its place, applied in
// order by one loop.
#pragma once

#include <initializer_list>

#include "platform/win32/control.h"
#include "platform/win32/form.h"

namespace ui {

class button;

// One row of a form's table: a control and its place within its parent's client area.
struct place {
  control* target;
  int left, top, width, height;
  void apply() const;
};

// Places the rows' controls in the order given.
void lay_out(std::initializer_list<place> rows);

// What a form looks like before its controls are placed. The defaults are a fixed dialog
// frame without window-menu icons, centred on the screen, in the system's colour and font.
struct form_look {
  border_style border = border_style::dialog;
  border_icons icons{.system_menu = false, .minimize = false, .maximize = false};
  form_position position = form_position::screen_center;
  color background = cl_btn_face;
  const char* font_name = "MS Sans Serif";
  int font_height = 11;  // pixels
};

// Gives the form the look; the controls made so far that keep their parent's font take
// its font.
void set_up_form(form& f, const form_look& look);

// OK answers Enter and Cancel Escape, each closing the dialog with its result.
void set_up_ok_cancel(form& f, button& ok, button& cancel);

}  // namespace ui
