#include "platform/win32/canvas_gdi.h"

#include <vector>

#include "platform/win32/handles.h"

namespace ui {

gdi_canvas::gdi_canvas(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {
  SetTextColor(dc_, to_colorref(font_.text_color));
  SelectObject(dc_, font_handle(font_));
}

gdi_canvas::~gdi_canvas() {
  // Restoring first takes pen_ out of the context, because GDI does not delete a pen that is still
  // selected.
  RestoreDC(dc_, saved_);
  if (pen_) DeleteObject(pen_);
}

void gdi_canvas::set_brush_color(color c) {
  brush_color_ = c;
  // A new colour also cancels a clear style, so a caller that wants no fill sets the style after
  // the colour.
  brush_style_ = rt::brush_style::solid;
}

void gdi_canvas::set_brush_style(rt::brush_style s) { brush_style_ = s; }

void gdi_canvas::set_pen_color(color c) {
  pen_dirty_ = pen_dirty_ || c != pen_color_;
  pen_color_ = c;
}

void gdi_canvas::set_pen_width(int w) {
  pen_dirty_ = pen_dirty_ || w != pen_width_;
  pen_width_ = w;
}

void gdi_canvas::set_font(const font& f) {
  // The colour in f is ignored: the text colour set through set_font_color survives a change of
  // font.
  const color keep = font_.text_color;
  font_ = f;
  font_.text_color = keep;
  SelectObject(dc_, font_handle(font_));
}

void gdi_canvas::set_font_color(color c) {
  font_.text_color = c;
  SetTextColor(dc_, to_colorref(c));
}

void gdi_canvas::select_pen() {
  if (!pen_dirty_) return;
  HPEN next = CreatePen(PS_SOLID, pen_width_, to_colorref(pen_color_));
  // The new pen replaces the old one in the context before the old one is deleted.
  SelectObject(dc_, next);
  if (pen_) DeleteObject(pen_);
  pen_ = next;
  pen_dirty_ = false;
}

void gdi_canvas::select_brush() {
  SelectObject(dc_, brush_style_ == rt::brush_style::clear ? GetStockObject(NULL_BRUSH)
                                                           : solid_brush(brush_color_));
}

void gdi_canvas::polygon(std::span<const rt::point> corners) {
  std::vector<POINT> pts;
  pts.reserve(corners.size());
  for (const rt::point& p : corners) pts.push_back({p.x, p.y});
  select_pen();
  select_brush();
  Polygon(dc_, pts.data(), static_cast<int>(pts.size()));
}

void gdi_canvas::rectangle(const rt::rect& r) {
  select_pen();
  select_brush();
  Rectangle(dc_, r.left, r.top, r.right, r.bottom);
}

void gdi_canvas::round_rect(const rt::rect& r, int ellipse_width, int ellipse_height) {
  select_pen();
  select_brush();
  RoundRect(dc_, r.left, r.top, r.right, r.bottom, ellipse_width, ellipse_height);
}

void gdi_canvas::fill_rect(const rt::rect& r) {
  RECT rc{r.left, r.top, r.right, r.bottom};
  // The fill uses brush_color_ even when the style is clear.
  FillRect(dc_, &rc, solid_brush(brush_color_));
}

void gdi_canvas::text_out(int x, int y, std::string_view text) {
  // A clear brush leaves what is behind the letters; a solid one paints the text's cell in the
  // brush colour.
  if (brush_style_ == rt::brush_style::clear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, to_colorref(brush_color_));
  }
  TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
}

int gdi_canvas::text_width(std::string_view text) {
  SIZE s{};
  GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &s);
  return s.cx;
}

int gdi_canvas::text_height(std::string_view text) {
  SIZE s{};
  GetTextExtentPoint32A(dc_, text.empty() ? "W" : text.data(),
                        text.empty() ? 1 : static_cast<int>(text.size()), &s);
  return s.cy;
}

color gdi_canvas::to_rgb(color c) const { return static_cast<color>(to_colorref(c)); }

void gdi_canvas::draw_bitmap(int x, int y, HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return;
  memory_dc mem(dc_);
  selected_object picture(mem.get(), bitmap);
  BitBlt(dc_, x, y, bm.bmWidth, bm.bmHeight, mem.get(), 0, 0, SRCCOPY);
}

void gdi_canvas::stretch_bitmap(const rt::rect& r, HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return;
  memory_dc mem(dc_);
  selected_object picture(mem.get(), bitmap);
  SetStretchBltMode(dc_, COLORONCOLOR);
  StretchBlt(dc_, r.left, r.top, r.width(), r.height(), mem.get(), 0, 0, bm.bmWidth, bm.bmHeight,
             SRCCOPY);
}

void gdi_canvas::draw_icon(int x, int y, HICON icon) {
  // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
  if (icon) DrawIconEx(dc_, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

}  // namespace ui
