#include "platform/win32/controls/buttons.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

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

namespace {

// The picture as a disabled button shows it: its darker pixels embossed in the 3-D shadow
// and highlight colours on the transparent colour, as the system greys its own pictures.
// Made once for each picture and kept for the run, as the pictures are.
HBITMAP greyed_glyph(HBITMAP glyph) {
  static std::map<HBITMAP, HBITMAP> made;
  auto [it, added] = made.try_emplace(glyph, nullptr);
  if (!added) return it->second;
  BITMAP bm{};
  if (!GetObjectA(glyph, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
  const int w = bm.bmWidth, h = bm.bmHeight;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> source(static_cast<std::size_t>(w) * h);
  void* bits = nullptr;
  HBITMAP greyed = nullptr;
  {
    window_dc screen(nullptr);
    if (GetDIBits(screen.get(), glyph, 0, h, source.data(), &bi, DIB_RGB_COLORS) == h)
      greyed = CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  }
  if (!greyed) return nullptr;
  // DIB pixels are 0x00RRGGBB.
  const auto pixel = [](COLORREF c) {
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
  };
  const std::uint32_t key = source[static_cast<std::size_t>(h - 1) * w] & 0xFFFFFF;
  const std::uint32_t shadow = pixel(GetSysColor(COLOR_BTNSHADOW));
  const std::uint32_t highlight = pixel(GetSysColor(COLOR_BTNHIGHLIGHT));
  // The transparent colour of the result must be neither of the two it is drawn in.
  std::uint32_t out_key = key;
  for (std::uint32_t k : {0xFF00FFu, 0x00FF00u, 0x0000FFu})
    if (out_key == shadow || out_key == highlight) out_key = k;
  const auto dark = [&](int x, int y) {
    const std::uint32_t c = source[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF;
    if (c == key) return false;
    const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
    return r * 299 + g * 587 + b * 114 < 192 * 1000;
  };
  auto* out = static_cast<std::uint32_t*>(bits);
  std::fill(out, out + static_cast<std::size_t>(w) * h, out_key);
  for (int y = 0; y + 1 < h; ++y)
    for (int x = 0; x + 1 < w; ++x)
      if (dark(x, y)) out[static_cast<std::size_t>(y + 1) * w + x + 1] = highlight;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (dark(x, y)) out[static_cast<std::size_t>(y) * w + x] = shadow;
  GdiFlush();
  it->second = greyed;
  return greyed;
}

}  // namespace

bit_btn::bit_btn(control* parent, const std::string& caption)
    : button(parent, caption, BS_OWNERDRAW) {}

bit_btn::bit_btn(control* parent, const std::string& caption, const char* glyph_resource)
    : bit_btn(parent, caption) {
  set_glyph(shared_bitmap(glyph_resource));
}

void bit_btn::set_glyph(HBITMAP bitmap) {
  glyph_ = bitmap;
  invalidate();
}

void bit_btn::update_default_style() { invalidate(); }

// The frame (a black line when default or focused, and a 3-D edge of two) and a pixel of
// air on each side.
constexpr int frame_margin = 1 + 2 + 1;

int bit_btn::least_width() const {
  int widest = 0;
  if (BITMAP bm{}; glyph_ && GetObjectA(glyph_, sizeof bm, &bm)) widest = bm.bmWidth;
  const std::string caption = text();
  if (!caption.empty()) {
    selected_object font(measuring_dc(), font_handle(get_font()));
    RECT r{};
    DrawTextA(measuring_dc(), caption.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
    widest = std::max(widest, static_cast<int>(r.right));
  }
  return widest + 2 * frame_margin;
}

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
    HBITMAP greyed = disabled ? greyed_glyph(glyph_) : nullptr;
    selected_object picture(mem.get(), greyed ? greyed : glyph_);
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
