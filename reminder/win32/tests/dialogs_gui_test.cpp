// Printing, the conversions of older event files, the About box and the startup-folder
// picker on the real program, driven from outside.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/tests/event_builder.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "platform/portable/strings.h"
#include "reminder/core/event_file.h"
#include "reminder/core/event_store.h"
#include "reminder/win32/tests/program_folder.h"
#include "testing/gui/file_printer.h"
#include "testing/gui/gui_driver.h"

namespace fs = std::filesystem;
using engine::t_event_data;

namespace {

using reminder::menu_command;

double today() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return rt::encode_date(t.wYear, t.wMonth, t.wDay);
}

// An event of that day whose trigger lies a year ahead: none is due while a test runs.
t_event_data event_on(int day, const std::string& text, int minute = 0) {
  t_event_data d = engine::testing::event_at(text, today() + day, rt::encode_time(9, minute));
  d.trigger_datetime = today() + 365;
  return d;
}

std::string bytes_of(const fs::path& p) { return rt::read_file(p.string()).value_or("<missing>"); }

class dialogs_gui : public reminder::testing::program_folder_test {
 protected:
  // A blank in the program's folder: nothing may take its first word for a program.
  void SetUp() override { make_folder("plim dialogs"); }

  void start(const std::vector<t_event_data>& events) {
    start_program(
        "[Options - Misc]\r\nBackups=0\r\nSound Effects=0\r\nEvent File Conversions=1\r\n"
        "[Ev List Win]\r\nLeft=200\r\nTop=150\r\nWidth=560\r\nHeight=380\r\n",
        events, false);
  }

  HWND dialog(const char* class_name) {
    return gui::wait_window({.pid = p.pid(), .class_name = class_name});
  }
  bool dialog_gone(const char* class_name) {
    return gui::wait_no_window({.pid = p.pid(), .class_name = class_name});
  }

  // The event texts of the list, read from the event file the program writes at exit.
  std::vector<std::string> texts_on_disk() {
    std::vector<std::string> out;
    for (const t_event_data& d : folder->written_events()) out.push_back(d.text);
    return out;
  }

  void keep_file(const std::string& path, const std::string& name) {
    if (const char* keep = std::getenv("PLIM_SCREENSHOT_DIR"))
      fs::copy_file(path, fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }

  gui::MessageBox answer(const std::string& button) {
    return gui::answer_message_box(p.pid(), button);
  }
};

}  // namespace

TEST_F(dialogs_gui, PrintsTheRangesEventsOnTheDefaultPrinter) {
  const std::string ps = (base / "printed.ps").string();
  ASSERT_EQ(gui::install_file_printer(base.string(), ps), "");
  // 40 events in the week from today, one the day before and one after it.
  std::vector<t_event_data> events{event_on(-1, "Before the range"),
                                   event_on(7, "After the range")};
  for (int i = 0; i < 40; ++i)
    events.push_back(event_on(i % 7, rt::format("Print event %d", i), i));
  start(events);

  choose_from_tray_menu(menu_command::print_events);
  HWND form = dialog("TPrintForm");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(gui::text_of(form), "Print Events");
  const std::vector<HWND> edits = gui::children(form, "Edit");
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(gui::text_of(edits[0]), "Today");
  EXPECT_EQ(gui::text_of(edits[1]), "In 6 days time");
  HWND confirm = gui::child_prefixed(form, "Static", "Confirmed: from ");
  ASSERT_NE(confirm, nullptr);
  folder->keep_screenshot(form, "print_dialog");

  // Unreadable days and a range that ends before it starts are refused.
  HWND ok = gui::child(form, "Button", "&OK");
  gui::set_text(edits[0], "whenever");
  EXPECT_TRUE(gui::wait_until(
      [&] { return gui::text_of(confirm).rfind("Confirmed: from ??? to ", 0) == 0; }));
  PostMessageA(ok, BM_CLICK, 0, 0);
  EXPECT_EQ(answer("OK").text, "Invalid value");
  EXPECT_TRUE(gui::wait_until([&] { return gui::focused_window(form) == edits[0]; }));
  gui::set_text(edits[0], "tomorrow");
  gui::set_text(edits[1], "today");
  PostMessageA(ok, BM_CLICK, 0, 0);
  EXPECT_EQ(answer("OK").text, "End Day must be greater than or equal to Start Day");
  EXPECT_TRUE(gui::wait_until([&] { return gui::focused_window(form) == edits[1]; }));
  ASSERT_TRUE(IsWindow(form));
  gui::set_text(edits[0], "Today");
  gui::set_text(edits[1], "In 6 days time");

  PostMessageA(ok, BM_CLICK, 0, 0);
  ASSERT_TRUE(dialog_gone("TPrintForm"));
  std::string postscript;
  ASSERT_TRUE(gui::wait_until([&] {
    postscript = bytes_of(ps);
    return postscript.find("%%EOF") != std::string::npos;
  }));
  EXPECT_NE(postscript.find("%%Pages: 2"), std::string::npos);
  const std::string printed = gui::printed_text(ps, base.string());
  ASSERT_FALSE(printed.empty());
  const std::size_t page2 = printed.find("Page 2");
  EXPECT_NE(printed.find("Page 1"), std::string::npos) << printed;
  EXPECT_NE(page2, std::string::npos) << printed;
  EXPECT_NE(printed.find("Plimora Pro Event List"), std::string::npos);
  EXPECT_NE(printed.find("Printed: "), std::string::npos);
  for (int i = 0; i < 40; ++i)
    EXPECT_NE(printed.find(rt::format("Print event %d ", i)), std::string::npos) << i;
  EXPECT_EQ(printed.find("Before the range"), std::string::npos);
  EXPECT_EQ(printed.find("After the range"), std::string::npos);
  const std::string png = (base / "printed_page.png").string();
  EXPECT_TRUE(gui::printed_page_png(ps, png, base.string()));
  keep_file(png, "printed_page.png");
  close_program();
}

TEST_F(dialogs_gui, WithoutAPrinterPrintingSaysSo) {
  gui::remove_file_printer();
  start({event_on(0, "Nothing to print on")});
  choose_from_tray_menu(menu_command::print_events);
  HWND form = dialog("TPrintForm");
  ASSERT_NE(form, nullptr);
  PostMessageA(gui::child(form, "Button", "&OK"), BM_CLICK, 0, 0);
  EXPECT_EQ(answer("OK").text, "There is no default printer currently selected");
  EXPECT_TRUE(dialog_gone("TPrintForm"));
  close_program();
}

TEST_F(dialogs_gui, TheAboutBoxOpensAndCloses) {
  start({});
  choose_from_tray_menu(menu_command::about);
  HWND about = dialog("TAboutForm");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(gui::text_of(about), "About");
  EXPECT_NE(gui::child(about, "Static", "Plimora Pro"), nullptr);
  EXPECT_NE(gui::child(about, "Static", "Programming & Design"), nullptr);
  // One version: the box shows the one both programs' version resources carry.
  const gui::VersionInfo reminder_version = gui::version_of(PLIMPRO_EXE);
  EXPECT_EQ(reminder_version.product_text, reminder_version.file_text);
  EXPECT_EQ(reminder_version.product_number, reminder_version.product_text);
  EXPECT_EQ(reminder_version.file_number, reminder_version.product_text);
  const gui::VersionInfo installer_version = gui::version_of(QZINSTALL_EXE);
  EXPECT_EQ(installer_version.product_text, reminder_version.product_text);
  EXPECT_EQ(installer_version.file_text, reminder_version.product_text);
  EXPECT_EQ(installer_version.product_number, reminder_version.product_text);
  std::string spaced;  // the box spaces its letters out
  for (char c : "Version " + reminder_version.product_text) {
    if (!spaced.empty()) spaced += ' ';
    spaced += c;
  }
  EXPECT_NE(gui::child(about, "Static", spaced), nullptr) << spaced;
  folder->keep_screenshot(about, "about_box");
  // No tray menu while it is open; OK closes it after the click.
  EXPECT_TRUE(right_click_shows_no_menu([&] { gui::click(gui::child(about, "Button", "&OK")); },
                                        [&] { return !IsWindow(about); }));
  EXPECT_TRUE(dialog_gone("TAboutForm"));
  close_program();
}

TEST_F(dialogs_gui, ConversionsAskAndTakeTheOldEventsOver) {
  start({event_on(3, "Current event")});
  // Version 2.02: missing file, then its events added beside the current one.
  choose_from_tray_menu(menu_command::conv202);
  EXPECT_EQ(answer("&Yes").text,
            "This will overwrite your current PlimPro.evs file, if any. Do you wish to continue?");
  EXPECT_EQ(answer("OK").text, "Hint: Rename your old V2.02 file to Plimpro202.evs");
  fs::copy_file(fs::path(PLIM_TEST_DATA_DIR) / "v202_two_events.evs", dir / "Plimpro202.evs");
  choose_from_tray_menu(menu_command::conv202);
  answer("&Yes");
  EXPECT_EQ(answer("OK").text,
            "Conversion successful! You are now up and running with the old events.");
  EXPECT_EQ(texts_on_disk(), (std::vector<std::string>{"Old dentist appointment",
                                                       "C:\\OLD\\CALC.EXE", "Current event"}));

  // Version 1.62 over a file that is already current: refused, nothing changes.
  const std::string current = folder->read("PlimPro.evs");
  choose_from_tray_menu(menu_command::conv162);
  EXPECT_EQ(answer("&Yes").text,
            "You need to run Plimconv.exe first (see menu). Have you done this?");
  const gui::MessageBox refused = answer("OK");
  EXPECT_EQ(refused.text.rfind("PlimPro.evs is already in the current format", 0), 0u)
      << refused.text;
  EXPECT_EQ(folder->read("PlimPro.evs"), current);

  // Version 1.62 from the converter's output: the store is replaced, the list shows it.
  fs::copy_file(fs::path(PLIM_TEST_DATA_DIR) / "v162_two_events.evs", dir / "PlimPro.evs",
                fs::copy_options::overwrite_existing);
  choose_from_tray_menu(menu_command::conv162);
  answer("&Yes");
  EXPECT_EQ(answer("OK").text,
            "Conversion successful! You are now up and running with the old events.");
  EXPECT_EQ(texts_on_disk(),
            (std::vector<std::string>{"C:\\APPS\\TOOL.EXE -x", "Pay the rent\r\nby cheque"}));
  choose_from_tray_menu(menu_command::event_list);
  ASSERT_TRUE(gui::wait_until([&] { return gui::is_visible(main_window()); }));
  EXPECT_EQ(gui::list_items(gui::child(main_window(), "ListBox")).size(), 2u);
  PostMessageA(gui::child(main_window(), "Button", "&OK"), BM_CLICK, 0, 0);
  ASSERT_TRUE(gui::wait_until([&] { return !gui::is_visible(main_window()); }));
  close_program();
  EXPECT_EQ(texts_on_disk().size(), 2u);
}

TEST_F(dialogs_gui, TheConverterStartsFromAFolderWithABlank) {
  fs::copy_file(gui::to_windows_path(RECORD_ARGS_EXE), dir / "Plimconv.exe");
  // What an unquoted command line would start instead.
  fs::copy_file(gui::to_windows_path(RECORD_ARGS_EXE), base / "plim.exe");
  start({});
  choose_from_tray_menu(menu_command::plimconv);
  EXPECT_EQ(answer("&No").text,
            "This is only relevant if you are converting from V1.62. Do you wish to continue?");
  Sleep(500);  // time for a converter that No should not have started
  EXPECT_FALSE(fs::exists(dir / "recorded.txt"));
  choose_from_tray_menu(menu_command::plimconv);
  answer("&Yes");
  std::string recorded;
  ASSERT_TRUE(gui::wait_until([&] {
    recorded = rt::read_file((dir / "recorded.txt").string()).value_or("");
    return recorded.find("show=") != std::string::npos;
  }));
  EXPECT_EQ(recorded.rfind("args=\n", 0), 0u) << recorded;
  EXPECT_NE(recorded.find("show=1"), std::string::npos) << recorded;
  close_program();
}

TEST_F(dialogs_gui, ThePickerSetsTheEditorsStartupFolder) {
  fs::create_directories(dir / "pick me");
  start({});
  choose_from_tray_menu(menu_command::schedule_file);
  HWND editor = dialog("TSchedEvForm");
  ASSERT_NE(editor, nullptr);
  PostMessageA(gui::child(editor, "Button", "Change &Startup Folder..."), BM_CLICK, 0, 0);
  HWND picker = dialog("TWorkDirForm");
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(gui::text_of(picker), "Startup Directory");
  HWND list = gui::child(picker, "ListBox");
  ASSERT_NE(list, nullptr);
  const std::vector<std::string> items = gui::list_items(list);
  const auto at = std::find(items.begin(), items.end(), "pick me");
  ASSERT_NE(at, items.end()) << ::testing::PrintToString(items);
  folder->keep_screenshot(picker, "startup_folder_picker");

  // Cancel leaves the folder as it was, as the editor shows once the click that follows
  // has opened the picker again.
  PostMessageA(gui::child(picker, "Button", "&Cancel"), BM_CLICK, 0, 0);
  ASSERT_TRUE(dialog_gone("TWorkDirForm"));
  PostMessageA(gui::child(editor, "Button", "Change &Startup Folder..."), BM_CLICK, 0, 0);
  picker = dialog("TWorkDirForm");
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(gui::child_prefixed(editor, "Static", gui::to_windows_path(dir.string())), nullptr);
  list = gui::child(picker, "ListBox");
  gui::send(list, LB_SETCURSEL, static_cast<WPARAM>(at - items.begin()));
  gui::press_key(list, VK_RETURN);
  const std::string chosen = gui::to_windows_path((dir / "pick me").string());
  EXPECT_TRUE(gui::wait_until([&] { return gui::child(picker, "Static", chosen) != nullptr; }));
  PostMessageA(gui::child(picker, "Button", "&OK"), BM_CLICK, 0, 0);
  ASSERT_TRUE(dialog_gone("TWorkDirForm"));
  EXPECT_TRUE(
      gui::wait_until([&] { return gui::child(editor, "Static", chosen + "\\") != nullptr; }));
  gui::close(editor);
  ASSERT_TRUE(dialog_gone("TSchedEvForm"));
  close_program();
}
