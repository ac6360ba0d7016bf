// The tray icon, the menus, the search and the animated picture of the real program,
// driven from outside.
// windows.h first: shellapi.h needs it.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <filesystem>

#include "engine/period.h"
#include "engine/tests/event_builder.h"
#include "platform/portable/date_format.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "reminder/core/event_file.h"
#include "reminder/core/event_store.h"
#include "reminder/win32/tests/program_folder.h"
#include "testing/gui/gui_driver.h"

namespace fs = std::filesystem;
using engine::t_event_data;

namespace {

using reminder::menu_command;

t_event_data event_on(int day, const std::string& text, int every_days = 0) {
  t_event_data d =
      engine::testing::event_at(text, rt::encode_date(2035, 6, day), rt::encode_time(9, 30));
  d.recurr_count = every_days;
  d.recurr_unit = engine::unit_day;
  return d;
}

class menus_gui : public reminder::testing::program_folder_test {
 protected:
  void SetUp() override { make_folder(); }

  void start(const std::string& misc = "", const std::vector<t_event_data>& events = {}) {
    start_program("[Options - Misc]\r\nBackups=0\r\nSound Effects=0\r\n" + misc +
                      "[Ev List Win]\r\nLeft=200\r\nTop=150\r\nWidth=560\r\nHeight=380\r\n",
                  events, true);
  }

  HWND list() { return gui::child(main_window(), "ListBox"); }

  // Whether the shell holds the program's icon: only an icon it holds can be modified. The
  // icon's window is made with the first icon the shell is given, so none is waited for.
  bool icon_in_tray() {
    const std::vector<HWND> windows =
        gui::top_windows({.pid = p.pid(), .class_name = "TTrayIconWindow", .visible_only = false});
    if (windows.empty()) return false;
    NOTIFYICONDATAA d{};
    d.cbSize = NOTIFYICONDATAA_V1_SIZE;
    d.hWnd = windows.front();
    d.uID = 0;
    return Shell_NotifyIconA(NIM_MODIFY, &d) != FALSE;
  }

  void open_list_window() {
    choose_from_tray_menu(menu_command::event_list);
    ASSERT_TRUE(gui::wait_until([&] { return gui::is_visible(main_window()); }));
  }

  // A window of the program other than its own long-lived ones: a dialog or message box.
  HWND wait_dialog() {
    HWND found = nullptr;
    gui::wait_until([&] {
      for (HWND w : gui::top_windows({.pid = p.pid()})) {
        const std::string c = gui::class_of(w);
        if (c != "TMainForm" && c != "TApplication" && c != "#32768" && c != "tooltips_class32") {
          found = w;
          return true;
        }
      }
      return false;
    });
    return found;
  }
};

}  // namespace

TEST_F(menus_gui, MinimizingPutsTheIconInTheNotificationAreaInsteadOfTheTaskbarButton) {
  start();
  EXPECT_TRUE(gui::wait_until([&] { return !gui::is_visible(app_window()); }));
  EXPECT_TRUE(icon_in_tray());
  // Wine without a window manager or desktop shows the icons in a window of its own.
  HWND tray = gui::wait_window({.class_name = "__winex11_standalone_tray"});
  ASSERT_NE(tray, nullptr);
  folder->keep_screenshot(tray, "tray_icon");

  // Opening the list window restores the program and takes the icon away.
  open_list_window();
  EXPECT_TRUE(gui::is_visible(app_window()));
  // The icon goes once the restore has been handled, which may follow the window's showing.
  EXPECT_TRUE(gui::wait_until([&] { return !icon_in_tray(); }));
  // While the window shows, a right click on the icon shows no menu; OK hides the window.
  EXPECT_TRUE(
      right_click_shows_no_menu([&] { gui::click(gui::child(main_window(), "Button", "&OK")); },
                                [&] { return !gui::is_visible(main_window()); }));
  EXPECT_TRUE(gui::wait_until([&] { return icon_in_tray(); }));
  close_program();
}

TEST_F(menus_gui, TheTrayMenuShowsOnARightClickAndItsItemsRunTheirCommands) {
  start("", {event_on(3, "Dentist")});
  right_click_icon();
  HWND menu = wait_menu();
  ASSERT_NE(menu, nullptr);
  folder->keep_screenshot(nullptr, "tray_menu");
  gui::press_key(menu, VK_ESCAPE);
  ASSERT_TRUE(menu_closed());

  // Help: no help file beside the program.
  choose_from_tray_menu(menu_command::help);
  EXPECT_EQ(gui::answer_message_box(p.pid(), "OK").text, "Unable to open Help file");
  // Print, Options and About each open a window of their own.
  for (menu_command entry :
       {menu_command::print_events, menu_command::options, menu_command::about}) {
    choose_from_tray_menu(entry);
    HWND dialog = wait_dialog();
    ASSERT_NE(dialog, nullptr) << static_cast<int>(entry);
    // The tray icon has no menu while a dialog is open; the dialog closes after the click.
    EXPECT_TRUE(
        right_click_shows_no_menu([&] { gui::close(dialog); }, [&] { return !IsWindow(dialog); }))
        << static_cast<int>(entry);
    ASSERT_TRUE(gui::wait_until([&] { return !IsWindow(dialog); })) << static_cast<int>(entry);
  }
  // Close asks; No keeps the program.
  choose_from_tray_menu(menu_command::close);
  EXPECT_EQ(gui::answer_message_box(p.pid(), "&No").text,
            "Are you sure? Reminders won't pop up if Plimora Pro is not running.");
  // The program runs on: a right click posted after the answer still shows the menu.
  right_click_icon();
  menu = wait_menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(p.running());
  gui::press_key(menu, VK_ESCAPE);
  ASSERT_TRUE(menu_closed());
  close_program();
}

TEST_F(menus_gui, TheIconComesBackWhenTheShellStartsAgain) {
  start();
  ASSERT_TRUE(gui::wait_until([&] { return icon_in_tray(); }));
  // The shell forgets the icon, as a restarted taskbar does.
  NOTIFYICONDATAA d{};
  d.cbSize = NOTIFYICONDATAA_V1_SIZE;
  d.hWnd = icon_window();
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &d));
  ASSERT_FALSE(icon_in_tray());
  PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_TRUE(gui::wait_until([&] { return icon_in_tray(); }));
  close_program();
}

TEST_F(menus_gui, WithoutTheTrayTheTaskbarButtonsWindowMenuRunsTheCommands) {
  start("Use System Tray=0\r\n", {event_on(3, "Dentist")});
  EXPECT_TRUE(gui::is_visible(app_window()));  // minimized to its taskbar button
  EXPECT_FALSE(icon_in_tray());
  gui::sys_command(app_window(), 256);  // Help
  EXPECT_EQ(gui::answer_message_box(p.pid(), "OK").text, "Unable to open Help file");
  for (WPARAM id : {128, 144, 272}) {  // Print, Options, About
    gui::sys_command(app_window(), id);
    HWND dialog = wait_dialog();
    ASSERT_NE(dialog, nullptr) << id;
    gui::close(dialog);
    ASSERT_TRUE(gui::wait_until([&] { return !IsWindow(dialog); })) << id;
  }
  // The taskbar button's own Close ends the program without a question.
  gui::sys_command(app_window(), SC_CLOSE);
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST_F(menus_gui, ARightClickOnTheListSelectsTheItemUnderThePointerAndShowsTheMenu) {
  start("", {event_on(3, "Dentist"), event_on(4, "Call Mum", 7), event_on(5, "call the bank")});
  open_list_window();
  HWND box = list();
  ASSERT_EQ(gui::list_items(box).size(), 3u);
  const int y = gui::list_item_height(box, 0) * 3 / 2;  // inside the second item
  PostMessageA(box, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, y));
  // The press selects the item; the release comes later, as a real one would.
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_selected(box) == 1; }));
  PostMessageA(box, WM_RBUTTONUP, 0, MAKELPARAM(20, y));
  HWND menu = wait_menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(gui::list_selected(box), 1);
  folder->keep_screenshot(nullptr, "right_click_menu");
  gui::press_key(menu, VK_ESCAPE);
  ASSERT_TRUE(menu_closed());
  gui::click(gui::child(main_window(), "Button", "&OK"));
  close_program();
}

TEST_F(menus_gui, TypingSearchesAndNextGoesOnWithoutWrapping) {
  start("", {event_on(3, "Dentist"), event_on(4, "Call Mum", 7), event_on(5, "call the bank")});
  open_list_window();
  HWND box = list();
  HWND edit = gui::child(main_window(), "Edit");
  HWND next = gui::child(main_window(), "Button", "&Next");
  gui::type_text(edit, "every");  // the recurring event's description
  ASSERT_TRUE(gui::wait_text(edit, "every"));
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_selected(box) == 1; }));
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_enabled(next); }));

  gui::set_text(edit, "");
  EXPECT_TRUE(gui::wait_until([&] { return !gui::is_enabled(next); }));
  gui::type_text(edit, "CALL");
  ASSERT_TRUE(gui::wait_text(edit, "CALL"));
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_selected(box) == 1; }));
  gui::click(next);
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_selected(box) == 2; }));
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_enabled(next); }));
  gui::click(next);
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_selected(box) == -1; }));
  EXPECT_TRUE(gui::wait_until([&] { return !gui::is_enabled(next); }));
  folder->keep_screenshot(main_window(), "search");
  gui::click(gui::child(main_window(), "Button", "&OK"));
  close_program();
}

namespace {

// The height of each item as the list lays it out.
std::vector<int> item_heights(HWND box) {
  std::vector<int> out;
  const auto n = static_cast<int>(gui::send(box, LB_GETCOUNT));
  for (int i = 0; i < n; ++i) {
    const RECT r = gui::list_item_rect(box, i);
    out.push_back(r.bottom - r.top);
  }
  return out;
}

}  // namespace

TEST_F(menus_gui, FullTextDisplaySwitchedInTheOptionsKeepsTheEventsAndTheSelection) {
  const std::string long_text =
      "Take the car to the garage for its yearly service and ask them about the noise that "
      "the back left wheel makes on cold mornings before the long drive north";
  start("", {event_on(3, "Dentist"), event_on(4, long_text), event_on(5, "Call Mum", 7),
             event_on(6, "call the bank")});
  open_list_window();
  HWND box = list();
  const std::vector<std::string> keys = gui::list_items(box);
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_TRUE(GetWindowLongA(box, GWL_STYLE) & LBS_OWNERDRAWFIXED);
  const std::vector<int> one_line = item_heights(box);
  ASSERT_GT(one_line[0], 0);
  EXPECT_EQ(one_line, std::vector<int>(4, one_line[0]));
  // A click on the long event selects it.
  const RECT second = gui::list_item_rect(box, 1);
  const LPARAM at = MAKELPARAM(20, (second.top + second.bottom) / 2);
  PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(box, WM_LBUTTONUP, 0, at);
  ASSERT_TRUE(gui::wait_until([&] { return gui::list_selected(box) == 1; }));
  folder->keep_screenshot(main_window(), "full_text_off");
  gui::click(gui::child(main_window(), "Button", "&OK"));
  ASSERT_TRUE(gui::wait_until([&] { return !gui::is_visible(main_window()); }));

  // The options' list page switches the full text on or off.
  auto set_full_text = [&](bool on) {
    choose_from_tray_menu(menu_command::options);
    HWND options =
        gui::wait_window({.pid = p.pid(), .class_name = "TOptionsForm", .caption = "Options"});
    ASSERT_NE(options, nullptr);
    gui::press_key(gui::children(options, "Edit").at(0), VK_NEXT);
    HWND check = gui::child(options, "Button", "Full Text Dis&play");
    ASSERT_TRUE(gui::wait_until([&] { return gui::is_visible(check); }));
    ASSERT_NE(gui::is_checked(check), on);
    gui::click(check);
    ASSERT_TRUE(gui::wait_until([&] { return gui::is_checked(check) == on; }));
    gui::click(gui::child(options, "Button", "&OK"));
    ASSERT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "TOptionsForm"}));
  };

  set_full_text(true);
  open_list_window();
  box = list();
  EXPECT_TRUE(GetWindowLongA(box, GWL_STYLE) & LBS_OWNERDRAWVARIABLE);
  // Measured as drawn once the window is open: the long text wraps onto more lines.
  EXPECT_TRUE(gui::wait_until([&] { return item_heights(box).at(1) > one_line[1]; }))
      << item_heights(box).at(1);
  EXPECT_EQ(gui::list_items(box), keys);
  EXPECT_EQ(gui::list_selected(box), 1);
  folder->keep_screenshot(main_window(), "full_text_on");
  gui::click(gui::child(main_window(), "Button", "&OK"));
  ASSERT_TRUE(gui::wait_until([&] { return !gui::is_visible(main_window()); }));

  set_full_text(false);
  open_list_window();
  box = list();
  EXPECT_TRUE(GetWindowLongA(box, GWL_STYLE) & LBS_OWNERDRAWFIXED);
  EXPECT_EQ(item_heights(box), one_line);
  EXPECT_EQ(gui::list_items(box), keys);
  EXPECT_EQ(gui::list_selected(box), 1);
  folder->keep_screenshot(main_window(), "full_text_off_again");
  gui::click(gui::child(main_window(), "Button", "&OK"));
  close_program();
}

TEST_F(menus_gui, ThePictureMovesWhileTheListWindowIsOpen) {
  start("", {event_on(3, "Dentist")});
  open_list_window();
  HWND box = gui::child(main_window(), "TPaintBox");
  ASSERT_NE(box, nullptr);
  const fs::path first = dir / "picture1.bmp", later = dir / "picture2.bmp";
  const auto picture = [&](const fs::path& bmp) {
    return gui::screenshot(box, bmp.string()) ? rt::read_file(bmp.string()).value_or("") : "";
  };
  // Frame 1 holds for the first five steps, then the clock's hand moves on: the picture
  // changes twice (the first change may be the first painting).
  std::string shown = picture(first);
  ASSERT_FALSE(shown.empty());
  for (int change = 0; change < 2; ++change) {
    EXPECT_TRUE(gui::wait_until([&] {
      const std::string now = picture(later);
      if (now.empty() || now == shown) return false;
      shown = now;
      return true;
    })) << change;
  }
  folder->keep_screenshot(main_window(), "list_window");
  gui::click(gui::child(main_window(), "Button", "&OK"));
  close_program();
}

namespace {

std::string summary_of(HWND editor) {
  HWND l = gui::child_prefixed(editor, "Static", "Event is scheduled");
  return l ? gui::text_of(l) : "<none>";
}

}  // namespace

TEST_F(menus_gui, ScheduleMessageTypesAnEventIntoTheEventFile) {
  start();
  choose_from_tray_menu(menu_command::schedule_message);
  HWND editor = gui::wait_window({.pid = p.pid(), .class_name = "TSchedEvForm"});
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(gui::text_of(editor), "Schedule Event");
  // The text, then the seven scheduling fields.
  std::vector<HWND> e = gui::children(editor, "Edit");
  ASSERT_GE(e.size(), 8u);
  // The tray icon has no menu while the editor is open; the text typed after the click
  // shows once the click has been handled.
  EXPECT_TRUE(
      right_click_shows_no_menu([&] { gui::type_text(e[0], "Renew the passport"); },
                                [&] { return gui::text_of(e[0]) == "Renew the passport"; }));
  gui::set_text(e[1], "3 june 2035");
  const double day = rt::encode_date(2035, 6, 3);
  const std::string on = "Event is scheduled on " + rt::format_date_time("ddd ddddd", day);
  EXPECT_EQ(summary_of(editor), on + ", at " + rt::format_date_time("t", 0.0));
  gui::set_text(e[2], "9:30 am");
  gui::set_text(e[5], "a fortnight");
  EXPECT_EQ(summary_of(editor), on + ", at " + rt::format_date_time("t", rt::encode_time(9, 30)) +
                                    ", warn 2 wks before");
  gui::click(gui::child(editor, "Button", "&OK"));
  ASSERT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "TSchedEvForm"}));
  // The event is added and the file written once the editor has closed.
  std::vector<t_event_data> events;
  ASSERT_TRUE(gui::wait_until([&] { return (events = folder->written_events()).size() == 1; }));
  const t_event_data& d = events[0];
  EXPECT_EQ(d.text, "Renew the passport");
  EXPECT_EQ(d.date, day);
  EXPECT_NEAR(d.time, rt::encode_time(9, 30), 1e-6);
  EXPECT_EQ(d.warn_count, 2);
  close_program();
}

// A second start in the folder, under another spelling of its path (short names, upper
// case), ends at once without touching a file and brings the running copy's list to the
// front; what that copy schedules afterwards reaches the file with what it loaded.
TEST_F(menus_gui, ASecondStartInTheSameFolderShowsTheRunningCopysListAndEnds) {
  start("", {event_on(3, "Dentist")});
  const std::string events = folder->read("PlimPro.evs");
  const std::string ini = folder->read("PlimPro.ini");
  const std::vector<std::string> names = folder->names();
  EXPECT_FALSE(gui::is_visible(main_window()));

  char short_dir[MAX_PATH] = {};
  const DWORD n = GetShortPathNameA(dir.string().c_str(), short_dir, MAX_PATH);
  ASSERT_TRUE(n > 0 && n < MAX_PATH);
  CharUpperBuffA(short_dir, n);
  const std::string other_spelling(short_dir, n);
  ASSERT_NE(other_spelling, dir.string());
  gui::Process second = gui::Process::start(other_spelling + "\\PLIMPRO.EXE", "", other_spelling);
  ASSERT_NE(second.pid(), 0u);
  EXPECT_EQ(second.wait_exit(), 0);
  EXPECT_EQ(folder->read("PlimPro.evs"), events);
  EXPECT_EQ(folder->read("PlimPro.ini"), ini);
  EXPECT_EQ(folder->names(), names);

  HWND main = main_window();
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_visible(main); }));
  EXPECT_TRUE(gui::wait_until([&] { return GetForegroundWindow() == main; }));
  EXPECT_EQ(gui::list_items(list()).size(), 1u);
  EXPECT_TRUE(p.running());

  gui::click(gui::child(main, "Button", "&OK"));
  ASSERT_TRUE(gui::wait_until([&] { return !gui::is_visible(main); }));
  choose_from_tray_menu(menu_command::schedule_message);
  HWND editor = gui::wait_window({.pid = p.pid(), .class_name = "TSchedEvForm"});
  ASSERT_NE(editor, nullptr);
  // The text, then the seven scheduling fields.
  std::vector<HWND> e = gui::children(editor, "Edit");
  ASSERT_GE(e.size(), 2u);
  gui::set_text(e[0], "Renew the passport");
  gui::set_text(e[1], "4 june 2035");
  gui::click(gui::child(editor, "Button", "&OK"));
  ASSERT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "TSchedEvForm"}));
  close_program();
  std::vector<std::string> texts;
  for (const t_event_data& d : folder->written_events()) texts.push_back(d.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Dentist", "Renew the passport"}));
}

// Another folder is another program: its copy runs beside the first, which is not asked.
TEST_F(menus_gui, CopiesInTwoFoldersRunSideBySide) {
  start("", {event_on(3, "Dentist")});
  const fs::path other = dir / "other";
  fs::create_directories(other);
  fs::copy_file(dir / "PlimPro.exe", other / "PlimPro.exe");
  ASSERT_TRUE(
      rt::write_file_replacing((other / "PlimPro.ini").string(), folder->read("PlimPro.ini")));
  gui::Process second = gui::Process::start((other / "PlimPro.exe").string(), "", other.string());
  ASSERT_NE(second.pid(), 0u);
  // Its clock's first tick minimizes it, as the first copy's did.
  EXPECT_NE(reminder::testing::wait_minimized(second), nullptr);
  EXPECT_TRUE(second.running());
  EXPECT_TRUE(p.running());
  EXPECT_FALSE(gui::is_visible(main_window()));

  HWND second_main =
      gui::wait_window({.pid = second.pid(), .class_name = "TMainForm", .visible_only = false});
  ASSERT_NE(second_main, nullptr);
  gui::close(second_main);
  EXPECT_EQ(second.wait_exit(), 0);
  close_program();
}

TEST_F(menus_gui, ScheduleFileTakesTheProgramsFolderAsTheStartupFolder) {
  start();
  choose_from_tray_menu(menu_command::schedule_file);
  HWND editor = gui::wait_window({.pid = p.pid(), .class_name = "TSchedEvForm"});
  ASSERT_NE(editor, nullptr);
  // The text, then the seven scheduling fields.
  std::vector<HWND> e = gui::children(editor, "Edit");
  ASSERT_GE(e.size(), 8u);
  const std::string exe = gui::to_windows_path((dir / "PlimPro.exe").string());
  const std::string program_dir = exe.substr(0, exe.find_last_of('\\') + 1);
  // Typed, as a memo tells no change of a text set from outside.
  gui::type_text(e[0], exe + " /min");
  EXPECT_TRUE(gui::wait_text(e[0], exe + " /min"));
  EXPECT_TRUE(
      gui::wait_until([&] { return gui::child(editor, "Static", program_dir) != nullptr; }));
  gui::set_text(e[1], "3 june 2035");
  gui::set_text(e[2], "noon");
  gui::click(gui::child(editor, "Button", "&OK"));
  ASSERT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "TSchedEvForm"}));
  // The event is added and the file written once the editor has closed.
  std::vector<t_event_data> events;
  ASSERT_TRUE(gui::wait_until([&] { return (events = folder->written_events()).size() == 1; }));
  EXPECT_EQ(events[0].text, exe + " /min");
  EXPECT_EQ(events[0].startup_dir, program_dir);
  EXPECT_FALSE(events[0].confirm);
  close_program();
}
