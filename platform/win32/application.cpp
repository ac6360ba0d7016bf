#include "platform/win32/application.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/win32/control.h"
#include "platform/win32/controls/common_control.h"
#include "platform/win32/form.h"
#include "platform/win32/menu.h"
#include "platform/win32/timer.h"

namespace ui {

namespace {

bool g_key_previewed = false;

bool is_key_message(UINT m) {
  return m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_KEYUP || m == WM_SYSKEYUP || m == WM_CHAR;
}

bool is_mouse_message(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST; }

// The program's icon resource at a size of the system's, or the system's application icon
// when the program has none. Shared: the system owns it.
HICON load_program_icon(int cx_metric, int cy_metric) {
  const int cx = GetSystemMetrics(cx_metric), cy = GetSystemMetrics(cy_metric);
  if (auto icon = static_cast<HICON>(
          LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, cx, cy, LR_SHARED)))
    return icon;
  return static_cast<HICON>(LoadImageA(nullptr, IDI_APPLICATION, IMAGE_ICON, cx, cy, LR_SHARED));
}

}  // namespace

bool key_previewed() { return g_key_previewed; }

application& app() {
  static application a;
  return a;
}

// As LoadIcon would load it: at the system's icon size, shared.
HICON application::icon() {
  if (!icon_) icon_ = load_program_icon(SM_CXICON, SM_CYICON);
  return icon_;
}

HICON application::small_icon() {
  if (!small_icon_) small_icon_ = load_program_icon(SM_CXSMICON, SM_CYSMICON);
  return small_icon_;
}

std::string application::exe_name() const {
  char buf[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, buf, MAX_PATH);
  return buf;
}

HWND application::handle() {
  if (handle_) return handle_;
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = app_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hIcon = icon();
  wc.hIconSm = small_icon();
  wc.hCursor = arrow_cursor();
  wc.lpszClassName = "TApplication";
  register_window_class(wc);
  std::string name = exe_name();
  name = name.substr(name.find_last_of("\\/") + 1);
  name = name.substr(0, name.rfind('.'));
  handle_ = create_window(0, "TApplication", name.c_str(),
                          WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                          GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                          0, nullptr, nullptr, nullptr);
  HMENU sys = GetSystemMenu(handle_, FALSE);
  DeleteMenu(sys, SC_MAXIMIZE, MF_BYCOMMAND);
  DeleteMenu(sys, SC_SIZE, MF_BYCOMMAND);
  DeleteMenu(sys, SC_MOVE, MF_BYCOMMAND);
  // Some systems add entries of their own after Close: the menu ends with Close.
  for (int i = GetMenuItemCount(sys) - 1; i >= 0 && GetMenuItemID(sys, i) != SC_CLOSE; --i)
    DeleteMenu(sys, static_cast<UINT>(i), MF_BYPOSITION);
  return handle_;
}

HWND application::utility_window() {
  if (utility_) return utility_;
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = utility_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TPUtilWindow";
  register_window_class(wc);
  utility_ = create_window(0, "TPUtilWindow", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr);
  return utility_;
}

std::string application::title() const {
  if (!handle_) return {};
  char buf[512] = {};
  GetWindowTextA(handle_, buf, sizeof buf);
  return buf;
}

void application::set_title(const std::string& t) { SetWindowTextA(handle(), t.c_str()); }

bool application::help_jump(const std::string& topic) {
  if (help_file_.empty()) return false;
  const std::string cmd = "JumpID(\"\",\"" + topic + "\")";
  HWND owner = main_form_ && main_form_->handle() ? main_form_->handle() : handle();
  if (topic.empty()) return WinHelpA(owner, help_file_.c_str(), HELP_CONTENTS, 0) != FALSE;
  return WinHelpA(owner, help_file_.c_str(), HELP_COMMAND,
                  reinterpret_cast<ULONG_PTR>(cmd.c_str())) != FALSE;
}

void application::run() {
  handle();
  // Not activated: the main form, shown next, takes the activation, and each hand-over of
  // it is a round trip to the display under Wine.
  ShowWindow(handle_, SW_SHOWNA);
  if (main_form_) main_form_->show();
  while (!terminated_) handle_message();
  const std::vector<form*> left = forms_;
  for (auto it = left.rbegin(); it != left.rend(); ++it)
    if (std::find(forms_.begin(), forms_.end(), *it) != forms_.end()) (*it)->destroy();
}

void application::terminate() {
  if (!terminated_) PostQuitMessage(0);
  terminated_ = true;
}

void application::handle_message() {
  MSG m;
  const BOOL r = GetMessageA(&m, nullptr, 0, 0);
  if (r == 0 || r == -1) {
    terminated_ = true;
    return;
  }
  process(m);
}

// The waiting messages, while a long piece of work runs inside a handler (the sounds of an
// announcement). PeekMessage takes WM_QUIT off the queue like any message: the program is
// ending then, as when GetMessage returns 0 in the loop.
void application::process_messages() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      terminated_ = true;
      return;
    }
    process(m);
  }
}

void application::process(MSG& m) {
  const bool saved = g_key_previewed;
  g_key_previewed = false;
  try {
    if (is_mouse_message(m.message) && (tooltip_ || hints_wanted_))
      SendMessageA(tooltip(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    bool handled = false;
    if (on_message) on_message(m, handled);
    if (!handled) {
      HWND root = m.hwnd ? GetAncestor(m.hwnd, GA_ROOT) : nullptr;
      form* f = dynamic_cast<form*>(control::from_handle(root));
      if (f && is_key_message(m.message) && m.hwnd != root) {
        if (!f->preview_key(m)) handled = true;
        g_key_previewed = f->key_preview();
      }
      if (!handled && !(f && IsDialogMessageA(root, &m))) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
    }
  } catch (...) {
    handle_exception();
  }
  g_key_previewed = saved;
}

bool application::minimized() const { return handle_ && IsIconic(handle_); }

bool application::minimize() {
  if (minimized()) return true;
  if (window_disabler::any()) return false;
  hidden_by_minimize_.clear();
  for (form* f : forms_) {
    if (f->handle() && IsWindowVisible(f->handle())) {
      hidden_by_minimize_.push_back(f->handle());
      ShowWindow(f->handle(), SW_HIDE);
    }
  }
  ShowWindow(handle(), SW_MINIMIZE);
  if (on_minimize) on_minimize();
  return true;
}

void application::restore() {
  if (!minimized()) return;
  ShowWindow(handle(), SW_RESTORE);
  for (HWND w : hidden_by_minimize_) {
    if (!IsWindow(w)) continue;
    // Restored from the taskbar button while a dialog opened from its window menu is up:
    // the forms that come back take no input under that dialog.
    window_disabler::adopt(w);
    ShowWindow(w, SW_SHOW);
  }
  hidden_by_minimize_.clear();
  if (form* f = main_form_; f && f->handle() && IsWindowVisible(f->handle()))
    SetForegroundWindow(f->handle());
  if (on_restore) on_restore();
}

void application::handle_exception() noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& e) {
      if (on_exception)
        on_exception(e);
      else
        show_exception(e);
    } catch (...) {
      const std::runtime_error e("Unknown error");
      if (on_exception)
        on_exception(e);
      else
        show_exception(e);
    }
  } catch (...) {
    // The handler itself failed: nothing more can be reported.
  }
}

void application::show_exception(const std::exception& e) {
  std::string msg = e.what();
  if (!msg.empty() && msg.back() > '.') msg += '.';
  message_box(msg, title(), MB_OK | MB_ICONSTOP);
}

HWND application::active_owner() {
  HWND a = GetActiveWindow();
  DWORD pid = 0;
  if (a && GetWindowThreadProcessId(a, &pid) == GetCurrentThreadId() && IsWindowVisible(a))
    return a;
  return handle();
}

namespace {
struct input_window_search {
  HWND skip[2];
  HWND found;
};

BOOL CALLBACK find_input_window(HWND w, LPARAM p) {
  auto& s = *reinterpret_cast<input_window_search*>(p);
  if (w == s.skip[0] || w == s.skip[1] || !IsWindowVisible(w) || !IsWindowEnabled(w)) return TRUE;
  s.found = w;
  return FALSE;
}
}  // namespace

void application::bring_to_front() {
  HWND target = main_form_ ? main_form_->handle() : nullptr;
  if (window_disabler::any()) {
    // Every other window is disabled under the loop: the first enabled one, top first,
    // is its dialog or message box.
    input_window_search s{{handle_, tooltip_}, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), find_input_window, reinterpret_cast<LPARAM>(&s));
    target = s.found;
  }
  if (target && IsWindowVisible(target)) SetForegroundWindow(target);
}

int application::message_box(const std::string& text, const std::string& caption, UINT flags) {
  window_disabler disabled(nullptr);
  return MessageBoxA(active_owner(), text.c_str(), caption.c_str(), flags);
}

HWND application::tooltip() {
  if (tooltip_) return tooltip_;
  // Cleared first: a tooltip that cannot be made is reported once, not at every mouse move.
  hints_wanted_ = false;
  init_common_controls(ICC_WIN95_CLASSES);
  tooltip_ = create_window(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle(),
                           nullptr, nullptr);
  SendMessageA(tooltip_, TTM_SETTIPBKCOLOR, to_colorref(hint_color_), 0);
  SendMessageA(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, hint_pause_);
  SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 300);
  for (form* f : forms_) add_hint_tools(*f);
  return tooltip_;
}

void application::add_hint_tools(control& c) {
  c.sync_hint_tool();
  for (control* child : c.children_) add_hint_tools(*child);
}

void application::set_hint_color(color c) {
  hint_color_ = c;
  if (tooltip_) SendMessageA(tooltip_, TTM_SETTIPBKCOLOR, to_colorref(c), 0);
}

void application::set_hint_pause(int ms) {
  hint_pause_ = ms;
  if (tooltip_) SendMessageA(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, ms);
}

void application::set_cursor(cursor_kind c) {
  cursor_ = c;
  POINT p;
  GetCursorPos(&p);
  SetCursor(c == cursor_kind::hourglass ? LoadCursor(nullptr, IDC_WAIT) : arrow_cursor());
  // Let the window under the pointer set its own cursor again.
  if (c == cursor_kind::normal) SetCursorPos(p.x, p.y);
}

void application::add_form(form* f) {
  forms_.push_back(f);
  if (!main_form_) main_form_ = f;
}

void application::remove_form(form* f) {
  std::erase(forms_, f);
  if (main_form_ == f) main_form_ = nullptr;
}

LRESULT CALLBACK application::app_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    if (app().handle_ == w) return app().app_message(msg, wp, lp);
  } catch (...) {
    app().handle_exception();
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

LRESULT application::app_message(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SYSCOMMAND:
      switch (wp & 0xFFF0) {
        case SC_MINIMIZE: minimize(); return 0;
        case SC_RESTORE: restore(); return 0;
        case SC_CLOSE:
          if (main_form_) main_form_->close();
          return 0;
        default: break;
      }
      break;
    case WM_CLOSE:
      if (main_form_) main_form_->close();
      return 0;
    case WM_QUERYENDSESSION: return main_form_ ? main_form_->close_query() : TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && main_form_ && !minimized() && main_form_->handle() &&
          IsWindowVisible(main_form_->handle()) && IsWindowEnabled(main_form_->handle())) {
        SetFocus(main_form_->handle());
        return 0;
      }
      break;
    default: break;
  }
  return DefWindowProcA(handle_, msg, wp, lp);
}

LRESULT CALLBACK application::utility_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    switch (msg) {
      case WM_COMMAND:
        if (lp == 0 && menu_item::click_by_id(LOWORD(wp))) return 0;
        break;
      default: break;
    }
  } catch (...) {
    app().handle_exception();
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

namespace {
struct disable_args {
  std::vector<HWND>* disabled;
  HWND except;
};

BOOL CALLBACK disable_window(HWND w, LPARAM p) {
  auto* a = reinterpret_cast<disable_args*>(p);
  if (w != a->except && IsWindowVisible(w) && IsWindowEnabled(w)) {
    a->disabled->push_back(w);
    EnableWindow(w, FALSE);
  }
  return TRUE;
}
}  // namespace

window_disabler::window_disabler(HWND except) {
  if (live_++ == 0) outermost_ = this;
  disable_args args{&disabled_, except};
  EnumThreadWindows(GetCurrentThreadId(), disable_window, reinterpret_cast<LPARAM>(&args));
}

window_disabler::~window_disabler() {
  if (--live_ == 0) outermost_ = nullptr;
  for (HWND w : disabled_)
    if (IsWindow(w)) EnableWindow(w, TRUE);
}

void window_disabler::adopt(HWND w) {
  if (!outermost_ || !IsWindowEnabled(w)) return;
  EnableWindow(w, FALSE);
  outermost_->disabled_.push_back(w);
}

}  // namespace ui
