// The base of every window of the class layer: a control owns one window, its place,
// text, font, colour, hint and the event handlers that the window's messages call.
//
// Handlers are public std::function members (on_click, on_key_down, ...) taking the
// control that raised them as their first argument, so one handler can serve several
// controls. Notifications of standard controls (WM_COMMAND, WM_DRAWITEM, WM_CTLCOLOR...)
// are reflected from the parent window to the control they concern. A derived class
// changes how its window answers a message by overriding handle_message.
//
// Every window procedure of the layer catches what a handler throws and hands it to
// the application's exception handler: nothing unwinds through the system's frames.
//
// A child window's identifier is unique within its top-level window (so also among its
// siblings, and a recursive GetDlgItem finds the right one) and is free again when the
// control is destroyed: the identifiers of a form start afresh at the same number.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/graphics.h"

namespace ui {

class control;
class form;
class popup_menu;

// A window class that could not be registered or a window that could not be made.
class window_error : public std::runtime_error {
 public:
  window_error(const std::string& action, const std::string& class_name, DWORD code);
  const std::string& class_name() const { return class_name_; }
  DWORD code() const { return code_; }

 private:
  std::string class_name_;
  DWORD code_;
};

// RegisterClassExA (cbSize is set here); a class that is already registered is not a
// failure. A class with an icon is to be given its small one (hIconSm): without it the
// system makes one by copying the large icon at each registration (some 2 ms under Wine).
void register_window_class(WNDCLASSEXA wc);
// The system's arrow, loaded once: each LoadCursor is a search of the system's resources.
HCURSOR arrow_cursor();
// CreateWindowExA; raises window_error instead of returning no window.
HWND create_window(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x,
                   int y, int width, int height, HWND parent, HMENU menu, void* param);

enum class mouse_button { left, right, middle };

struct shift_state {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool left = false;
  bool right = false;
  bool middle = false;
  bool empty() const { return !shift && !ctrl && !alt; }
};
shift_state current_shift_state();

// Children aligned to an edge of their parent keep that place when the parent is sized;
// a client-aligned child fills what the others leave.
enum class align { none, top, bottom, left, right, client };

using notify_event = std::function<void(control& sender)>;
using key_event = std::function<void(control& sender, int& key, shift_state shift)>;
using key_press_event = std::function<void(control& sender, char& key)>;
using mouse_event =
    std::function<void(control& sender, mouse_button button, shift_state shift, int x, int y)>;
using mouse_move_event = std::function<void(control& sender, shift_state shift, int x, int y)>;

class control {
 public:
  control(const control&) = delete;
  control& operator=(const control&) = delete;
  virtual ~control();

  HWND handle() const { return hwnd_; }
  control* parent() const { return parent_; }
  const std::vector<control*>& controls() const { return children_; }
  // The form the control sits on (a form's own is itself).
  form* parent_form();
  bool contains(const control* c) const;

  // Place within the parent's client area; for a form, on the screen.
  void set_bounds(int left, int top, int width, int height);
  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void set_left(int v);
  void set_top(int v);
  void set_width(int v);
  void set_height(int v);
  rt::rect client_rect() const;
  int client_width() const { return client_rect().right; }
  int client_height() const { return client_rect().bottom; }
  void set_align(align a);
  align get_align() const { return align_; }

  std::string text() const;
  virtual void set_text(const std::string& s);

  bool visible() const;
  virtual void set_visible(bool v);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  bool enabled() const;
  void set_enabled(bool e);
  bool focused() const;
  // Visible and enabled up to the form.
  bool can_focus() const;
  virtual void set_focus();
  void set_tab_stop(bool t);

  // A control takes its parent's font until it is given one of its own; a colour of its
  // own leaves it the parent's face, size and style.
  const font& get_font() const { return font_; }
  void set_font(const font& f);
  void set_font_color(color c);
  // The background colour; cl_parent (the default of most controls) takes the parent's.
  color get_color() const;
  void set_color(color c);

  const std::string& hint() const { return hint_; }
  void set_hint(const std::string& h);
  // Whether the hint shows; unset follows the parent.
  void set_show_hint(bool s);
  bool show_hint() const;

  void set_popup_menu(popup_menu* m) { popup_menu_ = m; }
  popup_menu* get_popup_menu() const { return popup_menu_; }

  void invalidate();
  void repaint();
  void bring_to_front();
  void send_to_back();
  // The window's identifier; 0 for a top-level window.
  int id() const { return id_; }
  // This control or one within it with the identifier; nullptr when there is none.
  control* find_by_id(int id);

  // Finds the layer's control of a window; nullptr for any other window.
  static control* from_handle(HWND w);

  int tag = 0;
  notify_event on_click;
  notify_event on_dbl_click;
  notify_event on_enter;  // the focus came to this control or into it from outside
  notify_event on_exit;   // the focus left it for a control outside it
  notify_event on_resize;
  key_event on_key_down;
  key_event on_key_up;
  key_press_event on_key_press;  // set the key to 0 to swallow it
  mouse_event on_mouse_down;
  mouse_event on_mouse_up;
  mouse_move_event on_mouse_move;

 protected:
  explicit control(control* parent);

  // Makes the window: of a class of the layer's own (registered on first use with the
  // layer's procedure) or of a standard class, which is then subclassed.
  // At the place given (none by default).
  void create(const char* class_name, DWORD style, DWORD ex_style = 0, HWND owner = nullptr,
              const rt::rect& place = {});
  // Makes the window again with these style bits changed, for the styles that a class
  // reads only when its window is made. The new window takes the old one's class, place,
  // z-order (so its tab order), identifier, visibility, enabled state, text, font, hint
  // and focus; window_recreated fills it before it takes the old one's place on the screen.
  // Only for controls without children.
  void recreate(DWORD add_style, DWORD remove_style);
  virtual void window_recreated() {}

  // Answers one message; false leaves it to the default procedure.
  virtual bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  LRESULT default_proc(UINT msg, WPARAM wp, LPARAM lp);

  // Reflected from the parent.
  virtual void command(WORD /*code*/) {}
  virtual bool draw_item(DRAWITEMSTRUCT& /*dis*/) { return false; }
  virtual bool measure_item(MEASUREITEMSTRUCT& /*mis*/) { return false; }
  virtual void scroll(int /*code*/, int /*pos*/) {}
  // A WM_NOTIFY this control sent; false leaves it to the parent's default procedure.
  virtual bool notify(NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
  virtual HBRUSH control_color(HDC dc);
  virtual void font_changed() {}
  // The focus has come to this control from another control of its form (or the form has
  // shown with it active); runs before the enter events.
  virtual void entered() {}
  // Lays out the aligned children.
  void realign();
  void fill_background(HDC dc);
  // The hint tools of this control and of the children that follow its show-hint setting.
  void update_hint_tool();

  bool own_class_ = false;
  bool auto_click_ = false;  // own-class controls: a left click raises on_click
  std::optional<bool> show_hint_;

 private:
  struct id_table;
  // The class of this control's own procedure, registered once: a top-level window's carries
  // the program's icon; a child's carries none, as a child window shows no icon.
  void register_class(const char* class_name) const;
  control* root();
  void forget_ids(id_table& table);
  LRESULT dispatch(UINT msg, WPARAM wp, LPARAM lp);
  // The notifications and questions of a child, handed to the control that sent them.
  bool reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  bool key_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  void mouse_down(UINT msg, WPARAM wp, LPARAM lp);
  void mouse_up(UINT msg, WPARAM wp, LPARAM lp);
  bool context_menu(WPARAM wp, LPARAM lp);
  bool next_dialog_control(WPARAM wp, LPARAM lp);
  void apply_font();
  void remove_hint_tool();
  void inherit_font(const font& f);
  // This control's own tool, once the tooltip exists; false when there is nothing to do.
  bool sync_hint_tool();
  static LRESULT CALLBACK class_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK subclass_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);

  HWND hwnd_ = nullptr;
  WNDPROC old_proc_ = nullptr;
  control* parent_;
  std::vector<control*> children_;
  int id_ = 0;
  std::unique_ptr<id_table> ids_;  // a top-level control's: those of the windows within
  align align_ = align::none;
  font font_;
  bool parent_font_ = true;
  bool own_font_color_ = false;
  color color_ = cl_parent;
  std::string hint_;
  popup_menu* popup_menu_ = nullptr;
  bool hint_tool_ = false;

  friend class form;
  friend class application;
};

// BeginPaint and EndPaint; the paint ends also when a handler throws.
struct paint_scope {
  HWND window;
  PAINTSTRUCT ps{};
  HDC dc;
  explicit paint_scope(HWND w) : window(w), dc(BeginPaint(w, &ps)) {}
  paint_scope(const paint_scope&) = delete;
  paint_scope& operator=(const paint_scope&) = delete;
  ~paint_scope() { EndPaint(window, &ps); }
};

}  // namespace ui
