#include "reminder/win32/tray_icon.h"

#include <shellapi.h>

#include <cstring>

#include "platform/win32/application.h"
#include "platform/win32/control.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/system_libraries.h"

namespace reminder {

namespace {

// The shell's first notification-icon record, which every version of the shell takes.
struct notify_icon_data_v1 {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  CHAR szTip[64];
};
static_assert(sizeof(notify_icon_data_v1) == 88);

bool have_shell() {
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  return GetVersionExA(&v) && v.dwMajorVersion >= 4;
}

HWND make_window(TTrayIcon* owner, WNDPROC proc) {
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = TTrayIcon::window_class;
  ui::register_window_class(wc);
  // A hidden top-level window rather than a message-only one: the shell's "TaskbarCreated"
  // is broadcast to top-level windows only.
  return ui::create_window(0, TTrayIcon::window_class, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           owner);
}

bool app_shown_minimized() {
  WINDOWPLACEMENT p{};
  p.length = sizeof p;
  return GetWindowPlacement(ui::app().handle(), &p) && p.showCmd == SW_SHOWMINIMIZED;
}

std::string application_title() { return ui::app().title(); }

}  // namespace

TTrayIcon::TTrayIcon(const program_state& state)
    : program_(state),
      state_(*this, *this, have_shell(), application_title(), app_shown_minimized()) {
  ui::app().on_minimize = [this] { AppMinimize(); };
  ui::app().on_restore = [this] { AppRestore(); };
  if (state_.active() && state_.minimized()) AddIcon();
}

TTrayIcon::~TTrayIcon() {
  if (state_.active()) DeleteIcon();
  ui::app().on_minimize = nullptr;
  ui::app().on_restore = nullptr;
  if (window_) {
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (icon_) DestroyIcon(icon_);
}

HICON TTrayIcon::Icon() const { return icon_ ? icon_ : ui::app().icon(); }

bool TTrayIcon::notify(DWORD what, const tray_icon_record& r) {
  // The window and the icon's own copy are made for the first record the shell is given:
  // most starts show the list first and come to the tray only when it hides, and a
  // top-level window costs a round trip to the display (some 2 ms under Wine), a copy of
  // the icon as much. Before it the shell holds no icon of the program to be given again
  // when it restarts.
  if (!window_) {
    window_ = make_window(this, window_proc);
    taskbar_created_ = RegisterWindowMessageA("TaskbarCreated");
  }
  if (!icon_) icon_ = CopyIcon(ui::app().icon());
  notify_icon_data_v1 d{};
  d.cbSize = sizeof d;
  d.hWnd = window_;
  d.uID = 0;
  d.uFlags = r.flags;
  d.uCallbackMessage = tray_callback_message;
  d.hIcon = icon_;
  std::strncpy(d.szTip, r.tip.c_str(), sizeof d.szTip - 1);
  return ui::shell_notify_icon(what, reinterpret_cast<PNOTIFYICONDATAA>(&d)) != FALSE;
}

bool TTrayIcon::add(const tray_icon_record& r) { return notify(NIM_ADD, r); }
bool TTrayIcon::modify(const tray_icon_record& r) { return notify(NIM_MODIFY, r); }
bool TTrayIcon::remove(const tray_icon_record& r) { return notify(NIM_DELETE, r); }
void TTrayIcon::hide() { ShowWindow(ui::app().handle(), SW_HIDE); }
void TTrayIcon::show_restored() { ShowWindow(ui::app().handle(), SW_RESTORE); }

void TTrayIcon::report_refusal() {
  if (state_.take_refusal_report()) {
    ui::message_dlg(refused_message, ui::msg_type::warning, ui::msg_buttons::ok, program_.msg_x,
                    program_.msg_y);
  }
}

void TTrayIcon::SetActive(bool value) {
  state_.set_active(value);
  report_refusal();
}

void TTrayIcon::SetSeparateIcon(bool value) {
  state_.set_separate_icon(value);
  report_refusal();
}

void TTrayIcon::SetHint(const std::string& value) { state_.set_hint(value); }

void TTrayIcon::SetIcon(HICON value) {
  if (!value || value == icon_) return;
  if (icon_) DestroyIcon(icon_);
  icon_ = CopyIcon(value);
  ModifyIcon();
}

void TTrayIcon::AddIcon() {
  state_.add_icon();
  report_refusal();
}

void TTrayIcon::DeleteIcon() { state_.delete_icon(); }
void TTrayIcon::ModifyIcon() { state_.modify_icon(); }

void TTrayIcon::PopupAtCursor() {
  POINT p{};
  GetCursorPos(&p);
  if (popup_menu_ && state_.popup_wanted(IsWindowVisible(ui::app().handle()) != FALSE)) {
    popup_menu_->popup(p.x, p.y);
  }
  if (listener_) listener_->OnRightClick(*this, p.x, p.y);
}

void TTrayIcon::AppMinimize() {
  state_.app_minimized();
  if (listener_) listener_->OnMinimize(*this);
  report_refusal();
}

void TTrayIcon::AppRestore() {
  state_.app_restored();
  if (listener_) listener_->OnRestore(*this);
}

LRESULT TTrayIcon::IconWndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == tray_callback_message) {
    switch (lp) {
      case WM_LBUTTONUP:
        if (listener_) listener_->OnClick(*this);
        break;
      case WM_LBUTTONDBLCLK:
        if (listener_) listener_->OnDblClick(*this);
        break;
      case WM_RBUTTONUP: PopupAtCursor(); break;
      default: break;
    }
    return 0;
  }
  if (taskbar_created_ != 0 && msg == taskbar_created_) {
    state_.shell_restarted();
    report_refusal();
    return 0;
  }
  return DefWindowProcA(window_, msg, wp, lp);
}

LRESULT CALLBACK TTrayIcon::window_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<TTrayIcon*>(GetWindowLongPtrA(w, GWLP_USERDATA));
  if (!self || !self->window_) return DefWindowProcA(w, msg, wp, lp);
  try {
    return self->IconWndProc(msg, wp, lp);
  } catch (...) {
    ui::app().handle_exception();
    return 0;
  }
}

}  // namespace reminder
