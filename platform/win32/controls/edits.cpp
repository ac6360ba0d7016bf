#include "platform/win32/controls/edits.h"

namespace ui {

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

void edit::entered() { select_pending_ = auto_select_ && !clicked_; }

bool edit::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The edit's own handling of the click takes the focus, and the caret goes where
      // the click fell.
      clicked_ = true;
      try {
        if (!control::handle_message(msg, wp, lp, result)) result = default_proc(msg, wp, lp);
      } catch (...) {
        clicked_ = false;
        throw;
      }
      clicked_ = false;
      return true;
    }
    case WM_SETFOCUS:
      // The form's focus tracking (entered) runs first; the selection is made after the
      // edit's own WM_SETFOCUS, which shows the caret.
      select_pending_ = false;
      if (!control::handle_message(msg, wp, lp, result)) result = default_proc(msg, wp, lp);
      if (select_pending_ && focused()) select_all();
      select_pending_ = false;
      return true;
    default: return control::handle_message(msg, wp, lp, result);
  }
}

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
    : edit(parent, memo_style(bars, word_wrap)) {
  set_auto_select(false);
}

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

}  // namespace ui
