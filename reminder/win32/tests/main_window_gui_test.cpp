// The program started from its files in a folder of its own, driven from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/ini_data.h"
#include "engine/list_item.h"
#include "engine/parser_clock.h"
#include "engine/tests/event_builder.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "platform/win32/canvas_gdi.h"
#include "platform/win32/graphics.h"
#include "platform/win32/handles.h"
#include "platform/win32/locale.h"
#include "reminder/core/event_file.h"
#include "reminder/core/options_form.h"
#include "reminder/core/password.h"
#include "reminder/core/scramble.h"
#include "reminder/core/settings.h"
#include "reminder/win32/tests/list_font.h"
#include "reminder/win32/tests/program_folder.h"
#include "testing/gui/gui_driver.h"

namespace fs = std::filesystem;

namespace {

const char* const damaged_message =
    "Event file is wrong version or corrupt! List may be missing or incomplete.";

std::string fixture(const std::string& name) {
  return rt::read_file((fs::path(gui::to_windows_path(PLIM_TEST_DATA_DIR)) / name).string())
      .value_or("<missing>");
}

// The fixture's two blocks, split so a file can hold them in another order.
struct blocks {
  std::string header, dentist, notepad;
};
blocks fixture_blocks() {
  const std::string all = fixture("two_events.evs");
  const std::size_t second = all.find("  34\r\n");
  const std::size_t first = all.find("\r\n") + 2;
  return {all.substr(0, first), all.substr(first, second - first), all.substr(second)};
}

using reminder::testing::program_folder;
using reminder::testing::wait_minimized;

std::string ini_with(const std::string& misc_extra = "") {
  return "[Options - Misc]\r\nBackups=3\r\nCurr Backup=1\r\nSound Effects=0\r\n" + misc_extra +
         "[Ev List Win]\r\nLeft=60\r\nTop=40\r\nWidth=560\r\nHeight=380\r\n";
}
const std::string ini_text = ini_with();
const std::string taskbar_ini = ini_with("Use System Tray=0\r\n");
// The taskbar button's window-menu commands "&Options..." and "&About...".
constexpr WPARAM options_command = 144;
constexpr WPARAM about_command = 272;

// Drawing an item records its height in the event, so the heights written at exit are
// the drawing's: they are left out of the comparison.
std::string without_heights(const std::string& file) {
  std::string out;
  std::size_t pos = file.find("\r\n") + 2;  // the header
  out = file.substr(0, pos);
  // A block's first line is its height; its last is the exceptions, 15 lines after the
  // text's "~".
  while (pos < file.size()) {
    const std::size_t end_of_height = file.find("\r\n", pos);
    out += "H";
    std::size_t tilde = file.find("\r\n~\r\n", end_of_height);
    if (tilde == std::string::npos) return out + file.substr(end_of_height);
    std::size_t next = tilde + 3;
    for (int line = 0; line < 16 && next != std::string::npos; ++line)
      next = file.find("\r\n", next) + 2;
    out += file.substr(end_of_height, next - end_of_height);
    pos = next;
  }
  return out;
}

HWND list_box_of(HWND main) { return gui::child(main, "ListBox"); }

HWND wait_main(const gui::Process& p) {
  return gui::wait_window(
      {.pid = p.pid(), .class_name = "TMainForm", .caption = "Event List", .visible_only = false});
}

// The event file and the INI file (the usual one unless named); returns the event file.
std::string write_program_files(const program_folder& f, const std::string& event_file,
                                const std::string& ini = ini_text) {
  f.write("PlimPro.evs", event_file);
  f.write("PlimPro.ini", ini);
  return event_file;
}
std::string write_program_files(const program_folder& f, const reminder::event_store& store) {
  return write_program_files(f, reminder::format_event_file(store));
}

}  // namespace

TEST(MainWindow, StartsFromItsFilesShowsTheEventsInOrderAndWritesBothFilesAtExit) {
  program_folder f;
  const blocks b = fixture_blocks();
  // Out of order in the file: the list sorts them.
  write_program_files(f, b.header + b.notepad + b.dentist);

  gui::Process p = f.start();
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  HWND list = list_box_of(main);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_items(list).size() == 2; }));
  EXPECT_EQ(gui::list_items(list), (std::vector<std::string>{"202403051430", "202403060905"}));
  // Every event is past: the last one.
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_selected(list) == 1; }));
  // One backup of the loaded events, numbered by the INI file, once the list shows.
  ASSERT_TRUE(gui::wait_until([&] { return fs::exists(f.path("Plim1.evs")); }));
  EXPECT_EQ(f.read("Plim1.evs"), b.header + b.dentist + b.notepad);
  const RECT r = gui::window_rect(main);
  EXPECT_EQ(r.left, 60);
  EXPECT_EQ(r.right - r.left, 560);

  if (gui::is_visible(main)) f.keep_screenshot(main, "event_list");

  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
  EXPECT_EQ(without_heights(f.read("PlimPro.evs")), without_heights(fixture("two_events.evs")));
  const std::string ini = f.read("PlimPro.ini");
  EXPECT_NE(ini.find("Curr Backup=2"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Left=60"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Width=560"), std::string::npos) << ini;
  EXPECT_EQ(f.names(),
            (std::vector<std::string>{"Plim1.evs", "PlimPro.evs", "PlimPro.exe", "PlimPro.ini"}));
}

TEST(MainWindow, WithoutAnEventFileWritesNoBackupAndDisablesTheSearch) {
  program_folder f;
  gui::Process p = f.start();
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  HWND edit = gui::child(main, "Edit");
  ASSERT_NE(edit, nullptr);
  // The window exists before its creation handler has set the search up.
  EXPECT_TRUE(gui::wait_until([&] { return !gui::is_enabled(edit); }));
  EXPECT_TRUE(gui::list_items(list_box_of(main)).empty());
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
  // An empty list leaves no event file; the settings are written.
  EXPECT_EQ(f.names(), (std::vector<std::string>{"PlimPro.exe", "PlimPro.ini"}));
}

TEST(MainWindow, ADamagedEventFileIsReportedAndKeptAsItWas) {
  program_folder f;
  const blocks b = fixture_blocks();
  std::string broken = b.notepad;
  broken.replace(broken.find(" 45357.0"), 8, " 9999999");  // a date beyond the calendar
  const std::string damaged = b.header + b.dentist + broken;
  write_program_files(f, damaged);

  gui::Process p = f.start();
  const gui::MessageBox box = gui::answer_message_box(p.pid(), "OK");
  EXPECT_EQ(box.text, damaged_message);
  EXPECT_EQ(f.read("PlimPro.evs.damaged"), damaged);
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  HWND list = list_box_of(main);
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_items(list).size() == 1; }));
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
  // No backup of the partial list; the copy stays as it was.
  EXPECT_EQ(f.read("PlimPro.evs.damaged"), damaged);
  EXPECT_EQ(without_heights(f.read("PlimPro.evs")), without_heights(b.header + b.dentist));
  EXPECT_EQ(f.names(), (std::vector<std::string>{"PlimPro.evs", "PlimPro.evs.damaged",
                                                 "PlimPro.exe", "PlimPro.ini"}));
}

// The start-up prompt and the controls it is read through.
struct access_prompt {
  HWND window = nullptr, field = nullptr, message = nullptr, ok = nullptr, cancel = nullptr;
};
access_prompt wait_access_prompt(const gui::Process& p) {
  access_prompt a;
  a.window = gui::wait_window(
      {.pid = p.pid(), .class_name = "TAccessForm", .caption = "Welcome to Plimora Pro..."});
  if (!a.window) return a;
  a.field = gui::child(a.window, "Edit");
  for (HWND w : gui::children(a.window, "Static"))
    if (gui::text_of(w) != "&Enter your password") a.message = w;
  a.ok = gui::child(a.window, "Button", "&OK");
  a.cancel = gui::child(a.window, "Button", "&Cancel");
  return a;
}

// Types the password and presses OK; true when the prompt refused it with its message.
bool refused(const access_prompt& a, const std::string& typed) {
  gui::set_text(a.message, "");
  gui::set_text(a.field, typed);
  gui::click(a.ok);
  return gui::wait_text(a.message, "Invalid password! Please try again.") &&
         gui::is_visible(a.window);
}

TEST(MainWindow, TheLockPromptRefusesWrongPasswordsAndCancelEndsTheProgramWithItsFilesWritten) {
  program_folder f;
  const std::string events = fixture("two_events.evs");
  const std::string stored = reminder::hash_password("Secret7", rt::portable_key_source());
  write_program_files(f, events, ini_with("Password (encrypted)=" + stored + "\r\n"));

  gui::Process p = f.start();
  const access_prompt a = wait_access_prompt(p);
  ASSERT_NE(a.window, nullptr);
  ASSERT_TRUE(a.field && a.message && a.ok && a.cancel);
  // The list is not shown behind the prompt.
  EXPECT_TRUE(gui::top_windows({.pid = p.pid(), .class_name = "TMainForm"}).empty());
  for (const char* wrong : {"Secret8", "secret7", "Secret", ""})
    EXPECT_TRUE(refused(a, wrong)) << wrong;
  EXPECT_TRUE(gui::top_windows({.pid = p.pid(), .class_name = "TMainForm"}).empty());

  f.keep_screenshot(a.window, "access_prompt");
  gui::click(a.cancel);
  EXPECT_EQ(p.wait_exit(), 0);
  // A normal shut-down: both files written, the lock kept.
  EXPECT_EQ(without_heights(f.read("PlimPro.evs")), without_heights(events));
  const std::string ini = f.read("PlimPro.ini");
  EXPECT_NE(ini.find("Curr Backup=2"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Password (encrypted)=" + stored + "\r\n"), std::string::npos) << ini;
}

TEST(MainWindow, TheRightPasswordLetsTheProgramRun) {
  program_folder f;
  const std::string stored = reminder::hash_password("Secret7", rt::portable_key_source());
  f.write("PlimPro.ini", ini_with("Password (encrypted)=" + stored + "\r\n"));
  gui::Process p = f.start();
  const access_prompt a = wait_access_prompt(p);
  ASSERT_NE(a.window, nullptr);
  gui::set_text(a.field, "Secret7");
  gui::press_key(a.field, VK_RETURN);
  EXPECT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "TAccessForm"}));
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  // The clock's first tick closes a program whose prompt was not answered rightly; this one
  // it minimizes.
  EXPECT_NE(wait_minimized(p), nullptr);
  EXPECT_TRUE(p.running());
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
}

// A lock of an older form leaves the INI file as soon as the program has read it; one of an
// earlier iteration count is made again at the right answer. Both while the program runs.
TEST(MainWindow, AnOlderLockIsHashedInTheIniFileAtOnce) {
  std::string scrambled = "Old42pass";
  reminder::scramble_password(scrambled);
  const rt::bytes salt(reminder::password_salt_bytes, 0x21);
  const std::string earlier =
      std::string(reminder::password_hash_marker) + "200000$" + rt::to_hex(salt) + "$" +
      rt::to_hex(rt::pbkdf2_hmac_sha256("Old42pass", salt, 200000, reminder::password_key_bytes));
  struct Case {
    const char* name;
    std::string stored;
    bool hashed_at_prompt;  // the older form is gone before the answer
  };
  const Case cases[] = {{"scrambled", scrambled, true}, {"earlier count", earlier, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program_folder f;
    f.write("PlimPro.ini", ini_with("Password (encrypted)=" + c.stored + "\r\n"));
    gui::Process p = f.start();
    const access_prompt a = wait_access_prompt(p);
    ASSERT_NE(a.window, nullptr);
    auto stored_now = [&] {
      const std::string ini = f.read("PlimPro.ini");
      const std::string key = "Password (encrypted)=";
      const std::size_t at = ini.find(key);
      return at == std::string::npos
                 ? std::string()
                 : ini.substr(at + key.size(), ini.find("\r\n", at) - at - key.size());
    };
    std::string at_prompt = stored_now();
    if (c.hashed_at_prompt) {
      EXPECT_TRUE(gui::wait_until([&] {
        return (at_prompt = stored_now()).starts_with("$pbkdf2-sha256$600000$");
      })) << at_prompt;
      EXPECT_TRUE(reminder::password_matches("Old42pass", at_prompt, rt::portable_key_source()));
    } else {
      EXPECT_EQ(at_prompt, c.stored);
    }
    EXPECT_TRUE(refused(a, "Old42Pass"));
    gui::set_text(a.field, "Old42pass");
    gui::click(a.ok);
    EXPECT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "TAccessForm"}));
    ASSERT_NE(wait_main(p), nullptr);
    ASSERT_TRUE(p.running());
    std::string answered;
    EXPECT_TRUE(gui::wait_until([&] {
      return (answered = stored_now()).starts_with("$pbkdf2-sha256$600000$");
    })) << answered;
    if (c.hashed_at_prompt) {
      EXPECT_EQ(answered, at_prompt);
    }
    EXPECT_EQ(f.read("PlimPro.ini").find(c.stored), std::string::npos);
    gui::close(wait_main(p));
    EXPECT_EQ(p.wait_exit(), 0);
  }
}

namespace {

// The program started on its taskbar button (settings of taskbar_ini), whose window menu
// opens the options. Its test clock stands before the fixture's events, so that none is
// announced meanwhile.
class options_program {
 public:
  explicit options_program(const program_folder& f) {
    const double before_events = rt::encode_date(2024, 3, 1);
    const long offset = std::lround((before_events - engine::system_local_now()) * 1440);
    SetEnvironmentVariableA("PLIMPRO_TEST_CLOCK", std::to_string(offset).c_str());
    process = f.start();
    SetEnvironmentVariableA("PLIMPRO_TEST_CLOCK", nullptr);
  }
  HWND open_options() {
    HWND main = wait_main(process);
    if (!main) return nullptr;
    // After the clock's first tick, which minimizes the program and with it every window.
    gui::sys_command(wait_minimized(process), options_command);
    return gui::wait_window(
        {.pid = process.pid(), .class_name = "TOptionsForm", .caption = "Options"});
  }
  gui::Process process;
};

// The password dialog's two fields and its message.
struct password_dialog {
  HWND window = nullptr, first = nullptr, second = nullptr, message = nullptr, ok = nullptr;
};
password_dialog wait_password_dialog(const gui::Process& p) {
  password_dialog d;
  d.window =
      gui::wait_window({.pid = p.pid(), .class_name = "TPassWordForm", .caption = "Password"});
  if (!d.window) return d;
  const std::vector<HWND> edits = gui::children(d.window, "Edit");
  if (edits.size() == 2) {
    d.first = edits[0];
    d.second = edits[1];
  }
  for (HWND w : gui::children(d.window, "Static")) {
    const std::string t = gui::text_of(w);
    if (t != "&Enter new password" && t != "&And again, to confirm") d.message = w;
  }
  d.ok = gui::child(d.window, "Button", "&OK");
  return d;
}

}  // namespace

TEST(Options, APasswordSetThroughOptionsIsAskedForAtTheNextStart) {
  program_folder f;
  f.write("PlimPro.ini", taskbar_ini);
  {
    options_program prog(f);
    HWND options = prog.open_options();
    ASSERT_NE(options, nullptr);
    HWND check = gui::child(options, "Button", "&Password Protection");
    ASSERT_NE(check, nullptr);
    gui::click(check);
    password_dialog d = wait_password_dialog(prog.process);
    ASSERT_TRUE(d.window && d.first && d.second && d.message && d.ok);
    EXPECT_EQ(gui::text_of(d.message),
              "(Type at least 6 characters, numbers or alphabet letters only)");
    // A blank, punctuation and Backspace are not taken.
    gui::type_text(d.first, "ab c-d\bef");
    EXPECT_TRUE(gui::wait_text(d.first, "abcdef"));
    gui::type_text(d.second, "abcdeg");
    gui::click(d.ok);
    EXPECT_TRUE(gui::wait_text(d.message, "*** Passwords do not match. Please try again. ***"));
    // Pasted text does not pass the typing filter: OK checks it all.
    gui::set_text(d.first, "abc def!");
    gui::set_text(d.second, "abc def!");
    gui::click(d.ok);
    EXPECT_TRUE(gui::wait_text(d.message,
                               "*** Use numbers or alphabet letters only. Please try again. ***"));
    // The first refusal left the dialog open: the click after it was answered there.
    EXPECT_TRUE(gui::is_visible(d.window));
    // Corrected, but closed with Alt+F4: nothing is set.
    gui::set_text(d.first, "abcdef");
    gui::set_text(d.second, "abcdef");
    gui::close(d.window);
    EXPECT_TRUE(gui::wait_no_window({.pid = prog.process.pid(), .class_name = "TPassWordForm"}));
    EXPECT_TRUE(gui::wait_until([&] { return !gui::is_checked(check); }));

    gui::click(check);
    d = wait_password_dialog(prog.process);
    ASSERT_NE(d.window, nullptr);
    gui::type_text(d.first, "Secret7");
    gui::type_text(d.second, "Secret7");
    EXPECT_TRUE(gui::wait_text(d.second, "Secret7"));
    f.keep_screenshot(d.window, "password_dialog");
    gui::click(d.ok);
    EXPECT_TRUE(gui::wait_no_window({.pid = prog.process.pid(), .class_name = "TPassWordForm"}));
    EXPECT_TRUE(gui::wait_until([&] { return gui::is_checked(check); }));
    // Toggled (which gives it the focus) and left with Enter while it still has the focus:
    // the change is kept.
    HWND hints = gui::child(options, "Button", "&Display Hints");
    gui::click(hints);
    EXPECT_TRUE(gui::wait_until([&] { return !gui::is_checked(hints); }));
    gui::press_key(hints, VK_RETURN);
    EXPECT_TRUE(gui::wait_no_window({.pid = prog.process.pid(), .class_name = "TOptionsForm"}));
    gui::close(wait_main(prog.process));
    EXPECT_EQ(prog.process.wait_exit(), 0);
  }
  const std::string ini = f.read("PlimPro.ini");
  EXPECT_NE(ini.find("Password (encrypted)=$pbkdf2-sha256$"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("Secret7"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("abcde"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Display Hints=0\r\n"), std::string::npos) << ini;

  // The next start asks; the right password lets it run, and Reset All removes the lock.
  options_program prog(f);
  const access_prompt a = wait_access_prompt(prog.process);
  ASSERT_NE(a.window, nullptr);
  EXPECT_TRUE(refused(a, "secret7"));
  gui::set_text(a.field, "Secret7");
  gui::click(a.ok);
  HWND options = prog.open_options();
  ASSERT_NE(options, nullptr);
  gui::click(gui::child(options, "Button", "Reset All"));
  EXPECT_TRUE(gui::wait_no_window({.pid = prog.process.pid(), .class_name = "TOptionsForm"}));
  gui::close(wait_main(prog.process));
  EXPECT_EQ(prog.process.wait_exit(), 0);
  EXPECT_NE(f.read("PlimPro.ini").find("Password (encrypted)=\r\n"), std::string::npos);
}

TEST(Options, ChangesReachTheListAndTheIniFile) {
  program_folder f;
  write_program_files(f, fixture("two_events.evs"), taskbar_ini);
  options_program prog(f);
  HWND options = prog.open_options();
  ASSERT_NE(options, nullptr);
  auto button = [&](const char* caption) { return gui::child(options, "Button", caption); };
  const std::vector<HWND> edits = gui::children(options, "Edit");
  ASSERT_EQ(edits.size(), 2u);
  HWND expiry = edits[0], backups = edits[1];
  HWND expiry_label = gui::child_prefixed(options, "Static", "Keep events for");
  ASSERT_NE(expiry_label, nullptr);

  // An unreadable field blocks OK with its message.
  gui::set_text(expiry, "366");
  EXPECT_TRUE(gui::wait_text(expiry_label, "???"));
  gui::click(button("&OK"));
  EXPECT_EQ(gui::answer_message_box(prog.process.pid(), "OK").text, "Invalid value");
  // Still open once the typing that follows the answer has reached the field.
  gui::set_text(expiry, "");
  gui::type_text(expiry, "30");
  EXPECT_TRUE(gui::wait_text(expiry_label, "Keep events for 30 days after occurrence"));
  EXPECT_TRUE(gui::is_visible(options));
  gui::set_text(backups, "5");
  gui::click(button("&Keep Due Events on Top"));
  f.keep_screenshot(options, "options_misc");

  gui::press_key(expiry, VK_NEXT);
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_visible(button("&Sound")); }));
  gui::click(button("Scheduled &Time"));
  gui::click(button("&Sound"));
  HWND bar = gui::child(options, "ScrollBar");
  ASSERT_NE(bar, nullptr);
  PostMessageA(GetParent(bar), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10),
               reinterpret_cast<LPARAM>(bar));
  // The font dialog: a bigger size for the list.
  gui::click(button("&Font..."));
  HWND font =
      gui::wait_window({.pid = prog.process.pid(), .class_name = "#32770", .caption = "Font"});
  ASSERT_NE(font, nullptr);
  // The dialog takes what its face and size lists select.
  for (auto [id, choice] : {std::pair{0x470, "Tahoma"}, std::pair{0x472, "20"}}) {
    HWND box = gui::child_by_id(font, id);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(
        gui::send(box, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(choice)),
        CB_ERR)
        << choice;
    gui::send(font, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  }
  gui::click(gui::child_by_id(font, IDOK));
  EXPECT_TRUE(
      gui::wait_no_window({.pid = prog.process.pid(), .class_name = "#32770", .caption = "Font"}));
  f.keep_screenshot(options, "options_list");

  gui::press_key(button("&Sound"), VK_NEXT);
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_visible(button("Match &System")); }));
  EXPECT_FALSE(gui::is_visible(button("Event Text")));  // the default scheme shows no buttons
  gui::click(button("C&ustomize"));
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_visible(button("Event Text")); }));
  f.keep_screenshot(options, "options_colours");
  // A colour button: the colour dialog's red, green and blue boxes give the event data
  // colour, which no scheme touches; the next button's dialog opens with that colour.
  constexpr int red_box = 706, green_box = 707, blue_box = 708;
  auto colour_dialog = [&] {
    return gui::wait_window(
        {.pid = prog.process.pid(), .class_name = "#32770", .caption = "Color"});
  };
  gui::click(button("Event Data"));
  HWND colours = colour_dialog();
  ASSERT_NE(colours, nullptr);
  for (auto [id, value] :
       {std::pair{red_box, "1"}, std::pair{green_box, "2"}, std::pair{blue_box, "3"}})
    gui::set_text(gui::child_by_id(colours, id), value);
  gui::click(gui::child_by_id(colours, IDOK));
  EXPECT_TRUE(gui::wait_no_window({.pid = prog.process.pid(), .class_name = "#32770"}));
  gui::click(button("Tablet Face"));
  colours = colour_dialog();
  ASSERT_NE(colours, nullptr);
  EXPECT_EQ(gui::text_of(gui::child_by_id(colours, red_box)), "1");
  EXPECT_EQ(gui::text_of(gui::child_by_id(colours, blue_box)), "3");
  gui::click(gui::child_by_id(colours, IDCANCEL));
  EXPECT_TRUE(gui::wait_no_window({.pid = prog.process.pid(), .class_name = "#32770"}));
  gui::click(button("Match &System"));
  EXPECT_TRUE(gui::wait_until([&] { return !gui::is_visible(button("Event Text")); }));

  gui::click(button("&OK"));
  EXPECT_TRUE(gui::wait_no_window({.pid = prog.process.pid(), .class_name = "TOptionsForm"}));
  // The list shows the new font and bevel: one line of 20 pixels, bevels of 10.
  HWND main = wait_main(prog.process);
  gui::sys_command(wait_minimized(prog.process), SC_RESTORE);
  HWND list = list_box_of(main);
  EXPECT_TRUE(gui::wait_until([&] {
    return gui::list_item_height(list, 0) == 2 * 20 + 2 * 10 + 2;
  })) << gui::list_item_height(list, 0);
  f.keep_screenshot(main, "list_after_options");
  gui::close(main);
  EXPECT_EQ(prog.process.wait_exit(), 0);
  const std::string ini = f.read("PlimPro.ini");
  for (const char* line :
       {"Expiry Days=30\r\n", "Backups=5\r\n", "Curr Backup=0\r\n", "Always on Top=0\r\n",
        "Event List Flag 3=0\r\n", "Event List Flag 10=1\r\n", "Bevel Width=10\r\n", "Mode=1\r\n",
        "Text=-2147483641\r\n", "Data=197121\r\n", "Font Name=Tahoma\r\n", "Font Height=20\r\n"}) {
    EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
  }
  // Measured on the bigger font: wider than the 8 pixels of the default.
  const std::size_t width = ini.find("Av Char Width=");
  ASSERT_NE(width, std::string::npos);
  EXPECT_GT(std::atoi(ini.c_str() + width + 14), 8) << ini;
}

// A list window stored off every monitor (one unplugged, a resolution that shrank) opens
// on the screen, the same size, and is written back there; one partly on the screen opens
// where it was.
TEST(MainWindow, AWindowStoredOffTheScreenOpensOnIt) {
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &screen));
  const RECT work = screen.rcWork;
  struct row {
    int left, top;
    LONG opens_left, opens_top;
  };
  for (const row& r : {row{5000, -3000, work.right - 560, work.top},
                       row{static_cast<int>(work.right) - 100, 40, work.right - 100, 40}}) {
    program_folder f;
    f.write("PlimPro.ini", "[Options - Misc]\r\nSound Effects=0\r\n[Ev List Win]\r\nLeft=" +
                               std::to_string(r.left) + "\r\nTop=" + std::to_string(r.top) +
                               "\r\nWidth=560\r\nHeight=380\r\n");
    gui::Process p = f.start();
    HWND main = wait_main(p);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(gui::wait_until([&] {
      const RECT w = gui::window_rect(main);
      return w.left == r.opens_left && w.top == r.opens_top && w.right - w.left == 560 &&
             w.bottom - w.top == 380;
    })) << r.left
        << "," << r.top << " opened at " << gui::window_rect(main).left << ","
        << gui::window_rect(main).top;
    gui::close(main);
    EXPECT_EQ(p.wait_exit(), 0);
    const std::string ini = f.read("PlimPro.ini");
    EXPECT_NE(ini.find("Left=" + std::to_string(r.opens_left) + "\r\nTop=" +
                       std::to_string(r.opens_top) + "\r\nWidth=560\r\nHeight=380\r\n"),
              std::string::npos)
        << ini;
  }
}

// A dialog opened from the taskbar button's window menu while the program is minimized
// shows, and stays shown when the program is restored under it: the list that comes
// back takes no clicks until the dialog closes, so nothing in it can minimize the program
// (which would hide the dialog with it).
TEST(MainWindow, ADialogFromTheWindowMenuStaysShownWhenTheProgramIsRestoredUnderIt) {
  program_folder f;
  f.write("PlimPro.ini", taskbar_ini);
  options_program prog(f);
  HWND main = wait_main(prog.process);
  ASSERT_NE(main, nullptr);
  HWND app = wait_minimized(prog.process);
  ASSERT_NE(app, nullptr);
  gui::sys_command(app, about_command);
  HWND about = gui::wait_window({.pid = prog.process.pid(), .class_name = "TAboutForm"});
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(gui::is_enabled(about));
  EXPECT_TRUE(IsIconic(app));

  gui::sys_command(app, SC_RESTORE);
  ASSERT_TRUE(gui::wait_until([&] { return gui::is_visible(main); }));
  EXPECT_TRUE(gui::wait_until([&] { return !gui::is_enabled(main); }));
  EXPECT_TRUE(gui::is_visible(about));
  EXPECT_TRUE(gui::is_enabled(about));

  gui::click(gui::child(about, "Button", "&OK"));
  EXPECT_TRUE(gui::wait_no_window({.pid = prog.process.pid(), .class_name = "TAboutForm"}));
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_enabled(main); }));
  gui::close(main);
  EXPECT_EQ(prog.process.wait_exit(), 0);
}

// The clock's first tick hides the list; a dialog open at that moment stays on the screen
// and the hide comes once it has closed. The test clock fires the first tick while the
// start-up lock prompt is up.
TEST(MainWindow, TheFirstTickLeavesAnOpenDialogOnTheScreen) {
  program_folder f;
  const std::string stored = reminder::hash_password("Secret7", rt::portable_key_source());
  f.write("PlimPro.ini", ini_with("Password (encrypted)=" + stored + "\r\n"));
  options_program prog(f);
  const access_prompt a = wait_access_prompt(prog.process);
  ASSERT_NE(a.window, nullptr);
  HWND main = wait_main(prog.process);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(PostMessageA(main, RegisterWindowMessageA("PlimPro test clock"), 0, 0));
  // The tick has run once the clock label shows the time. The program takes its posted
  // messages in order: once the password typed after the tick has reached the prompt,
  // whatever the tick left in the queue has been handled too.
  EXPECT_TRUE(gui::wait_until([&] { return gui::child_prefixed(main, "Static", "\r\n"); }));
  gui::type_text(a.field, "Secret7");
  ASSERT_TRUE(gui::wait_text(a.field, "Secret7"));
  EXPECT_TRUE(gui::is_visible(a.window));
  EXPECT_TRUE(gui::is_enabled(a.window));

  gui::click(a.ok);
  EXPECT_TRUE(gui::wait_no_window({.pid = prog.process.pid(), .class_name = "TAccessForm"}));
  EXPECT_NE(wait_minimized(prog.process), nullptr);
  EXPECT_TRUE(gui::wait_until([&] { return !gui::is_visible(main); }));
  gui::close(main);
  EXPECT_EQ(prog.process.wait_exit(), 0);
}

// The list as the locale writes its dates: a four-digit year (en-US, en-GB) widens the date
// column instead of running into the time. The locale is the one the test runs in (CTest
// runs it again under LC_ALL=en_GB.UTF-8).
TEST(MainWindow, TheListsColumnsFitTheLocalesDates) {
  program_folder f;
  write_program_files(f, fixture("two_events.evs"), taskbar_ini);
  options_program prog(f);
  HWND main = wait_main(prog.process);
  ASSERT_NE(main, nullptr);
  HWND app = wait_minimized(prog.process);
  ASSERT_NE(app, nullptr);
  gui::sys_command(app, SC_RESTORE);
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_visible(main); }));
  const char* locale = std::getenv("LC_ALL");
  f.keep_screenshot(main, std::string("list_") + (locale ? locale : "default"));
  gui::close(main);
  EXPECT_EQ(prog.process.wait_exit(), 0);
}

// Where the time column of the list ends, measured in this process as the program measures
// it: the list font of the INI file's settings on the screen.
int time_column_end_for(const program_folder& f) {
  ui::load_locale_settings();
  reminder::load_ini(f.dir().string() + "\\");
  const engine::t_ini_data& s = engine::ini_data;
  ui::font font;
  font.name = s.font_name;
  font.height = ui::points_to_pixels(s.font_height);
  font.bold = s.font_bold;
  font.italic = s.font_italic;
  ui::window_dc screen(nullptr);
  ui::gdi_canvas canvas(screen.get());
  canvas.set_font(font);
  engine::list_column_widths = engine::fitted_column_widths(canvas, s.av_char_width);
  const int end = engine::time_column_end();
  engine::list_column_widths = engine::column_widths;
  return end;
}

// Without a stored width the first window shows every event's text, weekday, date and time,
// with room for the scroll bar, within the work area: from an empty INI file, and from one
// that holds only a 14-point list font.
TEST(MainWindow, WithoutAStoredWidthTheListShowsItsTimes) {
  for (const int points : {0, 14}) {
    SCOPED_TRACE(points);
    program_folder f;
    write_program_files(f, fixture("two_events.evs"),
                        points ? reminder::testing::list_font_ini(points) : "");
    const int needed = time_column_end_for(f) + GetSystemMetrics(SM_CXVSCROLL);
    gui::Process p = f.start();
    HWND main = wait_main(p);
    ASSERT_NE(main, nullptr);
    HWND list = list_box_of(main);
    // The first showing sets the place and then selects the first event to come.
    ASSERT_TRUE(gui::wait_until([&] { return gui::list_selected(list) >= 0; }));
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_GE(client.right, needed);
    EXPECT_LT(client.right, needed + 4 * engine::ini_data.av_char_width);  // and no wider
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT r = gui::window_rect(main);
    EXPECT_GE(r.left, work.left);
    EXPECT_LE(r.right, work.right);
    gui::close(main);
    EXPECT_EQ(p.wait_exit(), 0);
  }
}

TEST(MainWindow, AFolderThatCannotBeWrittenAtExitIsReportedAndTheAnswerAwaited) {
  program_folder f;
  const std::string events = write_program_files(f, fixture("two_events.evs"));
  gui::Process p = f.start();
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  // Neither file can be replaced: their temporary files cannot be made.
  fs::create_directory(f.path("PlimPro.evs.tmp"));
  fs::create_directory(f.path("PlimPro.ini.tmp"));
  gui::close(main);

  gui::MessageBox box = gui::wait_message_box(p.pid());
  ASSERT_NE(box.window, nullptr);
  EXPECT_NE(box.text.find("PlimPro.evs could not be written"), std::string::npos) << box.text;
  EXPECT_EQ(box.buttons, (std::vector<std::string>{"Retry", "Cancel"}));
  f.keep_screenshot(box.window, "exit_write_failed");
  Sleep(1000);                        // time for a program that went on without the answer
  EXPECT_TRUE(IsWindow(box.window));  // it waits for the answer
  EXPECT_TRUE(p.running());

  fs::remove(f.path("PlimPro.evs.tmp"));
  gui::click(gui::child(box.window, "Button", "&Retry"));
  EXPECT_TRUE(gui::wait_until([&] { return !IsWindow(box.window); }));
  box = gui::wait_message_box(p.pid());
  EXPECT_NE(box.text.find("Unable to write to "), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("PlimPro.ini"), std::string::npos) << box.text;
  Sleep(500);  // as above
  EXPECT_TRUE(IsWindow(box.window));
  gui::answer_message_box(p.pid(), "Cancel");
  EXPECT_EQ(p.wait_exit(), 0);
  EXPECT_EQ(without_heights(f.read("PlimPro.evs")), without_heights(events));
  EXPECT_EQ(f.read("PlimPro.ini"), ini_text);  // what Cancel gave up
  fs::remove(f.path("PlimPro.ini.tmp"));
}

TEST(MainWindow, TheEndOfTheSessionWritesBothFiles) {
  program_folder f;
  write_program_files(f, fixture("two_events.evs"));
  gui::Process p = f.start();
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(gui::wait_until([&] { return fs::exists(f.path("Plim1.evs")); }));
  fs::remove(f.path("PlimPro.evs"));

  EXPECT_EQ(gui::send(main, WM_QUERYENDSESSION, 0, 0), TRUE);
  gui::send(main, WM_ENDSESSION, TRUE, 0);
  // Both files are there when the message has been handled, as Windows may end the
  // process right afterwards.
  EXPECT_EQ(without_heights(f.read("PlimPro.evs")), without_heights(fixture("two_events.evs")));
  EXPECT_NE(f.read("PlimPro.ini").find("Curr Backup=2"), std::string::npos);
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST(MainWindow, TheStartUpSelectionStaysTheTopItemAfterTheFirstTick) {
  program_folder f;
  // Thirty events, one a day; the first dated today is the 21st.
  const double today = std::floor(engine::system_local_now());
  reminder::event_store store;
  for (int i = 0; i < 30; ++i) {
    engine::t_event_data d = engine::testing::event_at("Event " + std::to_string(i), today - 20 + i,
                                                       rt::encode_time(10, 0));
    d.item_height = 20;
    d.trigger_datetime = d.date + d.time + 3650;  // not due while the test runs
    d.sound_count = 1;
    store.add(engine::t_event::create(d, false));
  }
  write_program_files(f, store);
  gui::Process p = f.start();
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  HWND list = list_box_of(main);
  ASSERT_TRUE(gui::wait_until([&] { return gui::list_items(list).size() == 30; }));
  ASSERT_TRUE(gui::wait_until([&] { return !gui::is_visible(main); }));  // the first tick
  Sleep(500);  // time for what the tick left to do to move the selection
  EXPECT_EQ(gui::list_selected(list), 20);
  EXPECT_EQ(gui::send(list, LB_GETTOPINDEX), 20);
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST(MainWindow, TheStartUpBackupHoldsTheEventsAsLoadedThoughTheFirstScanDeletesOne) {
  program_folder f;
  const double today = std::floor(engine::system_local_now());
  reminder::event_store store;
  for (const bool past : {true, false}) {
    engine::t_event_data d = engine::testing::event_at(
        past ? "Long past" : "Still to come", today + (past ? -30 : 30), rt::encode_time(10, 0));
    d.item_height = 20;
    // Nothing more to announce for the past one: the first scan deletes it.
    d.trigger_datetime = past ? engine::no_date : d.date + d.time;
    d.sound_count = 1;
    store.add(engine::t_event::create(d, false));
  }
  const std::string file = write_program_files(f, store);
  gui::Process p = f.start();
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  HWND list = list_box_of(main);
  ASSERT_TRUE(gui::wait_until([&] { return !gui::is_visible(main); }));  // the first tick
  ASSERT_TRUE(gui::wait_until([&] { return gui::list_items(list).size() == 1; }));
  EXPECT_EQ(f.read("Plim1.evs"), file);
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
  const std::string left = f.read("PlimPro.evs");
  EXPECT_EQ(left.find("Long past"), std::string::npos);
  EXPECT_NE(left.find("Still to come"), std::string::npos);
}

// The backup is formatted a step at a time, between the messages that come: one asked
// for over and over splits it into many steps, and it still holds the file as loaded.
TEST(MainWindow, AStartUpBackupFormattedBetweenQuestionsHoldsTheEventsAsLoaded) {
  program_folder f;
  const double today = std::floor(engine::system_local_now());
  reminder::event_store store;
  for (int i = 0; i < 6000; ++i) {
    engine::t_event_data d = engine::testing::event_at(
        "Event " + std::to_string(i), today + 10 + i % 400, rt::encode_time(i % 24, i % 60));
    d.item_height = 20 + i % 7;
    d.trigger_datetime = d.date + d.time;
    d.sound_count = 1;
    store.add(engine::t_event::create(d, false));
  }
  const std::string file = write_program_files(f, store);
  gui::Process p = f.start();
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  HWND list = list_box_of(main);
  ASSERT_NE(list, nullptr);
  // The backup is formatted once the list is full. Asked from then on without a pause: a
  // question waits at nearly every step.
  ASSERT_TRUE(gui::wait_until([&] { return gui::send(list, LB_GETCOUNT) == 6000; }));
  int answers = 0;
  bool asked = false;
  const DWORD start = GetTickCount();
  while (!fs::exists(f.path("Plim1.evs")) && GetTickCount() - start < 30000) {
    asked = true;
    for (int i = 0; i < 20; ++i)
      if (gui::send(list, LB_GETCOUNT) == 6000) ++answers;
  }
  ASSERT_TRUE(gui::wait_until([&] { return fs::exists(f.path("Plim1.evs")); }));
  EXPECT_EQ(f.read("Plim1.evs"), file);
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
  // On a busy machine this test may get no turn until the backup is written: then no
  // question came between its steps to be answered.
  if (!asked) GTEST_SKIP() << "the backup was written before the first question";
  EXPECT_GT(answers, 0);
}

TEST(MainWindow, AStartUpBackupThatCannotBeWrittenIsReportedByNameOverTheList) {
  program_folder f;
  const std::string file = write_program_files(f, fixture("two_events.evs"));
  fs::create_directory(f.path("Plim1.evs.tmp"));  // the backup's temporary file cannot be made
  gui::Process p = f.start();
  const gui::MessageBox box = gui::answer_message_box(p.pid(), "OK");
  EXPECT_NE(box.text.find("\\Plim1.evs could not be written"), std::string::npos) << box.text;
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  // The list was there before the backup was tried.
  EXPECT_EQ(gui::list_items(list_box_of(main)).size(), 2u);
  ASSERT_TRUE(gui::wait_until([&] { return !gui::is_visible(main); }));  // the clock runs on
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
  EXPECT_FALSE(fs::exists(f.path("Plim1.evs")));
  // The next start tries the same number again.
  EXPECT_NE(f.read("PlimPro.ini").find("Curr Backup=1"), std::string::npos);
  EXPECT_EQ(without_heights(f.read("PlimPro.evs")), without_heights(file));
}

TEST(MainWindow, AnEventFileThatYieldsNoEventIsReportedAndNeverWrittenOver) {
  program_folder f;
  // A byte 0x1A before the first line end: the reader sees nothing but the rest is there.
  const std::string all = fixture("two_events.evs");
  const std::string cut = all.substr(0, 3) + '\x1A' + all.substr(3);
  write_program_files(f, cut);
  gui::Process p = f.start();
  const gui::MessageBox damaged = gui::answer_message_box(p.pid(), "OK");
  EXPECT_EQ(damaged.text, damaged_message);
  ASSERT_TRUE(gui::wait_until([&] { return !IsWindow(damaged.window); }));
  const gui::MessageBox kept = gui::answer_message_box(p.pid(), "OK");
  EXPECT_NE(kept.text.find("will not write it during this run"), std::string::npos) << kept.text;
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
  EXPECT_EQ(f.read("PlimPro.evs"), cut);
  EXPECT_EQ(f.read("PlimPro.evs.damaged"), cut);
  EXPECT_FALSE(fs::exists(f.path("Plim1.evs")));
}
