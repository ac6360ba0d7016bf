// A list font in the settings, as the options dialog stores one.
#pragma once

#include <string>

#include "platform/win32/canvas_gdi.h"
#include "platform/win32/graphics.h"
#include "platform/win32/handles.h"
#include "reminder/core/options_form.h"

namespace reminder::testing {

// The INI section of an Arial list font of that size in points, with the average character
// width that the dialog measures on the screen and stores beside it.
inline std::string list_font_ini(int points) {
  ui::font font;
  font.name = "Arial";
  font.height = ui::points_to_pixels(points);
  ui::window_dc screen(nullptr);
  ui::gdi_canvas canvas(screen.get());
  canvas.set_font(font);
  const int average = average_char_width(canvas.text_width(av_char_width_sample));
  return "[Options - Ev List]\r\nFont Height=" + std::to_string(points) +
         "\r\nAv Char Width=" + std::to_string(average) + "\r\n";
}

}  // namespace reminder::testing
