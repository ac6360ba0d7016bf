// The canvas over a GDI device context: screen windows, bitmaps and the printer.
#pragma once

#include <windows.h>

#include "platform/portable/canvas.h"
#include "platform/win32/graphics.h"

namespace ui {

// Draws on a device context it does not own. The pen, brush and font it selects are
// taken out of the context again when it is destroyed.
class gdi_canvas : public rt::canvas {
 public:
  explicit gdi_canvas(HDC dc);
  gdi_canvas(const gdi_canvas&) = delete;
  gdi_canvas& operator=(const gdi_canvas&) = delete;
  ~gdi_canvas() override;

  HDC dc() const { return dc_; }

  void set_brush_color(color c) override;
  void set_brush_style(rt::brush_style s) override;
  void set_pen_color(color c) override;
  void set_pen_width(int w) override;
  void set_font(const font& f) override;
  void set_font_color(color c) override;
  font current_font() const override { return font_; }

  void polygon(std::span<const rt::point> corners) override;
  void rectangle(const rt::rect& r) override;
  void text_out(int x, int y, std::string_view text) override;
  int text_width(std::string_view text) override;
  int text_height(std::string_view text) override;
  color to_rgb(color c) const override;

  // Fills with the brush colour, no outline.
  void fill_rect(const rt::rect& r);
  // A rectangle with corners rounded by ellipses of that size, outlined and filled.
  void round_rect(const rt::rect& r, int ellipse_width, int ellipse_height);
  // The device's pixels per inch (the printer's on a printer canvas).
  int pixels_per_inch_x() const { return GetDeviceCaps(dc_, LOGPIXELSX); }
  int pixels_per_inch_y() const { return GetDeviceCaps(dc_, LOGPIXELSY); }
  // A font size in points as the character height in this device's pixels.
  int points_to_pixels(int points) const { return MulDiv(points, pixels_per_inch_y(), 72); }
  void draw_bitmap(int x, int y, HBITMAP bitmap);
  void stretch_bitmap(const rt::rect& r, HBITMAP bitmap);
  void draw_icon(int x, int y, HICON icon);

 private:
  void select_pen();
  void select_brush();

  HDC dc_;
  int saved_;
  color brush_color_ = rt::white;
  rt::brush_style brush_style_ = rt::brush_style::solid;
  color pen_color_ = rt::black;
  int pen_width_ = 1;
  font font_;
  HPEN pen_ = nullptr;
  bool pen_dirty_ = true;
};

}  // namespace ui
