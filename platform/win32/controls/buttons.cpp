#include "platform/win32/controls/buttons.h"

#include "platform/win32/application.h"
#include "platform/win32/handles.h"

namespace ui {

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
  selected_object caption_font(dc, font_handle(get_font()));
  RECT tr{0, 0, r.right - r.left, 0};
  DrawTextA(dc, caption.c_str(), -1, &tr, DT_CALCRECT | DT_SINGLELINE);
  BITMAP bm{};
  const bool has_glyph = glyph_ && GetObjectA(glyph_, sizeof bm, &bm);
  const int gap = has_glyph && !caption.empty() ? 4 : 0;
  const int block = (has_glyph ? bm.bmHeight : 0) + gap + (caption.empty() ? 0 : tr.bottom);
  int y = r.top + (r.bottom - r.top - block) / 2 + shift;
  if (has_glyph) {
    const int x = r.left + (r.right - r.left - bm.bmWidth) / 2 + shift;
    memory_dc mem(dc);
    selected_object picture(mem.get(), glyph_);
    const COLORREF transparent = GetPixel(mem.get(), 0, bm.bmHeight - 1);
    GdiTransparentBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem.get(), 0, 0, bm.bmWidth, bm.bmHeight,
                      transparent);
    y += bm.bmHeight + gap;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  RECT text_rect{r.left + shift, y, r.right + shift, y + tr.bottom};
  DrawTextA(dc, caption.c_str(), -1, &text_rect, DT_CENTER | DT_SINGLELINE);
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

}  // namespace ui
