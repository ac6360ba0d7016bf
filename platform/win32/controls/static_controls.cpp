#include "platform/win32/controls/static_controls.h"

#include <algorithm>

#include "platform/win32/application.h"
#include "platform/win32/handles.h"

namespace ui {

void frame_3d(HDC dc, RECT& r, color top_left, color bottom_right, int width) {
  const HBRUSH tl = solid_brush(top_left), br = solid_brush(bottom_right);
  for (int i = 0; i < width && r.right > r.left && r.bottom > r.top; ++i) {
    RECT top{r.left, r.top, r.right - 1, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom - 1};
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom},
        right{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &top, tl);
    FillRect(dc, &left, tl);
    FillRect(dc, &bottom, br);
    FillRect(dc, &right, br);
    InflateRect(&r, -1, -1);
  }
}

// label

label::label(control* parent, const std::string& caption) : control(parent) {
  create("STATIC", WS_VISIBLE | SS_NOTIFY | SS_LEFTNOWORDWRAP);
  set_text(caption);
}

void label::update_style() {
  // Each change of a style is a round trip to the server; most calls change only one.
  const LONG old_style = GetWindowLongA(handle(), GWL_STYLE);
  LONG s = old_style & ~SS_TYPEMASK;
  switch (alignment_) {
    case alignment::left: s |= word_wrap_ ? SS_LEFT : SS_LEFTNOWORDWRAP; break;
    case alignment::center: s |= SS_CENTER; break;
    case alignment::right: s |= SS_RIGHT; break;
  }
  if (s != old_style) SetWindowLongA(handle(), GWL_STYLE, s);
  const LONG old_ex = GetWindowLongA(handle(), GWL_EXSTYLE);
  const LONG e = transparent_ ? (old_ex | WS_EX_TRANSPARENT) : (old_ex & ~WS_EX_TRANSPARENT);
  if (e != old_ex) SetWindowLongA(handle(), GWL_EXSTYLE, e);
  fit();
  invalidate();
}

void label::set_text(const std::string& s) {
  if (s == text()) return;
  if (transparent_ && parent() && handle()) {
    RECT r;
    GetWindowRect(handle(), &r);
    MapWindowPoints(nullptr, parent()->handle(), reinterpret_cast<POINT*>(&r), 2);
    InvalidateRect(parent()->handle(), &r, TRUE);
  }
  control::set_text(s);
  fit();
}

void label::set_word_wrap(bool w) {
  word_wrap_ = w;
  update_style();
}

void label::set_transparent(bool t) {
  transparent_ = t;
  update_style();
}

void label::set_alignment(alignment a) {
  alignment_ = a;
  update_style();
}

void label::set_auto_size(bool a) {
  auto_size_ = a;
  fit();
}

void label::font_changed() { fit(); }

RECT label::measure(const std::string& text, UINT flags) const {
  RECT r{0, 0, word_wrap_ ? std::max(width(), 1) : 0, 0};
  selected_object own_font(measuring_dc(), font_handle(get_font()));
  DrawTextA(measuring_dc(), text.c_str(), -1, &r,
            DT_CALCRECT | (word_wrap_ ? DT_WORDBREAK : DT_SINGLELINE) | flags);
  return r;
}

void label::fit() {
  if (!auto_size_ || !handle()) return;
  const std::string t = text();
  const int old_width = width();
  const RECT r = measure(t.empty() ? " " : t);
  const int w = word_wrap_ ? old_width : r.right;
  if (w == old_width && r.bottom == height()) return;
  SetWindowPos(handle(), nullptr, 0, 0, w, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH label::control_color(HDC dc) {
  if (!transparent_) return control::control_color(dc);
  SetTextColor(dc, to_colorref(get_font().text_color));
  SetBkMode(dc, TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

// group_box

group_box::group_box(control* parent, const std::string& caption) : control(parent) {
  create("BUTTON", WS_VISIBLE | WS_CLIPCHILDREN | BS_GROUPBOX, WS_EX_CONTROLPARENT);
  set_text(caption);
}

HBRUSH group_box::control_color(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  return control::control_color(dc);
}

bool group_box::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_ERASEBKGND) {  // the system's group box leaves its inside as it was
    fill_background(reinterpret_cast<HDC>(wp));
    result = 1;
    return true;
  }
  return control::handle_message(msg, wp, lp, result);
}

// panel

panel::panel(control* parent) : control(parent) {
  own_class_ = true;
  create("TPanel", WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

void panel::set_bevel_outer(bevel_cut b) {
  outer_ = b;
  invalidate();
}

void panel::set_bevel_inner(bevel_cut b) {
  inner_ = b;
  invalidate();
}

void panel::set_bevel_width(int w) {
  bevel_width_ = w;
  invalidate();
}

void panel::set_caption_alignment(alignment a) {
  alignment_ = a;
  invalidate();
}

bool panel::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_PAINT: {
      paint_scope p(handle());
      RECT r;
      GetClientRect(handle(), &r);
      auto bevel_frame = [&](bevel_cut b) {
        if (b == bevel_cut::none) return;
        const bool raised = b == bevel_cut::raised;
        frame_3d(p.dc, r, raised ? cl_btn_highlight : cl_btn_shadow,
                 raised ? cl_btn_shadow : cl_btn_highlight, bevel_width_);
      };
      bevel_frame(outer_);
      bevel_frame(inner_);
      FillRect(p.dc, &r, solid_brush(get_color()));
      const std::string caption = text();
      if (!caption.empty()) {
        HGDIOBJ old = SelectObject(p.dc, font_handle(get_font()));
        SetBkMode(p.dc, TRANSPARENT);
        SetTextColor(p.dc, to_colorref(get_font().text_color));
        const UINT h = alignment_ == alignment::left    ? DT_LEFT
                       : alignment_ == alignment::right ? DT_RIGHT
                                                        : DT_CENTER;
        DrawTextA(p.dc, caption.c_str(), -1, &r, h | DT_VCENTER | DT_SINGLELINE);
        SelectObject(p.dc, old);
      }
      for (const panel_frame* f : frames_) f->paint(p.dc);
      if (on_paint) {
        gdi_canvas c(p.dc);
        c.set_font(get_font());
        on_paint(*this, c);
      }
      return true;
    }
    case WM_SETTEXT:
      result = default_proc(msg, wp, lp);
      invalidate();
      return true;
    case WM_SIZE: invalidate(); break;
    default: break;
  }
  return control::handle_message(msg, wp, lp, result);
}

// panel_frame

panel_frame::panel_frame(panel& owner, bevel_cut cut, int bevel_width)
    : owner_(owner), cut_(cut), bevel_width_(bevel_width) {
  owner_.frames_.push_back(this);
}

panel_frame::~panel_frame() {
  std::erase(owner_.frames_, this);
  invalidate();
}

void panel_frame::hold(control& content, int inset) {
  content_ = &content;
  inset_ = inset;
  place_content();
}

void panel_frame::set_bounds(int left, int top, int width, int height) {
  const rt::rect place{left, top, left + width, top + height};
  if (place == bounds_) return;
  invalidate();
  bounds_ = place;
  invalidate();
  place_content();
}

void panel_frame::place_content() const {
  if (!content_) return;
  content_->set_bounds(bounds_.left + inset_, bounds_.top + inset_,
                       std::max(0, bounds_.width() - 2 * inset_),
                       std::max(0, bounds_.height() - 2 * inset_));
}

void panel_frame::paint(HDC dc) const {
  if (cut_ == bevel_cut::none) return;
  RECT r{bounds_.left, bounds_.top, bounds_.right, bounds_.bottom};
  const bool raised = cut_ == bevel_cut::raised;
  frame_3d(dc, r, raised ? cl_btn_highlight : cl_btn_shadow,
           raised ? cl_btn_shadow : cl_btn_highlight, bevel_width_);
}

void panel_frame::invalidate() const {
  if (!owner_.handle() || bounds_.width() <= 0 || bounds_.height() <= 0) return;
  const RECT r{bounds_.left, bounds_.top, bounds_.right, bounds_.bottom};
  InvalidateRect(owner_.handle(), &r, TRUE);
}

// bevel

bevel::bevel(control* parent) : control(parent) {
  own_class_ = true;
  create("TBevel", WS_VISIBLE, WS_EX_TRANSPARENT);
}

void bevel::set_shape(bevel_shape s) {
  shape_ = s;
  invalidate();
}

void bevel::set_style(bevel_cut s) {
  style_ = s;
  invalidate();
}

bool bevel::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_NCHITTEST: result = HTTRANSPARENT; return true;
    case WM_ERASEBKGND: result = 1; return true;
    case WM_PAINT: {
      paint_scope p(handle());
      RECT r;
      GetClientRect(handle(), &r);
      const bool raised = style_ == bevel_cut::raised;
      UINT edge = raised ? BDR_RAISEDOUTER : BDR_SUNKENOUTER;
      UINT flags = BF_RECT;
      switch (shape_) {
        case bevel_shape::box: break;
        case bevel_shape::frame: edge = raised ? EDGE_BUMP : EDGE_ETCHED; break;
        case bevel_shape::top_line:
          flags = BF_TOP;
          edge = raised ? EDGE_BUMP : EDGE_ETCHED;
          break;
        case bevel_shape::bottom_line:
          flags = BF_BOTTOM;
          edge = raised ? EDGE_BUMP : EDGE_ETCHED;
          break;
        case bevel_shape::left_line:
          flags = BF_LEFT;
          edge = raised ? EDGE_BUMP : EDGE_ETCHED;
          break;
        case bevel_shape::right_line:
          flags = BF_RIGHT;
          edge = raised ? EDGE_BUMP : EDGE_ETCHED;
          break;
      }
      DrawEdge(p.dc, &r, edge, flags);
      return true;
    }
    default: return control::handle_message(msg, wp, lp, result);
  }
}

// image

image::image(control* parent) : control(parent) {
  own_class_ = true;
  auto_click_ = true;
  create("TImage", WS_VISIBLE);
}

void image::set_bitmap(HBITMAP b) {
  bitmap_ = b;
  icon_ = nullptr;
  invalidate();
}

void image::set_icon(HICON i) {
  icon_ = i;
  bitmap_ = nullptr;
  invalidate();
}

void image::set_stretch(bool s) {
  stretch_ = s;
  invalidate();
}

void image::set_center(bool c) {
  center_ = c;
  invalidate();
}

bool image::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg != WM_PAINT) return control::handle_message(msg, wp, lp, result);
  paint_scope p(handle());
  gdi_canvas c(p.dc);
  const rt::rect r = client_rect();
  if (bitmap_) {
    BITMAP bm{};
    GetObjectA(bitmap_, sizeof bm, &bm);
    if (stretch_)
      c.stretch_bitmap(r, bitmap_);
    else if (center_)
      c.draw_bitmap((r.right - bm.bmWidth) / 2, (r.bottom - bm.bmHeight) / 2, bitmap_);
    else
      c.draw_bitmap(0, 0, bitmap_);
  } else if (icon_) {
    const int s = GetSystemMetrics(SM_CXICON);
    c.draw_icon(center_ ? (r.right - s) / 2 : 0, center_ ? (r.bottom - s) / 2 : 0, icon_);
  }
  return true;
}

// paint_box

paint_box::paint_box(control* parent) : control(parent) {
  own_class_ = true;
  auto_click_ = true;
  create("TPaintBox", WS_VISIBLE);
}

void paint_box::draw(const std::function<void(gdi_canvas&)>& f) {
  if (!handle()) return;
  struct dc_scope {
    HWND w;
    HDC dc;
    ~dc_scope() { ReleaseDC(w, dc); }
  } s{handle(), GetDC(handle())};
  gdi_canvas c(s.dc);
  c.set_font(get_font());
  c.set_font_color(get_font().text_color);
  f(c);
}

bool paint_box::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg != WM_PAINT) return control::handle_message(msg, wp, lp, result);
  paint_scope p(handle());
  if (on_paint) {
    gdi_canvas c(p.dc);
    c.set_font(get_font());
    c.set_font_color(get_font().text_color);
    on_paint(*this, c);
  }
  return true;
}

}  // namespace ui
