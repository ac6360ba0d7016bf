// Stands in for the engine's list-item drawing until the engine has it: one line of text
// per event, measured as one line. Built only while engine/list_item.h is missing.
#include <cmath>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "platform/portable/canvas.h"
#include "reminder/list_drawing.h"

namespace engine {

bool measure_only = false;
std::int32_t wrap_margin = 0;

std::int32_t fixed_item_height(std::int32_t lines) {
  const double fh = ini_data.font_height;
  return static_cast<std::int32_t>(std::lround(1.4 * fh * lines + 2.0 * ini_data.bevel_width + 0.6 * fh + 2));
}

void t_event::draw_list_itm(rt::canvas& canvas, bool selected, const rt::rect& rect, int, int) {
  data.item_height = fixed_item_height(1);
  if (measure_only) return;
  canvas.set_brush_style(rt::brush_style::solid);
  canvas.set_brush_color(selected ? ini_data.tablet_face_hi_color : ini_data.tablet_face_color);
  canvas.set_pen_color(rt::black);
  canvas.rectangle(rect);
  canvas.set_brush_style(rt::brush_style::clear);
  canvas.set_font_color(selected ? ini_data.event_text_hi_color : ini_data.event_text_color);
  canvas.text_out(rect.left + ini_data.bevel_width + ini_data.av_char_width,
                  rect.top + ini_data.bevel_width, get_list_item_str());
}

}  // namespace engine
