// Drives the programs' windows from a test running in another process under Wine
// (or Windows): starts a program, finds its windows, reads and sets texts, clicks,
// answers message boxes and takes screenshots.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace gui {

using namespace std::chrono_literals;
using millis = std::chrono::milliseconds;

constexpr millis default_wait = 10s;

// "/work/x/a.exe" -> "Z:\work\x\a.exe"; a path that is already a Windows path is kept.
std::string to_windows_path(const std::string& path);

// A started program; the destructor ends it when it is still running.
class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  ~Process();

  // exe and dir may be Unix or Windows paths; args is the command-line tail.
  static Process start(const std::string& exe, const std::string& args = "",
                       const std::string& dir = "");

  DWORD pid() const { return pid_; }
  bool running() const;
  // The exit code, or -1 when the program is still running after the wait.
  long wait_exit(millis timeout = default_wait);
  void kill();

 private:
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
};

struct WindowQuery {
  DWORD pid = 0;                // 0: any process
  std::string class_name;       // empty: any class
  std::string caption;          // empty: any caption
  bool caption_prefix = false;  // caption matches the start of the window text
  bool visible_only = true;
};

std::vector<HWND> top_windows(const WindowQuery& q);
// Waits until a matching top-level window exists; nullptr after the timeout.
HWND wait_window(const WindowQuery& q, millis timeout = default_wait);
// Waits until no matching top-level window is left.
bool wait_no_window(const WindowQuery& q, millis timeout = default_wait);
// Waits until pred() holds, polling; true when it did.
bool wait_until(const std::function<bool()>& pred, millis timeout = default_wait);

// Descendant windows of parent with the given class and text (empty matches any). Class
// names are matched as Windows matches them, whatever their case ("EDIT", "Edit").
std::vector<HWND> children(HWND parent, const std::string& class_name = "",
                           const std::string& text = "");
HWND child(HWND parent, const std::string& class_name, const std::string& text = "");
HWND child_by_id(HWND parent, int id);
// The first visible descendant that children() matches; nullptr when none is shown.
HWND visible_child(HWND parent, const std::string& class_name, const std::string& text = "");
// Waits until visible_child finds one; nullptr after the timeout.
HWND wait_visible_child(HWND parent, const std::string& class_name, const std::string& text = "",
                        millis timeout = default_wait);
// The first descendant of the class whose text starts with prefix.
HWND child_prefixed(HWND parent, const std::string& class_name, const std::string& prefix);
// Waits until the window's text is text; false (and the last text in *last) after the wait.
bool wait_text(HWND w, const std::string& text, millis timeout = default_wait,
               std::string* last = nullptr);

std::string class_of(HWND w);
bool has_class(HWND w, const std::string& class_name);
std::string text_of(HWND w);
void set_text(HWND w, const std::string& text);
// Input is posted, as a user's would be queued: a function that posts returns before the
// program has taken it, so a test waits for the state it checks (wait_until, wait_text,
// wait_window, ...). A message sent afterwards is no barrier: the program answers sent
// messages before it takes its posted ones.
//
// Types the text into the control as posted WM_CHAR messages, one character at a time.
void type_text(HWND w, const std::string& text);
// Posts a click (BM_CLICK), so a button that opens modal UI does not block the test.
void click(HWND button);
bool is_checked(HWND button);
bool is_enabled(HWND w);
bool is_visible(HWND w);
// The window that has the keyboard focus in the thread of w; nullptr when none has.
HWND focused_window(HWND w);
RECT window_rect(HWND w);
// Asks the window to close (WM_CLOSE, posted).
void close(HWND w);
// Posts a key press (WM_KEYDOWN, WM_KEYUP) of the virtual key to the window.
void press_key(HWND w, int vk);
// Posts a window-menu command (WM_SYSCOMMAND) to the window.
void sys_command(HWND w, WPARAM command);
// Sends a message and returns its result; 0 when the window does not answer.
LRESULT send(HWND w, UINT msg, WPARAM wp = 0, LPARAM lp = 0);

// The entries of a menu of this process, in order: separators have an empty text and
// id 0. (Wine hands out no other process's menus.)
struct MenuEntry {
  UINT id = 0;
  std::string text;
  bool separator = false;
};
std::vector<MenuEntry> menu_entries(HMENU menu);

// Texts of a list box's items (read as wide text: Wine hands only the first ANSI
// character of a cross-process LB_GETTEXT back).
std::vector<std::string> list_items(HWND list_box);
int list_selected(HWND list_box);
int list_item_height(HWND list_box, int index);
// The item's rectangle in the list's client area (LB_GETITEMRECT; empty when it fails).
RECT list_item_rect(HWND list_box, int index);

// A message box of the process: its text, and a click on the button with the caption.
struct MessageBox {
  HWND window = nullptr;
  std::string caption;
  std::string text;
  std::vector<std::string> buttons;
};
MessageBox wait_message_box(DWORD pid, millis timeout = default_wait);
// Waits for a message box, clicks its button with the caption (ampersands ignored), waits
// until the box has closed (so that the next wait cannot find it still closing) and
// returns what it said.
MessageBox answer_message_box(DWORD pid, const std::string& button, millis timeout = default_wait);

// Saves what the window (nullptr: the whole screen) shows as a 24-bit BMP file.
bool screenshot(HWND w, const std::string& bmp_path);
// Saves the screenshot as dir\name.bmp, and a copy in the folder that the environment
// variable PLIM_SCREENSHOT_DIR names, when it is set (to look at the windows afterwards).
bool keep_screenshot(HWND w, const std::string& dir, const std::string& name);
// The colour of one pixel of the screen.
COLORREF screen_pixel(int x, int y);

// The version resource of a program file: the "ProductVersion" and "FileVersion" texts and
// the numbers of its fixed part as "major.minor"; all empty when it has none.
struct VersionInfo {
  std::string product_text;
  std::string file_text;
  std::string product_number;
  std::string file_number;
};
VersionInfo version_of(const std::string& exe);

}  // namespace gui
