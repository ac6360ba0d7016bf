#include "platform/win32/controls/combo_box.h"

namespace ui {

namespace {

DWORD style_bits(combo_style s) {
  return s == combo_style::drop_down ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
}

}  // namespace

combo_box::combo_box(control* parent, combo_style style) : control(parent) {
  create("COMBOBOX",
         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | style_bits(style));
  set_color(cl_window);
}

int combo_box::count() const { return static_cast<int>(SendMessageA(handle(), CB_GETCOUNT, 0, 0)); }

int combo_box::add(const std::string& text) {
  return static_cast<int>(
      SendMessageA(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void combo_box::clear() { SendMessageA(handle(), CB_RESETCONTENT, 0, 0); }

std::string combo_box::item(int index) const {
  const LRESULT n = SendMessageA(handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n == CB_ERR) return "";
  std::string s(static_cast<size_t>(n) + 1, '\0');
  SendMessageA(handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<size_t>(n));
  return s;
}

int combo_box::item_index() const {
  return static_cast<int>(SendMessageA(handle(), CB_GETCURSEL, 0, 0));
}

void combo_box::set_item_index(int index) {
  SendMessageA(handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void combo_box::command(WORD code) {
  if (code == CBN_SELCHANGE) selection_changed();
  if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE) && on_change) on_change(*this);
}

bool combo_box::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_SIZE) {
    // The combo box shrinks its window to the closed box itself, keeping the rest as
    // the opened list's height: that resize is left alone below.
    resizing_itself_ = true;
    result = default_proc(msg, wp, lp);
    resizing_itself_ = false;
    return true;
  }
  if (msg == WM_WINDOWPOSCHANGING && !resizing_itself_) {
    // The place given is the closed box's; the window gets the opened list's height too.
    auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
    if (!(pos->flags & SWP_NOSIZE)) {
      const int item = static_cast<int>(SendMessageA(handle(), CB_GETITEMHEIGHT, 0, 0));
      const int field = static_cast<int>(SendMessageA(handle(), CB_GETITEMHEIGHT, WPARAM(-1), 0));
      const int closed = field + 2 * GetSystemMetrics(SM_CYEDGE) + 2;
      if (pos->cy <= closed + 4) pos->cy = closed + drop_down_count_ * item + 2;
    }
  }
  return control::handle_message(msg, wp, lp, result);
}

}  // namespace ui
