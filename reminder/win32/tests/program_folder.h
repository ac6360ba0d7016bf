// GUI tests of the real program: each test has a folder of its own holding a copy of
// PlimPro.exe, its INI file and event file, and starts the program there as a user would.
// PLIMPRO_EXE names the built program.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "platform/portable/files.h"
#include "reminder/core/commands.h"
#include "reminder/core/event_file.h"
#include "reminder/core/event_store.h"
#include "reminder/core/tests/temp_folder.h"
#include "reminder/core/tray_icon_state.h"
#include "testing/gui/gui_driver.h"

namespace reminder::testing {

// The test's folder with a copy of the program, in its subfolder sub when one is named; it
// goes with everything in it at the end of the test.
class program_folder {
 public:
  explicit program_folder(const std::string& sub = "")
      : dir_(sub.empty() ? base_.path() : base_.path() / sub) {
    std::filesystem::create_directories(dir_);
    std::filesystem::copy_file(gui::to_windows_path(PLIMPRO_EXE), dir_ / "PlimPro.exe");
  }
  // The test's folder, and the program's in it.
  const std::filesystem::path& base() const { return base_.path(); }
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path path(const std::string& name) const { return dir_ / name; }
  std::string exe() const { return path("PlimPro.exe").string(); }
  std::vector<std::string> names() const { return plim_test::names_in(dir_); }

  void write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(rt::write_file_replacing(path(name).string(), bytes));
  }
  std::string read(const std::string& name) const {
    return rt::read_file(path(name).string()).value_or("<missing>");
  }
  // The events, each made with or without recomputing its trigger, as the event file.
  void write_events(const std::vector<engine::t_event_data>& events, bool recompute) const {
    event_store s;
    for (const engine::t_event_data& d : events) s.add(engine::t_event::create(d, recompute));
    write("PlimPro.evs", format_event_file(s));
  }
  // The events of the event file, as the program wrote it.
  std::vector<engine::t_event_data> written_events() const {
    std::vector<engine::t_event_data> out;
    const std::string file = rt::read_file(path("PlimPro.evs").string()).value_or("");
    for (const auto& ev : parse_event_file(file).events) out.push_back(ev->data);
    return out;
  }

  // Starts the program in its folder.
  gui::Process start() const { return gui::Process::start(exe(), "", dir_.string()); }

  // A picture to look at afterwards (gui::keep_screenshot), no check: the window is given
  // time to paint first. It goes to the temporary folder, never among the program's files.
  static void keep_screenshot(HWND w, const std::string& name) {
    if (w) gui::send(w, WM_NULL);
    Sleep(300);
    EXPECT_TRUE(gui::keep_screenshot(w, std::filesystem::temp_directory_path().string(), name));
  }

 private:
  plim_test::temp_folder base_;
  std::filesystem::path dir_;
};

// The application window once the program is minimized; nullptr after the wait.
inline HWND wait_minimized(const gui::Process& p) {
  HWND app = nullptr;
  gui::wait_until([&] {
    const auto v =
        gui::top_windows({.pid = p.pid(), .class_name = "TApplication", .visible_only = false});
    app = !v.empty() && IsIconic(v.front()) ? v.front() : nullptr;
    return app != nullptr;
  });
  return app;
}

class program_folder_test : public ::testing::Test {
 protected:
  // The test's folder; the program goes into its subfolder sub ("" for the folder itself).
  void make_folder(const std::string& sub = "") {
    folder.emplace(sub);
    base = folder->base();
    dir = folder->dir();
  }
  void TearDown() override {
    if (p.running()) p.kill();
  }

  // Writes the INI file and, when there are events, the event file (each event made
  // with or without recomputing its trigger), then starts the program and waits until its
  // clock's first tick has minimized it.
  void start_program(const std::string& ini, const std::vector<engine::t_event_data>& events,
                     bool recompute) {
    folder->write("PlimPro.ini", ini);
    if (!events.empty()) folder->write_events(events, recompute);
    p = folder->start();
    ASSERT_NE(p.pid(), 0u);
    ASSERT_NE(main_window(), nullptr);
    ASSERT_NE(wait_minimized(p), nullptr);
  }

  HWND window_of(const char* class_name) {
    return gui::wait_window({.pid = p.pid(), .class_name = class_name, .visible_only = false});
  }
  HWND main_window() { return window_of("TMainForm"); }
  HWND app_window() { return window_of("TApplication"); }
  HWND icon_window() { return window_of("TTrayIconWindow"); }

  // The right button released over the icon, as the shell tells the icon's window.
  void right_click_icon() { PostMessageA(icon_window(), tray_callback_message, 0, WM_RBUTTONUP); }
  HWND wait_menu() { return gui::wait_window({.pid = p.pid(), .class_name = "#32768"}); }
  bool menu_closed() { return gui::wait_no_window({.pid = p.pid(), .class_name = "#32768"}); }

  // Whether a right click on the icon shows no menu. The program takes its posted
  // messages in order: once then() (posted after the click) has had the effect that done()
  // sees, the click has been handled, and a menu it opened would be open (a menu's loop
  // goes on handling the program's other messages).
  bool right_click_shows_no_menu(const std::function<void()>& then,
                                 const std::function<bool()>& done) {
    right_click_icon();
    then();
    return gui::wait_until(done) &&
           gui::top_windows({.pid = p.pid(), .class_name = "#32768"}).empty();
  }

  // Opens the tray menu and chooses the command's row with the keys. The rows that only
  // the conversions show come last, so a row's place among the rows shown is its place
  // in tray_menu_rows.
  void choose_from_tray_menu(menu_command command) {
    int row = 0;
    while (tray_menu_rows.at(static_cast<std::size_t>(row)).cmd != command) ++row;
    right_click_icon();
    HWND menu = wait_menu();
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i <= row; ++i) gui::press_key(menu, VK_DOWN);
    gui::press_key(menu, VK_RETURN);
    ASSERT_TRUE(menu_closed());
  }

  // Ends the program through the tray menu's Close and its question.
  void close_program() {
    choose_from_tray_menu(menu_command::close);
    gui::answer_message_box(p.pid(), "&Yes");
    EXPECT_EQ(p.wait_exit(), 0);
  }

  std::optional<program_folder> folder;
  std::filesystem::path base, dir;  // the folder's
  gui::Process p;
};

}  // namespace reminder::testing
