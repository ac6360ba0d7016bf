#include "platform/win32/layout.h"

#include "platform/win32/controls/buttons.h"

namespace ui {

void place::apply() const { target->set_bounds(left, top, width, height); }

void lay_out(std::initializer_list<place> rows) {
  for (const place& p : rows) p.apply();
}

void set_up_form(form& f, const form_look& look) {
  f.set_border(look.border, look.icons);
  f.set_position(look.position);
  f.set_color(look.background);
  font face;
  face.name = look.font_name;
  face.height = look.font_height;
  f.set_font(face);
}

void set_up_ok_cancel(form& f, button& ok, button& cancel) {
  ok.set_default(true);
  ok.set_modal_result(mr_ok);
  cancel.set_cancel(true);
  cancel.set_modal_result(mr_cancel);
  f.set_default_button(&ok);
  f.set_cancel_button(&cancel);
}

}  // namespace ui
