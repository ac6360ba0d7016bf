// The program started from its files in a folder of its own, driven from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/parser_clock.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "reminder/core/event_file.h"
#include "testing/gui/gui_driver.h"

namespace fs = std::filesystem;

namespace {

const char* const damaged_message =
    "Event file is wrong version or corrupt! List may be missing or incomplete.";

std::string read_bytes(const fs::path& p) {
  return rt::read_file(p.string()).value_or("<missing>");
}

void write_bytes(const fs::path& p, const std::string& bytes) {
  ASSERT_TRUE(rt::write_file_replacing(p.string(), bytes));
}

std::string fixture(const std::string& name) {
  return read_bytes(fs::path(gui::to_windows_path(PLIM_TEST_DATA_DIR)) / name);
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

// A fresh program folder with PlimPro.exe in it.
class program_folder {
 public:
  program_folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / (std::string("plim_gui_") + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy_file(gui::to_windows_path(PLIMPRO_EXE), dir_ / "PlimPro.exe");
  }
  ~program_folder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path path(const std::string& name) const { return dir_ / name; }
  std::string exe() const { return (dir_ / "PlimPro.exe").string(); }
  std::string dir() const { return dir_.string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  fs::path dir_;
};

std::string ini_with(const std::string& misc_extra = "") {
  return "[Options - Misc]\r\nBackups=3\r\nCurr Backup=1\r\nSound Effects=0\r\n" + misc_extra +
         "[Ev List Win]\r\nLeft=60\r\nTop=40\r\nWidth=560\r\nHeight=380\r\n";
}
const std::string ini_text = ini_with();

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

HWND list_box_of(HWND main) {
  for (HWND w : gui::children(main)) {
    std::string c = gui::class_of(w);
    std::transform(c.begin(), c.end(), c.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (c == "listbox") return w;
  }
  return nullptr;
}

HWND wait_main(const gui::Process& p) {
  return gui::wait_window(
      {.pid = p.pid(), .class_name = "TMainForm", .caption = "Event List", .visible_only = false});
}

}  // namespace

TEST(MainWindow, StartsFromItsFilesShowsTheEventsInOrderAndWritesBothFilesAtExit) {
  program_folder f;
  const blocks b = fixture_blocks();
  // Out of order in the file: the list sorts them.
  write_bytes(f.path("PlimPro.evs"), b.header + b.notepad + b.dentist);
  write_bytes(f.path("PlimPro.ini"), ini_text);

  gui::Process p = gui::Process::start(f.exe(), "", f.dir());
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  HWND list = list_box_of(main);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_items(list).size() == 2; }));
  EXPECT_EQ(gui::list_items(list), (std::vector<std::string>{"202403051430", "202403060905"}));
  EXPECT_EQ(gui::list_selected(list), 1);  // every event is past: the last one
  // One backup of the loaded events, numbered by the INI file.
  EXPECT_EQ(read_bytes(f.path("Plim1.evs")), b.header + b.dentist + b.notepad);
  const RECT r = gui::window_rect(main);
  EXPECT_EQ(r.left, 60);
  EXPECT_EQ(r.right - r.left, 560);

  if (gui::is_visible(main)) {
    const std::string bmp = (fs::temp_directory_path() / "plim_event_list.bmp").string();
    EXPECT_TRUE(gui::screenshot(main, bmp));
    if (const char* keep = std::getenv("PLIM_SCREENSHOT_DIR")) {
      fs::copy_file(bmp, fs::path(keep) / "event_list.bmp", fs::copy_options::overwrite_existing);
    }
  }

  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
  EXPECT_EQ(without_heights(read_bytes(f.path("PlimPro.evs"))),
            without_heights(fixture("two_events.evs")));
  const std::string ini = read_bytes(f.path("PlimPro.ini"));
  EXPECT_NE(ini.find("Curr Backup=2"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Left=60"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Width=560"), std::string::npos) << ini;
  EXPECT_EQ(f.names(),
            (std::vector<std::string>{"Plim1.evs", "PlimPro.evs", "PlimPro.exe", "PlimPro.ini"}));
}

TEST(MainWindow, WithoutAnEventFileWritesNoBackupAndDisablesTheSearch) {
  program_folder f;
  gui::Process p = gui::Process::start(f.exe(), "", f.dir());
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
  write_bytes(f.path("PlimPro.evs"), damaged);
  write_bytes(f.path("PlimPro.ini"), ini_text);

  gui::Process p = gui::Process::start(f.exe(), "", f.dir());
  const gui::MessageBox box = gui::answer_message_box(p.pid(), "OK");
  EXPECT_EQ(box.text, damaged_message);
  EXPECT_EQ(read_bytes(f.path("PlimPro.evs.damaged")), damaged);
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  HWND list = list_box_of(main);
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_items(list).size() == 1; }));
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
  // No backup of the partial list; the copy stays as it was.
  EXPECT_EQ(read_bytes(f.path("PlimPro.evs.damaged")), damaged);
  EXPECT_EQ(without_heights(read_bytes(f.path("PlimPro.evs"))),
            without_heights(b.header + b.dentist));
  EXPECT_EQ(f.names(), (std::vector<std::string>{"PlimPro.evs", "PlimPro.evs.damaged",
                                                 "PlimPro.exe", "PlimPro.ini"}));
}

TEST(MainWindow, ASetPasswordThatCannotBeAskedEndsTheProgramWithItsFilesUnchanged) {
  program_folder f;
  const std::string events = fixture("two_events.evs");
  const std::string ini = ini_with("Password (encrypted)=abc\r\n");
  write_bytes(f.path("PlimPro.evs"), events);
  write_bytes(f.path("PlimPro.ini"), ini);
  gui::Process p = gui::Process::start(f.exe(), "", f.dir());
  const gui::MessageBox box = gui::answer_message_box(p.pid(), "OK");
  EXPECT_NE(box.text.find("password"), std::string::npos) << box.text;
  EXPECT_EQ(p.wait_exit(), 0);
  EXPECT_EQ(read_bytes(f.path("PlimPro.evs")), events);
  EXPECT_EQ(read_bytes(f.path("PlimPro.ini")), ini);
}

TEST(MainWindow, AFolderThatCannotBeWrittenAtExitIsReportedAndTheAnswerAwaited) {
  program_folder f;
  const std::string events = fixture("two_events.evs");
  write_bytes(f.path("PlimPro.evs"), events);
  write_bytes(f.path("PlimPro.ini"), ini_text);
  gui::Process p = gui::Process::start(f.exe(), "", f.dir());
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
  if (const char* keep = std::getenv("PLIM_SCREENSHOT_DIR")) {
    gui::screenshot(box.window, (fs::path(keep) / "exit_write_failed.bmp").string());
  }
  Sleep(1000);
  EXPECT_TRUE(IsWindow(box.window));  // it waits for the answer
  EXPECT_TRUE(p.running());

  fs::remove(f.path("PlimPro.evs.tmp"));
  gui::click(gui::child(box.window, "Button", "&Retry"));
  EXPECT_TRUE(gui::wait_until([&] { return !IsWindow(box.window); }));
  box = gui::wait_message_box(p.pid());
  EXPECT_NE(box.text.find("Unable to write to "), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("PlimPro.ini"), std::string::npos) << box.text;
  Sleep(500);
  EXPECT_TRUE(IsWindow(box.window));
  gui::answer_message_box(p.pid(), "Cancel");
  EXPECT_EQ(p.wait_exit(), 0);
  EXPECT_EQ(without_heights(read_bytes(f.path("PlimPro.evs"))), without_heights(events));
  EXPECT_EQ(read_bytes(f.path("PlimPro.ini")), ini_text);  // what Cancel gave up
  fs::remove(f.path("PlimPro.ini.tmp"));
}

TEST(MainWindow, TheEndOfTheSessionWritesBothFiles) {
  program_folder f;
  write_bytes(f.path("PlimPro.evs"), fixture("two_events.evs"));
  write_bytes(f.path("PlimPro.ini"), ini_text);
  gui::Process p = gui::Process::start(f.exe(), "", f.dir());
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(gui::wait_until([&] { return fs::exists(f.path("Plim1.evs")); }));
  fs::remove(f.path("PlimPro.evs"));

  EXPECT_EQ(gui::send(main, WM_QUERYENDSESSION, 0, 0), TRUE);
  gui::send(main, WM_ENDSESSION, TRUE, 0);
  // Both files are there when the message has been handled, as Windows may end the
  // process right afterwards.
  EXPECT_EQ(without_heights(read_bytes(f.path("PlimPro.evs"))),
            without_heights(fixture("two_events.evs")));
  EXPECT_NE(read_bytes(f.path("PlimPro.ini")).find("Curr Backup=2"), std::string::npos);
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST(MainWindow, TheStartUpSelectionStaysTheTopItemAfterTheFirstTick) {
  program_folder f;
  // Thirty events, one a day; the first dated today is the 21st.
  const double today = std::floor(engine::system_local_now());
  reminder::event_store store;
  for (int i = 0; i < 30; ++i) {
    engine::t_event_data d;
    d.item_height = 20;
    d.text = "Event " + std::to_string(i);
    d.date = today - 20 + i;
    d.time = rt::encode_time(10, 0);
    d.trigger_datetime = d.date + d.time + 3650;  // not due while the test runs
    d.sound_count = 1;
    store.add(engine::t_event::create(d, false));
  }
  write_bytes(f.path("PlimPro.evs"), reminder::format_event_file(store));
  write_bytes(f.path("PlimPro.ini"), ini_text);
  gui::Process p = gui::Process::start(f.exe(), "", f.dir());
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  HWND list = list_box_of(main);
  ASSERT_TRUE(gui::wait_until([&] { return gui::list_items(list).size() == 30; }));
  ASSERT_TRUE(gui::wait_until([&] { return !gui::is_visible(main); }));  // the first tick
  Sleep(500);
  EXPECT_EQ(gui::list_selected(list), 20);
  EXPECT_EQ(gui::send(list, LB_GETTOPINDEX), 20);
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST(MainWindow, AnEventFileThatYieldsNoEventIsReportedAndNeverWrittenOver) {
  program_folder f;
  // A byte 0x1A before the first line end: the reader sees nothing but the rest is there.
  const std::string all = fixture("two_events.evs");
  const std::string cut = all.substr(0, 3) + '\x1A' + all.substr(3);
  write_bytes(f.path("PlimPro.evs"), cut);
  write_bytes(f.path("PlimPro.ini"), ini_text);
  gui::Process p = gui::Process::start(f.exe(), "", f.dir());
  const gui::MessageBox damaged = gui::answer_message_box(p.pid(), "OK");
  EXPECT_EQ(damaged.text, damaged_message);
  ASSERT_TRUE(gui::wait_until([&] { return !IsWindow(damaged.window); }));
  const gui::MessageBox kept = gui::answer_message_box(p.pid(), "OK");
  EXPECT_NE(kept.text.find("will not write it during this run"), std::string::npos) << kept.text;
  HWND main = wait_main(p);
  ASSERT_NE(main, nullptr);
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
  EXPECT_EQ(read_bytes(f.path("PlimPro.evs")), cut);
  EXPECT_EQ(read_bytes(f.path("PlimPro.evs.damaged")), cut);
  EXPECT_FALSE(fs::exists(f.path("Plim1.evs")));
}
