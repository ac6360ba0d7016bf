#include "platform/win32/control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/win32/application.h"
#include "platform/win32/form.h"
#include "platform/win32/menu.h"

namespace ui {

namespace {

// The layer's controls by window (window properties would cost a server call each).
std::unordered_map<HWND, control*>& controls_by_window() {
  static std::unordered_map<HWND, control*> m;
  return m;
}

mouse_button button_of(UINT msg) {
  switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return mouse_button::right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return mouse_button::middle;
    default: return mouse_button::left;
  }
}

RECT place_of(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  if (HWND p = GetParent(w); p && (GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) {
    MapWindowPoints(nullptr, p, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

// MoveWindow unless the window is there already: even a move that changes nothing is a
// round trip to the server, and a top-level window's one to the display too.
void move_window(HWND w, int left, int top, int width, int height) {
  const RECT r = place_of(w);
  if (r.left == left && r.top == top && r.right - r.left == width && r.bottom - r.top == height)
    return;
  MoveWindow(w, left, top, width, height, TRUE);
}

// Whether the window's client area is all of it: its frame, scroll bars and edges (its
// non-client area) are then nothing to paint.
bool all_client(HWND w) {
  RECT window{}, client{};
  GetWindowRect(w, &window);
  GetClientRect(w, &client);
  return window.right - window.left == client.right && window.bottom - window.top == client.bottom;
}

shift_state shift_of(WPARAM keys) {
  shift_state s;
  s.shift = keys & MK_SHIFT;
  s.ctrl = keys & MK_CONTROL;
  // Mouse messages carry Shift, Ctrl and the buttons in wp but not Alt, so Alt is read from the
  // keyboard state, where a negative value means the key is down.
  s.alt = GetKeyState(VK_MENU) < 0;
  s.left = keys & MK_LBUTTON;
  s.right = keys & MK_RBUTTON;
  s.middle = keys & MK_MBUTTON;
  return s;
}

}  // namespace

shift_state current_shift_state() {
  shift_state s;
  s.shift = GetKeyState(VK_SHIFT) < 0;
  s.ctrl = GetKeyState(VK_CONTROL) < 0;
  s.alt = GetKeyState(VK_MENU) < 0;
  s.left = GetKeyState(VK_LBUTTON) < 0;
  s.right = GetKeyState(VK_RBUTTON) < 0;
  s.middle = GetKeyState(VK_MBUTTON) < 0;
  return s;
}

window_error::window_error(const std::string& action, const std::string& class_name, DWORD code)
    : std::runtime_error(action + " \"" + class_name + "\" (error " + std::to_string(code) + ")"),
      class_name_(class_name),
      code_(code) {}

HCURSOR arrow_cursor() {
  static const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  return arrow;
}

void register_window_class(WNDCLASSEXA wc) {
  wc.cbSize = sizeof wc;
  if (RegisterClassExA(&wc)) return;
  const DWORD code = GetLastError();
  if (code != ERROR_CLASS_ALREADY_EXISTS)
    throw window_error("Cannot register the window class", wc.lpszClassName, code);
}

HWND create_window(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x,
                   int y, int width, int height, HWND parent, HMENU menu, void* param) {
  SetLastError(0);
  HWND w = CreateWindowExA(ex_style, class_name, text, style, x, y, width, height, parent, menu,
                           GetModuleHandleA(nullptr), param);
  if (!w) throw window_error("Cannot create a window of class", class_name, GetLastError());
  return w;
}

// The identifiers in use within one top-level window. Those below 1000 are left to the
// dialog codes (IDOK, IDCANCEL...) that IsDialogMessage sends the form.
struct control::id_table {
  static constexpr int first = 1000;
  std::map<int, control*> by_id;
  std::set<int> released;
  int next = first;

  int take(control* c) {
    int id;
    if (!released.empty()) {
      id = *released.begin();
      released.erase(released.begin());
    } else if (next <= 0xFFFF) {
      id = next++;  // LOWORD(wParam) of WM_COMMAND carries no more
    } else {
      throw std::length_error("More than 64,535 controls on one window");
    }
    by_id[id] = c;
    return id;
  }

  void release(int id) {
    if (by_id.erase(id)) released.insert(id);
  }
};

control::control(control* parent) : parent_(parent) {
  if (parent_) {
    control* r = parent_->root();
    if (!r->ids_) r->ids_ = std::make_unique<id_table>();
    id_ = r->ids_->take(this);
    parent_->children_.push_back(this);
    font_ = parent_->font_;
  }
}

control* control::root() {
  control* c = this;
  while (c->parent_) c = c->parent_;
  return c;
}

void control::forget_ids(id_table& table) {
  if (id_) table.release(id_);
  id_ = 0;
  for (control* c : children_) c->forget_ids(table);
}

control* control::find_by_id(int id) {
  const id_table* t = root()->ids_.get();
  if (!t) return nullptr;
  auto it = t->by_id.find(id);
  return it != t->by_id.end() && contains(it->second) ? it->second : nullptr;
}

control::~control() {
  if (form* f = parent_form(); f && f != this) f->forget(this);
  if (hwnd_) {
    remove_hint_tool();
    HWND w = hwnd_;
    DestroyWindow(w);  // clears hwnd_ through WM_NCDESTROY
    if (hwnd_) controls_by_window().erase(hwnd_);
  }
  // Children that outlive their parent become top-level controls of their own.
  id_table* table = root()->ids_.get();
  if (table && id_) table->release(id_);
  for (control* c : children_) {
    c->parent_ = nullptr;
    if (table) c->forget_ids(*table);
  }
  if (parent_) std::erase(parent_->children_, this);
}

// Climbs to the topmost control; nullptr if that is not a form.
form* control::parent_form() {
  control* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<form*>(c);
}

// A control contains itself; a null c is contained nowhere.
bool control::contains(const control* c) const {
  for (; c; c = c->parent_)
    if (c == this) return true;
  return false;
}

control* control::from_handle(HWND w) {
  if (!w) return nullptr;
  auto it = controls_by_window().find(w);
  return it == controls_by_window().end() ? nullptr : it->second;
}

void control::register_class(const char* class_name) const {
  static std::set<std::string> done;
  if (done.count(class_name)) return;
  const bool top_level = parent_ == nullptr;
  WNDCLASSEXA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = class_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = arrow_cursor();
  wc.hIcon = top_level ? app().icon() : nullptr;
  wc.hIconSm = top_level ? app().small_icon() : nullptr;
  wc.lpszClassName = class_name;
  register_window_class(wc);
  done.insert(class_name);
}

void control::create(const char* class_name, DWORD style, DWORD ex_style, HWND owner,
                     const rt::rect& place) {
  const int x = place.left, y = place.top, w = place.width(), h = place.height();
  HWND parent_window = parent_ ? parent_->hwnd_ : owner;
  if (parent_) style |= WS_CHILD | WS_CLIPSIBLINGS;
  HMENU id = parent_ ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)) : nullptr;
  if (own_class_) {
    register_class(class_name);
    hwnd_ = create_window(ex_style, class_name, "", style, x, y, w, h, parent_window, id, this);
  } else {
    // A standard class has its own procedure: the control hooks in once the window exists,
    // so the messages of its making are the class's alone.
    hwnd_ = create_window(ex_style, class_name, "", style, x, y, w, h, parent_window, id, nullptr);
    controls_by_window()[hwnd_] = this;
    old_proc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass_proc)));
  }
  apply_font();
}

void control::recreate(DWORD add_style, DWORD remove_style) {
  HWND old = hwnd_;
  if (!old) return;
  // The windows within would go with the old one.
  if (!children_.empty()) throw std::logic_error("A control with children cannot be made again");
  char class_name[256] = {};
  GetClassNameA(old, class_name, sizeof class_name);
  const DWORD style =
      (static_cast<DWORD>(GetWindowLongA(old, GWL_STYLE)) & ~remove_style) | add_style;
  const auto ex_style = static_cast<DWORD>(GetWindowLongA(old, GWL_EXSTYLE));
  const RECT place = place_of(old);
  const std::string caption = text();
  const bool had_focus = GetFocus() == old;
  HWND owner = parent_ ? nullptr : GetWindow(old, GW_OWNER);
  // The old window lets go of the control before the new one is made: its last messages
  // (WM_NCDESTROY above all) would otherwise reach the control as the new window's.
  remove_hint_tool();
  const WNDPROC proc = old_proc_;
  auto hook_old = [&] {
    hwnd_ = old;
    old_proc_ = proc;
    controls_by_window()[old] = this;
    if (proc) SetWindowLongPtrA(old, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass_proc));
  };
  controls_by_window().erase(old);
  if (proc) SetWindowLongPtrA(old, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
  hwnd_ = nullptr;
  old_proc_ = nullptr;
  try {
    create(class_name, style, ex_style, owner);
  } catch (...) {
    hook_old();
    update_hint_tool();
    throw;
  }
  // Just below the old window: hidden by it while it is filled, and in its tab place once
  // the old one is gone.
  SetWindowPos(hwnd_, old, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_NOACTIVATE);
  if (!caption.empty()) SetWindowTextA(hwnd_, caption.c_str());
  window_recreated();
  if (had_focus) SetFocus(hwnd_);
  DestroyWindow(old);
  update_hint_tool();
}

LRESULT CALLBACK control::class_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  control* c = from_handle(w);
  // The control comes with the creation's parameters; a message or two before
  // WM_NCCREATE (WM_GETMINMAXINFO) finds none and has the default answer.
  if (!c && msg == WM_NCCREATE) {
    c = static_cast<control*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    c->hwnd_ = w;
    controls_by_window()[w] = c;
  }
  return subclass_proc(w, msg, wp, lp);
}

// A message whose handler throws is answered with 0 and does not go on to default_proc from here.
LRESULT CALLBACK control::subclass_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  control* c = from_handle(w);
  if (!c) return DefWindowProcA(w, msg, wp, lp);
  try {
    return c->dispatch(msg, wp, lp);
  } catch (...) {
    app().handle_exception();
    return 0;
  }
}

LRESULT control::default_proc(UINT msg, WPARAM wp, LPARAM lp) {
  // old_proc_ is set only for subclassed standard windows, whose own behaviour lives in that
  // procedure.
  if (old_proc_) return CallWindowProcA(old_proc_, hwnd_, msg, wp, lp);
  return DefWindowProcA(hwnd_, msg, wp, lp);
}

LRESULT control::dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  // The window's last message: the control lets go of the window after it.
  if (msg == WM_NCDESTROY) {
    // WM_NCDESTROY is the last message of a window. The default procedure still needs hwnd_, so
    // the binding is cut only afterwards; handle_message never sees this message.
    const LRESULT r = default_proc(msg, wp, lp);
    controls_by_window().erase(hwnd_);
    hwnd_ = nullptr;
    return r;
  }
  LRESULT result = 0;
  if (handle_message(msg, wp, lp, result)) return result;
  return default_proc(msg, wp, lp);
}

// Offers a key to the form first if it previews keys, then to the control. Handlers may change the
// key: unchanged, it returns false and the message takes its normal way; changed, the new key goes
// to default_proc here; 0 swallows it and stops the later handlers.
bool control::key_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  form* f = parent_form();
  // The layer's message loop previews the keys it takes from the queue
  // (application::process); a key that comes another way (sent, or dispatched by a loop of
  // the system's) is previewed here.
  const bool preview = f && f != this && f->key_preview() && !key_previewed();
  if (msg == WM_CHAR) {
    char key = static_cast<char>(wp);
    if (preview && f->on_key_press) f->on_key_press(*f, key);
    if (key && on_key_press) on_key_press(*this, key);
    if (key == static_cast<char>(wp)) return false;
    // The cast keeps characters above 127 positive: with a signed char, 233 is held as -23 and
    // becomes 233 again instead of a huge WPARAM.
    result = key ? default_proc(msg, static_cast<unsigned char>(key), lp) : 0;
    return true;
  }
  int key = static_cast<int>(wp);
  const shift_state s = current_shift_state();
  const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
  const key_event& own = down ? on_key_down : on_key_up;
  if (preview) {
    const key_event& theirs = down ? f->on_key_down : f->on_key_up;
    if (theirs) theirs(*f, key, s);
  }
  if (key && own) own(*this, key, s);
  // Shortcuts of the popup menu are tried only on key down and only if no handler swallowed the
  // key; one that runs swallows it.
  if (key && down && popup_menu_ && popup_menu_->run_shortcut(key, s)) key = 0;
  if (key == static_cast<int>(wp)) return false;
  result = key ? default_proc(msg, key, lp) : 0;
  return true;
}

bool control::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_HSCROLL:
    case WM_VSCROLL: return reflect(msg, wp, lp, result);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR: return key_message(msg, wp, lp, result);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: mouse_down(msg, wp, lp); return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: mouse_up(msg, wp, lp); return false;
    case WM_LBUTTONDBLCLK:
      if (own_class_ && on_dbl_click) on_dbl_click(*this);
      return false;
    case WM_MOUSEMOVE:
      if (on_mouse_move) on_mouse_move(*this, shift_of(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return false;
    case WM_SETFOCUS:
      if (form* f = parent_form(); f && f != this) f->focus_changed(this);
      return false;
    case WM_CONTEXTMENU: return context_menu(wp, lp);
    case WM_SETCURSOR:
      // Every move of the pointer sets the window's class cursor again; the busy cursor
      // holds only when each window answers with it.
      if (app().cursor() == cursor_kind::hourglass) {
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        result = TRUE;
        return true;
      }
      return false;
    case WM_SIZE:
      if (!children_.empty()) realign();
      if (on_resize) on_resize(*this);
      return false;
    case WM_ERASEBKGND:
      // The layer's own classes have no class brush: the control's colour fills them.
      if (!own_class_) return false;
      fill_background(reinterpret_cast<HDC>(wp));
      result = 1;
      return true;
    case WM_NEXTDLGCTL: return next_dialog_control(wp, lp);
    case WM_NCPAINT:
      // The default procedure would take the window's device context (a round trip to the
      // server) to draw nothing: most controls have no frame, no edge and no scroll bar.
      if (!all_client(hwnd_)) return false;
      result = 0;
      return true;
    default: return false;
  }
}

// A standard control tells its parent of what happened to it (WM_COMMAND, WM_NOTIFY, the
// scroll messages) and asks it for its colours and its owner drawing; the parent hands each
// such message to the layer's control that sent it. A message from a window that is not the
// layer's, or from the window itself, goes to the default procedure.
bool control::reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      // lParam 0: a menu or an accelerator, no control.
      if (lp) {
        control* c = from_handle(reinterpret_cast<HWND>(lp));
        if (c && c != this) {
          c->command(HIWORD(wp));
          return true;
        }
      }
      return false;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lp);
      control* c = header ? from_handle(header->hwndFrom) : nullptr;
      return c && c != this && c->notify(*header, result);
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      control* c = dis->CtlType == ODT_MENU ? nullptr : from_handle(dis->hwndItem);
      if (c && c != this && c->draw_item(*dis)) {
        result = TRUE;
        return true;
      }
      return false;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      // Sent while the child is being made, before its window is known: found by identifier.
      control* c = mis->CtlType == ODT_MENU ? nullptr : find_by_id(static_cast<int>(mis->CtlID));
      if (c && c != this && c->measure_item(*mis)) {
        result = TRUE;
        return true;
      }
      return false;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      // lParam 0: the window's own scroll bar, not a scroll-bar control.
      if (control* c = from_handle(reinterpret_cast<HWND>(lp)); c && c != this) {
        c->scroll(LOWORD(wp), static_cast<short>(HIWORD(wp)));
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR: {
      // The brush returned paints the control's background.
      control* c = from_handle(reinterpret_cast<HWND>(lp));
      if (!c || c == this) return false;
      result = reinterpret_cast<LRESULT>(c->control_color(reinterpret_cast<HDC>(wp)));
      return true;
    }
    default: return false;
  }
}

void control::mouse_down(UINT msg, WPARAM wp, LPARAM lp) {
  // The release then comes here also when it happens outside the window, and a click is
  // only one that ends inside it.
  if (own_class_ && msg == WM_LBUTTONDOWN) SetCapture(hwnd_);
  if (on_mouse_down)
    on_mouse_down(*this, button_of(msg), shift_of(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
}

void control::mouse_up(UINT msg, WPARAM wp, LPARAM lp) {
  const bool captured = own_class_ && msg == WM_LBUTTONUP && GetCapture() == hwnd_;
  if (captured) ReleaseCapture();
  if (on_mouse_up)
    on_mouse_up(*this, button_of(msg), shift_of(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
  if (captured && auto_click_ && on_click) {
    const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    RECT r;
    GetClientRect(hwnd_, &r);
    if (PtInRect(&r, p)) on_click(*this);
  }
}

bool control::context_menu(WPARAM wp, LPARAM lp) {
  // The default procedure passes the message on to the parent: only the window that was
  // clicked shows its menu.
  if (!popup_menu_ || reinterpret_cast<HWND>(wp) != hwnd_) return false;
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (lp == -1) GetCursorPos(&p);  // from the keyboard (Shift+F10, the menu key): no place
  popup_menu_->popup(p.x, p.y);
  return true;
}

// IsDialogMessage moves the focus for Tab by sending the form WM_NEXTDLGCTL, which only a
// dialog's own procedure answers: a form is a plain window, so it moves the focus itself.
bool control::next_dialog_control(WPARAM wp, LPARAM lp) {
  if (parent_form() != this) return false;
  HWND next =
      LOWORD(lp) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(hwnd_, GetFocus(), wp != 0);
  if (next) SetFocus(next);
  return true;
}

HBRUSH control::control_color(HDC dc) {
  // Text background and brush get the same colour, so the text does not stand in patches of
  // another shade.
  SetTextColor(dc, to_colorref(font_.text_color));
  const color c = get_color();
  SetBkColor(dc, to_colorref(c));
  return solid_brush(c);
}

void control::fill_background(HDC dc) {
  RECT r;
  GetClientRect(hwnd_, &r);
  FillRect(dc, &r, solid_brush(get_color()));
}

void control::set_bounds(int left, int top, int width, int height) {
  if (hwnd_) move_window(hwnd_, left, top, width, height);
  if (parent_ && align_ != align::none) parent_->realign();
}

// Without a window the rectangle stays zero, so position and size read as 0.
int control::left() const { return place_of(hwnd_).left; }
int control::top() const { return place_of(hwnd_).top; }
int control::width() const {
  const RECT r = place_of(hwnd_);
  return r.right - r.left;
}
int control::height() const {
  const RECT r = place_of(hwnd_);
  return r.bottom - r.top;
}
void control::set_left(int v) { set_bounds(v, top(), width(), height()); }
void control::set_top(int v) { set_bounds(left(), v, width(), height()); }
void control::set_width(int v) { set_bounds(left(), top(), v, height()); }
void control::set_height(int v) { set_bounds(left(), top(), width(), v); }

rt::rect control::client_rect() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return {r.left, r.top, r.right, r.bottom};
}

void control::set_align(align a) {
  align_ = a;
  if (parent_) parent_->realign();
}

void control::realign() {
  rt::rect free = client_rect();
  auto place = [](control* c, int l, int t, int w, int h) {
    if (c->hwnd_) move_window(c->hwnd_, l, t, std::max(w, 0), std::max(h, 0));
  };
  for (align a : {align::top, align::bottom, align::left, align::right}) {
    for (control* c : children_) {
      if (c->align_ != a || !c->visible()) continue;
      const int w = c->width(), h = c->height();
      switch (a) {
        case align::top:
          place(c, free.left, free.top, free.width(), h);
          free.top += h;
          break;
        case align::bottom:
          place(c, free.left, free.bottom - h, free.width(), h);
          free.bottom -= h;
          break;
        case align::left:
          place(c, free.left, free.top, w, free.height());
          free.left += w;
          break;
        default:
          place(c, free.right - w, free.top, w, free.height());
          free.right -= w;
          break;
      }
    }
  }
  for (control* c : children_)
    if (c->align_ == align::client && c->visible())
      place(c, free.left, free.top, free.width(), free.height());
}

std::string control::text() const {
  if (!hwnd_) return {};
  const int n = GetWindowTextLengthA(hwnd_);
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  // The reported length can exceed the real one, so the string is cut to the characters actually
  // copied, which also drops the terminator.
  s.resize(static_cast<std::size_t>(GetWindowTextA(hwnd_, s.data(), n + 1)));
  return s;
}

void control::set_text(const std::string& s) {
  // Unchanged text is not set again, which spares a redraw and an edit control's change
  // notification.
  if (hwnd_ && text() != s) SetWindowTextA(hwnd_, s.c_str());
}

// Tests the window's own style and not its ancestors', so realign also works while the form is
// still hidden.
bool control::visible() const { return hwnd_ && (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE); }

void control::set_visible(bool v) {
  if (!hwnd_ || visible() == v) return;
  ShowWindow(hwnd_, v ? SW_SHOWNA : SW_HIDE);
  // Showing or hiding an aligned control changes the space left to its siblings.
  if (parent_ && align_ != align::none) parent_->realign();
}

bool control::enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }
void control::set_enabled(bool e) {
  if (hwnd_) EnableWindow(hwnd_, e);
}
bool control::focused() const { return hwnd_ && GetFocus() == hwnd_; }

bool control::can_focus() const {
  for (const control* c = this; c; c = c->parent_) {
    if (!c->hwnd_ || !IsWindowEnabled(c->hwnd_)) return false;
    // The topmost control's visibility is not tested, so a control on a form not yet shown can
    // qualify.
    if (c->parent_ && !c->visible()) return false;
  }
  return true;
}

void control::set_focus() {
  if (hwnd_) SetFocus(hwnd_);
}

void control::set_tab_stop(bool t) {
  if (!hwnd_) return;
  LONG s = GetWindowLongA(hwnd_, GWL_STYLE);
  SetWindowLongA(hwnd_, GWL_STYLE, t ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP));
}

void control::apply_font() {
  // A window that does not show is drawn whole when it first does.
  if (hwnd_) {
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_handle(font_)),
                 IsWindowVisible(hwnd_));
  }
  font_changed();
}

void control::inherit_font(const font& f) {
  if (!parent_font_) return;
  const color own = font_.text_color;
  font_ = f;
  if (own_font_color_) font_.text_color = own;
  apply_font();
  for (control* c : children_) c->inherit_font(font_);
}

void control::set_font(const font& f) {
  font_ = f;
  parent_font_ = false;
  apply_font();
  for (control* c : children_) c->inherit_font(font_);
  invalidate();
}

void control::set_font_color(color c) {
  // Only the colour: the face, size and style still follow the parent.
  font_.text_color = c;
  own_font_color_ = true;
  for (control* ch : children_) ch->inherit_font(font_);
  invalidate();
}

color control::get_color() const {
  if (color_ != cl_parent) return color_;
  // The search ends at the first ancestor with a colour of its own, or with cl_btn_face at the
  // top.
  return parent_ ? parent_->get_color() : cl_btn_face;
}

void control::set_color(color c) {
  color_ = c;
  invalidate();
}

void control::set_hint(const std::string& h) {
  hint_ = h;
  update_hint_tool();
}

void control::set_show_hint(bool s) {
  show_hint_ = s;
  update_hint_tool();
  for (control* c : children_)
    if (!c->show_hint_) c->update_hint_tool();
}

bool control::show_hint() const {
  if (show_hint_) return *show_hint_;
  return parent_ ? parent_->show_hint() : false;
}

void control::remove_hint_tool() {
  HWND tip = app().tooltip_if_made();
  if (!hint_tool_ || !hwnd_ || !tip) return;
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  hint_tool_ = false;
}

void control::update_hint_tool() {
  if (!sync_hint_tool()) return;
  for (control* c : children_)
    if (!c->show_hint_) c->update_hint_tool();
}

bool control::sync_hint_tool() {
  const bool want = hwnd_ && !hint_.empty() && show_hint() && app().show_hint();
  if (!want && !hint_tool_) return false;
  HWND tip = app().tooltip_if_made();
  if (!tip) {
    app().hints_wanted();
    return false;
  }
  if (!want) {
    remove_hint_tool();
    return true;
  }
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  ti.lpszText = const_cast<char*>(hint_.c_str());
  if (hint_tool_) {
    SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
  } else {
    hint_tool_ = SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
  }
  return true;
}

void control::invalidate() {
  // A window that does not show is drawn whole when it first does; a hidden one's
  // invalidation would be a round trip to the server for nothing.
  if (hwnd_ && IsWindowVisible(hwnd_)) InvalidateRect(hwnd_, nullptr, TRUE);
}

void control::repaint() {
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, TRUE);
  // Paints before returning, whereas invalidate leaves the painting to a later WM_PAINT.
  UpdateWindow(hwnd_);
}

void control::bring_to_front() {
  if (hwnd_) SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void control::send_to_back() {
  if (hwnd_) SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace ui
