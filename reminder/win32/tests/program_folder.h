// GUI tests of the real program: each test has a folder of its own holding a copy of
// PlimPro.exe, its INI file and event file, and starts the program there as a user would.
// PLIMPRO_EXE names the built program.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/event.h"
#include "platform/portable/files.h"
#include "reminder/core/commands.h"
#include "reminder/core/event_file.h"
#include "reminder/core/event_store.h"
#include "reminder/core/tray_icon_state.h"
#include "testing/gui/gui_driver.h"

namespace reminder::testing {

class program_folder_test : public ::testing::Test {
 protected:
  // The test's folder, named prefix + the test's name in the temporary folder; the
  // program goes into its subfolder sub ("" for the folder itself).
  void make_folder(const std::string& prefix, const std::string& sub = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    base = std::filesystem::temp_directory_path() / (prefix + info->name());
    std::filesystem::remove_all(base);
    dir = sub.empty() ? base : base / sub;
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(gui::to_windows_path(PLIMPRO_EXE), dir / "PlimPro.exe");
  }
  void TearDown() override {
    if (p.running()) p.kill();
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  }

  // Writes the INI file and, when there are events, the event file (each event made
  // with or without recomputing its trigger), then starts the program and waits until its
  // clock's first tick has minimized it.
  void start_program(const std::string& ini, const std::vector<engine::t_event_data>& events,
                     bool recompute) {
    ASSERT_TRUE(rt::write_file_replacing((dir / "PlimPro.ini").string(), ini));
    if (!events.empty()) {
      event_store s;
      for (const engine::t_event_data& d : events) s.add(engine::t_event::create(d, recompute));
      ASSERT_TRUE(rt::write_file_replacing((dir / "PlimPro.evs").string(), format_event_file(s)));
    }
    p = gui::Process::start((dir / "PlimPro.exe").string(), "", dir.string());
    ASSERT_NE(p.pid(), 0u);
    ASSERT_NE(main_window(), nullptr);
    ASSERT_TRUE(gui::wait_until([&] { return IsIconic(app_window()) != 0; }));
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

  std::filesystem::path base, dir;
  gui::Process p;
};

}  // namespace reminder::testing
