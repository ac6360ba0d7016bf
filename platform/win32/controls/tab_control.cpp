#include "platform/win32/controls/tab_control.h"

#include <commctrl.h>

#include "platform/portable/strings.h"

namespace ui {

char accelerator_of(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return rt::lower_char(caption[i + 1]);
    ++i;  // "&&" is a plain ampersand
  }
  return 0;
}

tab_page::tab_page(tab_control* parent) : panel(parent) {
  set_bevel_outer(bevel_cut::none);
  set_bevel_inner(bevel_cut::none);
}

tab_control::tab_control(control* parent) : common_control(parent, ICC_TAB_CLASSES) {
  // The pages are children of the tab control: it must let the dialog keys walk into them
  // and not paint over them.
  create(WC_TABCONTROLA, WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

tab_page& tab_control::add_page(const std::string& caption) {
  const int index = page_count();
  captions_.push_back(caption);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = captions_.back().data();
  SendMessageA(handle(), TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
  pages_.push_back(std::make_unique<tab_page>(this));
  pages_.back()->index_ = index;
  layout_pages();
  show_selected();
  return *pages_.back();
}

void tab_control::set_page_caption(int index, const std::string& caption) {
  captions_.at(index) = caption;
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = captions_[index].data();
  SendMessageA(handle(), TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
  layout_pages();
}

int tab_control::page_index() const {
  return static_cast<int>(SendMessageA(handle(), TCM_GETCURSEL, 0, 0));
}

void tab_control::set_page_index(int index) {
  if (index < 0 || index >= page_count()) return;
  // TCM_SETCURSEL sends no TCN_SELCHANGE: the change is announced here instead.
  SendMessageA(handle(), TCM_SETCURSEL, index, 0);
  show_selected();
  if (on_change) on_change(*this, index);
}

bool tab_control::select_accelerator(char key) {
  const char k = rt::lower_char(key);
  for (int i = 0; i < page_count(); ++i) {
    if (k != 0 && accelerator_of(captions_[i]) == k) {
      set_page_index(i);
      return true;
    }
  }
  return false;
}

bool tab_control::notify(NMHDR& header, LRESULT& result) {
  if (header.code == TCN_SELCHANGE) {
    show_selected();
    if (on_change) on_change(*this, page_index());
    result = 0;
    return true;
  }
  return false;
}

bool tab_control::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_SIZE) {
    result = default_proc(msg, wp, lp);
    layout_pages();
    return true;
  }
  return common_control::handle_message(msg, wp, lp, result);
}

void tab_control::font_changed() { layout_pages(); }

void tab_control::layout_pages() {
  RECT r{0, 0, width(), height()};
  SendMessageA(handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  for (auto& p : pages_) p->set_bounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void tab_control::show_selected() {
  const int selected = page_index();
  // Show the new page before hiding the old one, so the focus never falls out of the
  // tab control's pages into the form.
  if (selected >= 0 && selected < page_count()) pages_[selected]->set_visible(true);
  for (int i = 0; i < page_count(); ++i) {
    if (i != selected) pages_[i]->set_visible(false);
  }
}

}  // namespace ui
