#include "platform/win32/form.h"

#include <stdexcept>
#include <vector>

#include "platform/win32/application.h"
#include "platform/win32/controls/buttons.h"
#include "platform/win32/screen.h"

namespace ui {

namespace {

DWORD style_of(border_style b, border_icons i) {
  DWORD s = WS_CLIPCHILDREN;
  switch (b) {
    case border_style::sizeable: s |= WS_CAPTION | WS_THICKFRAME; break;
    case border_style::single: s |= WS_CAPTION | WS_BORDER; break;
    case border_style::dialog:
      s |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
      i.minimize = i.maximize = false;
      break;
    case border_style::none:
      s |= WS_POPUP;
      i = {false, false, false};
      break;
  }
  if (i.system_menu) s |= WS_SYSMENU;
  if (i.minimize) s |= WS_MINIMIZEBOX;
  if (i.maximize) s |= WS_MAXIMIZEBOX;
  return s;
}

DWORD ex_style_of(border_style b) {
  DWORD e = WS_EX_CONTROLPARENT;
  if (b == border_style::dialog) e |= WS_EX_DLGMODALFRAME;
  return e;
}

}  // namespace

form::form(const std::string& class_name) : control(nullptr), class_name_(class_name) {
  own_class_ = true;
  set_color(cl_btn_face);
  // Made where a form first stands: a move of a top-level window afterwards would be a
  // round trip to the display.
  create(class_name_.c_str(), style_of(border_, icons_), ex_style_of(border_), app().handle(),
         {100, 100, 500, 400});
  app().add_form(this);
}

form::~form() {
  destroyed_ = true;
  if (handle()) DestroyWindow(handle());
  app().remove_form(this);
}

void form::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (on_destroy) on_destroy(*this);
  if (handle()) DestroyWindow(handle());
}

void form::apply_style() {
  if (!handle()) return;
  LONG s = GetWindowLongA(handle(), GWL_STYLE);
  const LONG keep = s & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
  SetWindowLongA(handle(), GWL_STYLE, static_cast<LONG>(style_of(border_, icons_)) | keep);
  LONG e = GetWindowLongA(handle(), GWL_EXSTYLE) & WS_EX_TOPMOST;
  SetWindowLongA(handle(), GWL_EXSTYLE, static_cast<LONG>(ex_style_of(border_)) | e);
  SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void form::set_border_style(border_style b) { set_border(b, icons_); }

void form::set_border_icons(border_icons i) { set_border(border_, i); }

void form::set_border(border_style b, border_icons i) {
  border_ = b;
  icons_ = i;
  apply_style();
}

void form::set_client_size(int width, int height) {
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, GetWindowLongA(handle(), GWL_STYLE), FALSE,
                     GetWindowLongA(handle(), GWL_EXSTYLE));
  SetWindowPos(handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void form::set_stay_on_top(bool s) {
  stay_on_top_ = s;
  SetWindowPos(handle(), s ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void form::center_on_screen() {
  const rt::rect work = primary_work_area();
  const int w = width(), h = height();
  SetWindowPos(handle(), nullptr, work.left + (work.width() - w) / 2,
               work.top + (work.height() - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void form::set_visible(bool v) {
  if (!handle() || visible_ == v) return;
  if (v) {
    if (!positioned_) {
      positioned_ = true;
      if (position_ == form_position::screen_center) center_on_screen();
    }
    if (on_show) on_show(*this);
    if (!handle()) return;
    visible_ = true;
    // Also while the program is minimized: an announcement must show.
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
  } else {
    visible_ = false;
    ShowWindow(handle(), SW_HIDE);
    if (on_hide) on_hide(*this);
  }
}

bool form::close_query() {
  bool can_close = true;
  if (on_close_query) on_close_query(*this, can_close);
  return can_close;
}

void form::close() {
  if (modal_) {
    modal_result_ = mr_cancel;
    return;
  }
  if (!close_query()) return;
  close_action action = close_action::hide;
  if (on_close) on_close(*this, action);
  if (action == close_action::none) return;
  if (app().main_form() == this) {
    app().terminate();
    return;
  }
  if (action == close_action::minimize)
    ShowWindow(handle(), SW_MINIMIZE);
  else
    hide();
}

bool form::close_modal() {
  if (!close_query()) return false;
  close_action action = close_action::hide;
  if (on_close) on_close(*this, action);
  return action != close_action::none;
}

// The system's modal loop (DialogBox) would bypass the layer's message handling, so the
// form runs its own: it disables the program's other windows, as a dialog's owner is
// disabled, and handles one message at a time until a modal result is set and the close
// query agrees.
int form::show_modal() {
  if (visible_ || !enabled() || modal_)
    throw std::logic_error("Cannot make a visible window modal");
  HWND previous = GetActiveWindow();
  // A window holding the mouse would go on taking its input from under the dialog.
  if (GetCapture()) ReleaseCapture();
  modal_ = true;
  modal_result_ = mr_none;
  {
    window_disabler disabled(handle());
    try {
      show();
      while (modal_result_ == mr_none) {
        app().handle_message();
        if (app().terminated()) modal_result_ = mr_cancel;
        if (modal_result_ != mr_none && !app().terminated() && !close_modal())
          modal_result_ = mr_none;
      }
    } catch (...) {
      modal_ = false;
      hide();
      throw;
    }
  }
  // The other windows are enabled again before the dialog hides: the system activates
  // the next window when an active one hides, and a disabled one cannot be it, so another
  // program's window would come to the front.
  modal_ = false;
  hide();
  if (previous && IsWindow(previous) && IsWindowVisible(previous)) SetActiveWindow(previous);
  return modal_result_;
}

void form::set_active_control(control* c) {
  active_ = c;
  if (c && c->handle() && IsWindowVisible(handle()) && GetActiveWindow() == handle())
    c->set_focus();
}

void form::focus_changed(control* now) {
  control* old = focused_;
  if (old == now) return;
  focused_ = now;
  active_ = now;
  if (now) now->entered();
  for (control* c = old; c && c != this && !c->contains(now); c = c->parent())
    if (c->on_exit) c->on_exit(*c);
  std::vector<control*> entered;
  for (control* c = now; c && c != this && !(old && c->contains(old)); c = c->parent())
    entered.push_back(c);
  for (auto it = entered.rbegin(); it != entered.rend(); ++it)
    if ((*it)->on_enter) (*it)->on_enter(**it);
}

void form::forget(control* c) {
  if (focused_ && c->contains(focused_)) focused_ = nullptr;
  if (active_ && c->contains(active_)) active_ = nullptr;
  if (default_button_ == c) default_button_ = nullptr;
  if (cancel_button_ == c) cancel_button_ = nullptr;
}

bool form::preview_key(MSG& m) {
  if (!key_preview_) return true;
  if (m.message == WM_CHAR) {
    if (!on_key_press) return true;
    char key = static_cast<char>(m.wParam);
    on_key_press(*this, key);
    m.wParam = static_cast<unsigned char>(key);
    return key != 0;
  }
  const bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
  const auto& handler = down ? on_key_down : on_key_up;
  if (!handler) return true;
  int key = static_cast<int>(m.wParam);
  handler(*this, key, current_shift_state());
  m.wParam = static_cast<WPARAM>(key);
  return key != 0;
}

bool form::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_CLOSE: close(); return true;
    case WM_COMMAND:
      // IsDialogMessage sends IDOK for Enter (when no default button answers DM_GETDEFID)
      // and IDCANCEL for Escape with no window in lParam; a command from a control of the
      // layer was reflected to it by control::handle_message already.
      if (lp == 0 || !control::from_handle(reinterpret_cast<HWND>(lp))) {
        const int id = LOWORD(wp);
        button* b = nullptr;
        if (id == IDCANCEL)
          b = cancel_button_;
        else if (id == IDOK)
          b = default_button_;
        else
          b = dynamic_cast<button*>(find_by_id(id));
        if (b && b->can_focus() && (lp == 0 || HIWORD(wp) == BN_CLICKED)) b->click();
        return true;
      }
      break;
    case DM_GETDEFID:
      // IsDialogMessage asks which button Enter presses; only a dialog's own procedure
      // would answer, so the form does. A hidden or disabled default button presses none.
      if (default_button_ && default_button_->can_focus()) {
        result = MAKELRESULT(default_button_->id(), DC_HASDEFID);
        return true;
      }
      result = 0;
      return true;
    case WM_SYSCOMMAND:
      // The application window holds the taskbar button: minimizing the main form
      // minimizes the program.
      if ((wp & 0xFFF0) == SC_MINIMIZE && app().main_form() == this) {
        app().minimize();
        return true;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        if (on_deactivate) on_deactivate(*this);
      } else {
        // The default procedure gives the focus to the form's own window; a dialog would
        // give it back to the control that had it, so the form does that itself (or to the
        // first tab stop) and keeps the default procedure out.
        control* target = active_ && active_->can_focus() ? active_ : nullptr;
        if (target) {
          target->set_focus();
        } else if (HWND first = GetNextDlgTabItem(handle(), nullptr, FALSE)) {
          SetFocus(first);
        }
        if (on_activate) on_activate(*this);
        result = 0;
        return true;
      }
      break;
    default: break;
  }
  return control::handle_message(msg, wp, lp, result);
}

}  // namespace ui
