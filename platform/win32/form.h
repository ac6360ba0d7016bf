// Forms: the top-level windows of the programs. A form's window class is its class
// name ("TMainForm"), so that tests find it. Forms are owned by the application window
// and have no taskbar button of their own.
#pragma once

#include <functional>
#include <string>

#include "platform/win32/control.h"

namespace ui {

class button;

enum modal_result : int {
  mr_none = 0,
  mr_ok = IDOK,
  mr_cancel = IDCANCEL,
  mr_abort = IDABORT,
  mr_retry = IDRETRY,
  mr_ignore = IDIGNORE,
  mr_yes = IDYES,
  mr_no = IDNO,
};

enum class border_style { sizeable, single, dialog, none };
enum class form_position { designed, screen_center };
enum class close_action { none, hide, free, minimize };

struct border_icons {
  bool system_menu = true;
  bool minimize = true;
  bool maximize = true;
};

class form : public control {
 public:
  explicit form(const std::string& class_name);
  ~form() override;

  const std::string& class_name() const { return class_name_; }
  std::string caption() const { return text(); }
  void set_caption(const std::string& c) { set_text(c); }

  void set_border_style(border_style b);
  void set_border_icons(border_icons i);
  // Both at once: each change of a form's style is a round trip to the server.
  void set_border(border_style b, border_icons i);
  void set_position(form_position p) { position_ = p; }
  void set_client_size(int width, int height);
  void set_stay_on_top(bool s);
  bool stay_on_top() const { return stay_on_top_; }
  void set_key_preview(bool k) { key_preview_ = k; }
  bool key_preview() const { return key_preview_; }

  // Shows the form; its show event runs before the window becomes visible.
  void set_visible(bool v) override;
  // Runs the close query and the close event; closing the main form ends the program.
  void close();
  // Shows the form modally until a button with a modal result or close() ends it (and
  // the close query agrees); returns the modal result.
  int show_modal();
  bool modal() const { return modal_; }
  int get_modal_result() const { return modal_result_; }
  void set_modal_result(int r) { modal_result_ = r; }
  void center_on_screen();

  void set_default_button(button* b) { default_button_ = b; }
  void set_cancel_button(button* b) { cancel_button_ = b; }
  control* active_control() const { return active_; }
  void set_active_control(control* c);

  // The window menu of the form's title bar.
  HMENU system_menu() const { return GetSystemMenu(handle(), FALSE); }

  // Runs the destroy event and destroys the window; later calls do nothing. The event runs
  // only here, while the whole form lives: the application calls destroy() for each form
  // left when its message loop ends, and a form whose destroy event must also run when it
  // is destroyed before that (the reminder's main window writes its files) calls it first
  // in its own destructor. ~form destroys the window without the event, after the derived
  // form's members have gone: no handler meets a half-destroyed form.
  void destroy();

  std::function<void(form&)> on_show;
  std::function<void(form&)> on_hide;
  std::function<void(form&)> on_activate;
  std::function<void(form&)> on_deactivate;
  std::function<void(form&, bool& can_close)> on_close_query;
  std::function<void(form&, close_action& action)> on_close;
  std::function<void(form&)> on_destroy;

  bool close_query();
  // Key preview for a message the loop is about to dispatch; false swallows it.
  bool preview_key(MSG& m);

 protected:
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void apply_style();
  void focus_changed(control* now);
  void forget(control* c);
  bool close_modal();

  std::string class_name_;
  border_style border_ = border_style::sizeable;
  border_icons icons_;
  form_position position_ = form_position::designed;
  bool stay_on_top_ = false;
  bool key_preview_ = false;
  bool visible_ = false;
  bool positioned_ = false;
  bool modal_ = false;
  bool destroyed_ = false;
  int modal_result_ = mr_none;
  button* default_button_ = nullptr;
  button* cancel_button_ = nullptr;
  control* active_ = nullptr;
  control* focused_ = nullptr;

  friend class control;
  friend class application;
};

}  // namespace ui
