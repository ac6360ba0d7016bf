// The application object: the hidden application window that owns the taskbar button
// and its window menu, the message loop and its hook, minimizing and restoring, the
// error box for exceptions, the hint settings and the screen cursor.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/graphics.h"

namespace ui {

class control;
class form;

enum class cursor_kind { normal, hourglass };

class application {
 public:
  application(const application&) = delete;
  application& operator=(const application&) = delete;

  // The window of class "TApplication": visible but of no size, so that it alone has a
  // taskbar button. Its window menu keeps Restore, Minimize, a separator and Close.
  HWND handle();
  // A hidden window that owns the popup menus and receives their commands.
  HWND utility_window();
  HICON icon();
  // The same icon at the size of a caption's and a taskbar button's, from the resource.
  HICON small_icon();

  // The taskbar button's caption; by default the program file's name without extension.
  std::string title() const;
  void set_title(const std::string& t);
  const std::string& help_file() const { return help_file_; }
  void set_help_file(const std::string& f) { help_file_ = f; }
  // Opens the help file at the topic (empty: its contents); false when that fails.
  bool help_jump(const std::string& topic);
  // The program file's full path.
  std::string exe_name() const;

  form* main_form() const { return main_form_; }
  void set_main_form(form* f) { main_form_ = f; }

  // Shows the main form, runs the message loop until terminate(), then destroys the
  // forms that are left (their destroy events run), the newest first.
  void run();
  void terminate();
  bool terminated() const { return terminated_; }
  // Waits for one message and handles it.
  void handle_message();
  // Handles every message waiting in the queue, then returns.
  void process_messages();

  // Hides every visible form and minimizes the taskbar button. Refused while a modal
  // loop runs: it would take the dialog off the screen with the rest, and its loop would
  // go on unseen with every other window disabled. True when the program is minimized.
  bool minimize();
  // Shows the forms that minimize hid. Under a modal loop they come back disabled, as
  // that loop's own disabler would have left them, until the loop ends.
  void restore();
  bool minimized() const;
  std::function<void()> on_minimize;
  std::function<void()> on_restore;
  // Sees every posted message before it is dispatched; handled = true drops it.
  std::function<void(MSG& msg, bool& handled)> on_message;
  // Replaces the error box for exceptions that reach the message loop.
  std::function<void(const std::exception& e)> on_exception;

  // Call inside a catch block: hands the current exception to on_exception or the
  // error box.
  void handle_exception() noexcept;
  // The error box: the message (a full stop added) under the application's title.
  void show_exception(const std::exception& e);
  int message_box(const std::string& text, const std::string& caption, UINT flags);

  bool show_hint() const { return show_hint_; }
  void set_show_hint(bool s) { show_hint_ = s; }
  color hint_color() const { return hint_color_; }
  void set_hint_color(color c);
  int hint_pause() const { return hint_pause_; }
  void set_hint_pause(int ms);
  // The tooltip window, made on first call with a tool for every control that wants one.
  HWND tooltip();
  // Null until the tooltip is made: the message loop makes it at the first mouse message
  // once a control wants a hint.
  HWND tooltip_if_made() const { return tooltip_; }
  void hints_wanted() { hints_wanted_ = true; }

  cursor_kind cursor() const { return cursor_; }
  void set_cursor(cursor_kind c);

  // The layer's forms register themselves.
  void add_form(form* f);
  void remove_form(form* f);
  const std::vector<form*>& forms() const { return forms_; }

  // Another top-level window of this thread that is active, or the application window.
  HWND active_owner();
  // Brings the window that takes the input to the front: the dialog of a modal loop
  // while one runs, else the main form when it shows.
  void bring_to_front();

 private:
  application() = default;
  friend application& app();
  void process(MSG& m);
  void add_hint_tools(control& c);
  static LRESULT CALLBACK app_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK utility_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT app_message(UINT msg, WPARAM wp, LPARAM lp);

  HWND handle_ = nullptr;
  HWND utility_ = nullptr;
  HWND tooltip_ = nullptr;
  HICON icon_ = nullptr;
  HICON small_icon_ = nullptr;
  std::string help_file_;
  form* main_form_ = nullptr;
  std::vector<form*> forms_;
  std::vector<HWND> hidden_by_minimize_;
  bool terminated_ = false;
  bool show_hint_ = true;
  bool hints_wanted_ = false;
  color hint_color_ = cl_info_bk;
  int hint_pause_ = 500;
  cursor_kind cursor_ = cursor_kind::normal;
};

application& app();

// The hourglass for the length of a piece of work that keeps the user waiting; the normal
// pointer once it is done.
class busy_cursor {
 public:
  busy_cursor() { app().set_cursor(cursor_kind::hourglass); }
  busy_cursor(const busy_cursor&) = delete;
  busy_cursor& operator=(const busy_cursor&) = delete;
  ~busy_cursor() { app().set_cursor(cursor_kind::normal); }
};

// Hides a keyboard message that the message loop already gave the form's key preview.
bool key_previewed();

// Disables the thread's other enabled, visible top-level windows while it lives. Every
// modal form, message box and common dialog of the layer holds one.
class window_disabler {
 public:
  explicit window_disabler(HWND except);
  window_disabler(const window_disabler&) = delete;
  window_disabler& operator=(const window_disabler&) = delete;
  ~window_disabler();

  // A modal form, message box or common dialog is open.
  static bool any() { return live_ > 0; }
  // A window shown while a modal loop runs: disabled until the outermost loop ends, as
  // if it had been visible when that loop began.
  static void adopt(HWND w);

 private:
  std::vector<HWND> disabled_;
  static inline int live_ = 0;
  static inline window_disabler* outermost_ = nullptr;
};

}  // namespace ui
