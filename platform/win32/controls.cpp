#include "platform/win32/controls.h"

#include <algorithm>

#include "platform/win32/application.h"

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
  LONG s = GetWindowLongA(handle(), GWL_STYLE) & ~SS_TYPEMASK;
  switch (alignment_) {
    case alignment::left: s |= word_wrap_ ? SS_LEFT : SS_LEFTNOWORDWRAP; break;
    case alignment::center: s |= SS_CENTER; break;
    case alignment::right: s |= SS_RIGHT; break;
  }
  SetWindowLongA(handle(), GWL_STYLE, s);
  LONG e = GetWindowLongA(handle(), GWL_EXSTYLE);
  SetWindowLongA(handle(), GWL_EXSTYLE,
                 transparent_ ? (e | WS_EX_TRANSPARENT) : (e & ~WS_EX_TRANSPARENT));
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

void label::fit() {
  if (!auto_size_ || !handle()) return;
  const std::string t = text();
  HDC dc = GetDC(handle());
  HGDIOBJ old = SelectObject(dc, font_handle(get_font()));
  RECT r{0, 0, word_wrap_ ? std::max(width(), 1) : 0, 0};
  DrawTextA(dc, t.empty() ? " " : t.c_str(), -1, &r,
            DT_CALCRECT | (word_wrap_ ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(handle(), dc);
  SetWindowPos(handle(), nullptr, 0, 0, word_wrap_ ? width() : r.right, r.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH label::control_color(HDC dc) {
  if (!transparent_) return control::control_color(dc);
  SetTextColor(dc, to_colorref(get_font().text_color));
  SetBkMode(dc, TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

// edit

edit::edit(control* parent) : edit(parent, ES_AUTOHSCROLL) {}

edit::edit(control* parent, DWORD style) : control(parent) {
  create("EDIT", WS_VISIBLE | WS_TABSTOP | style, WS_EX_CLIENTEDGE);
  set_color(cl_window);
  font f = get_font();
  if (f.text_color == rt::black) set_font_color(cl_window_text);
}

void edit::set_text(const std::string& s) {
  if (s == text()) return;
  control::set_text(s);
  command(EN_CHANGE);
}

void edit::command(WORD code) {
  if (code != EN_CHANGE) return;
  std::string now = text();
  if (now == last_text_) return;
  last_text_ = std::move(now);
  if (on_change) on_change(*this);
}

void edit::set_password_char(char c) {
  SendMessageA(handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(c), 0);
  invalidate();
}

void edit::set_max_length(int n) { SendMessageA(handle(), EM_LIMITTEXT, n, 0); }

void edit::set_read_only(bool r) { SendMessageA(handle(), EM_SETREADONLY, r, 0); }

bool edit::read_only() const { return GetWindowLongA(handle(), GWL_STYLE) & ES_READONLY; }

void edit::select_all() { SendMessageA(handle(), EM_SETSEL, 0, -1); }

HBRUSH edit::control_color(HDC dc) { return control::control_color(dc); }

// memo

namespace {
DWORD memo_style(scroll_bars bars, bool word_wrap) {
  DWORD s = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  if (!word_wrap) s |= ES_AUTOHSCROLL;
  if (bars == scroll_bars::vertical || bars == scroll_bars::both) s |= WS_VSCROLL;
  if (bars == scroll_bars::horizontal || bars == scroll_bars::both) s |= WS_HSCROLL;
  return s;
}
}  // namespace

memo::memo(control* parent, scroll_bars bars, bool word_wrap)
    : edit(parent, memo_style(bars, word_wrap)) {}

std::vector<std::string> memo::lines() const {
  std::vector<std::string> out;
  const std::string t = text();
  std::size_t start = 0;
  while (start < t.size()) {
    std::size_t end = t.find_first_of("\r\n", start);
    if (end == std::string::npos) end = t.size();
    out.push_back(t.substr(start, end - start));
    if (end < t.size() && t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return out;
}

void memo::set_lines(const std::vector<std::string>& lines) {
  std::string t;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) t += "\r\n";
    t += lines[i];
  }
  set_text(t);
}

void memo::add_line(const std::string& line) {
  std::vector<std::string> l = lines();
  l.push_back(line);
  set_lines(l);
}

bool memo::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_GETDLGCODE) {
    // Return starts a new line; Tab and Escape stay with the form.
    result = default_proc(msg, wp, lp) & ~DLGC_WANTALLKEYS;
    const MSG* m = reinterpret_cast<const MSG*>(lp);
    if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN && !read_only())
      result |= DLGC_WANTMESSAGE;
    return true;
  }
  return edit::handle_message(msg, wp, lp, result);
}

// button

button::button(control* parent, const std::string& caption)
    : button(parent, caption, BS_PUSHBUTTON) {}

button::button(control* parent, const std::string& caption, DWORD style) : control(parent) {
  create("BUTTON", WS_VISIBLE | WS_TABSTOP | style);
  set_text(caption);
}

void button::click() {
  if (modal_result_ != mr_none)
    if (form* f = parent_form()) f->set_modal_result(modal_result_);
  if (on_click) on_click(*this);
}

void button::command(WORD code) {
  if (code == BN_CLICKED) click();
}

void button::set_default(bool d) {
  default_ = d;
  if (form* f = parent_form()) f->set_default_button(d ? this : nullptr);
  update_default_style();
}

void button::set_cancel(bool c) {
  if (form* f = parent_form()) f->set_cancel_button(c ? this : nullptr);
}

void button::update_default_style() {
  SendMessageA(handle(), BM_SETSTYLE, default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

bool button::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_GETDLGCODE) {
    // Return presses the focused button, as it does the default one.
    result = default_proc(msg, wp, lp);
    if (focused()) result = (result & ~DLGC_UNDEFPUSHBUTTON) | DLGC_DEFPUSHBUTTON;
    return true;
  }
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) invalidate();
  return control::handle_message(msg, wp, lp, result);
}

// bit_btn

bit_btn::bit_btn(control* parent, const std::string& caption)
    : button(parent, caption, BS_OWNERDRAW) {}

void bit_btn::set_glyph(HBITMAP bitmap) {
  glyph_ = bitmap;
  invalidate();
}

void bit_btn::update_default_style() { invalidate(); }

bool bit_btn::draw_item(DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  RECT r = dis.rcItem;
  const bool pushed = dis.itemState & ODS_SELECTED;
  const bool disabled = dis.itemState & ODS_DISABLED;
  const bool focus = dis.itemState & ODS_FOCUS;
  if (default_ || focus) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  const int shift = pushed ? 1 : 0;
  const std::string caption = text();
  HGDIOBJ old_font = SelectObject(dc, font_handle(get_font()));
  RECT tr{0, 0, r.right - r.left, 0};
  DrawTextA(dc, caption.c_str(), -1, &tr, DT_CALCRECT | DT_SINGLELINE);
  BITMAP bm{};
  const bool has_glyph = glyph_ && GetObjectA(glyph_, sizeof bm, &bm);
  const int gap = has_glyph && !caption.empty() ? 4 : 0;
  const int block = (has_glyph ? bm.bmHeight : 0) + gap + (caption.empty() ? 0 : tr.bottom);
  int y = r.top + (r.bottom - r.top - block) / 2 + shift;
  if (has_glyph) {
    const int x = r.left + (r.right - r.left - bm.bmWidth) / 2 + shift;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, glyph_);
    const COLORREF transparent = GetPixel(mem, 0, bm.bmHeight - 1);
    TransparentBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, bm.bmWidth, bm.bmHeight,
                   transparent);
    SelectObject(mem, old);
    DeleteDC(mem);
    y += bm.bmHeight + gap;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  RECT text_rect{r.left + shift, y, r.right + shift, y + tr.bottom};
  DrawTextA(dc, caption.c_str(), -1, &text_rect, DT_CENTER | DT_SINGLELINE);
  SelectObject(dc, old_font);
  if (focus) {
    RECT fr = r;
    InflateRect(&fr, -3, -3);
    DrawFocusRect(dc, &fr);
  }
  return true;
}

// check_box and radio_button

check_box::check_box(control* parent, const std::string& caption)
    : check_box(parent, caption, BS_AUTOCHECKBOX) {}

check_box::check_box(control* parent, const std::string& caption, DWORD style) : control(parent) {
  create("BUTTON", WS_VISIBLE | WS_TABSTOP | style);
  set_text(caption);
}

bool check_box::checked() const { return SendMessageA(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void check_box::set_checked(bool c) {
  if (c == checked()) return;
  SendMessageA(handle(), BM_SETCHECK, c ? BST_CHECKED : BST_UNCHECKED, 0);
  if (on_click) on_click(*this);
}

void check_box::command(WORD code) {
  if (code == BN_CLICKED && on_click) on_click(*this);
}

HBRUSH check_box::control_color(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  return control::control_color(dc);
}

radio_button::radio_button(control* parent, const std::string& caption)
    : check_box(parent, caption, BS_RADIOBUTTON) {}

void radio_button::set_checked(bool c) {
  if (c == checked()) return;
  if (c && parent()) {
    for (control* other : parent()->controls()) {
      auto* r = dynamic_cast<radio_button*>(other);
      if (r && r != this) SendMessageA(r->handle(), BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
  SendMessageA(handle(), BM_SETCHECK, c ? BST_CHECKED : BST_UNCHECKED, 0);
  if (c && on_click) on_click(*this);
}

void radio_button::command(WORD code) {
  if (code == BN_CLICKED) set_checked(true);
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

// scroll_bar

scroll_bar::scroll_bar(control* parent, bool vertical) : control(parent) {
  create("SCROLLBAR", WS_VISIBLE | WS_TABSTOP | (vertical ? SBS_VERT : SBS_HORZ));
  set_range(0, 100);
}

void scroll_bar::set_range(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  SetScrollRange(handle(), SB_CTL, min_, max_, TRUE);
  set_position(std::clamp(position_, min_, max_));
}

void scroll_bar::set_position(int p) {
  p = std::clamp(p, min_, max_);
  if (p == position_) return;
  position_ = p;
  SetScrollPos(handle(), SB_CTL, p, TRUE);
  if (on_change) on_change(*this);
}

void scroll_bar::scroll(int code, int pos) {
  switch (code) {
    case SB_LINEUP: set_position(position_ - small_); break;
    case SB_LINEDOWN: set_position(position_ + small_); break;
    case SB_PAGEUP: set_position(position_ - large_); break;
    case SB_PAGEDOWN: set_position(position_ + large_); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: set_position(pos); break;
    case SB_TOP: set_position(min_); break;
    case SB_BOTTOM: set_position(max_); break;
    default: break;
  }
}

}  // namespace ui
