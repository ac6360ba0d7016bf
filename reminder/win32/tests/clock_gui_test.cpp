// The clock and the announcement of the real program, driven from outside: its folder is
// made with an event file, and its clock runs on the test clock (PLIMPRO_TEST_CLOCK), so
// the tests fire its minute ticks themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/event.h"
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

std::string read_bytes(const fs::path& p) { return rt::read_file(p.string()).value_or(""); }

// The local date-time now, to the minute.
double now_minute() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return rt::encode_date(st.wYear, st.wMonth, st.wDay) + rt::encode_time(st.wHour, st.wMinute);
}

using engine::testing::event_at;

// The program's folder with its INI file and an event file; its clock on the test clock.
class clock_gui : public reminder::testing::program_folder_test {
 protected:
  void SetUp() override {
    make_folder();
    folder->write("PlimPro.ini",
                  "[Options - Misc]\r\nBackups=0\r\nSound Effects=0\r\nExpiry Days=7\r\n"
                  "[Ev List Win]\r\nLeft=60\r\nTop=40\r\nWidth=560\r\nHeight=380\r\n");
    SetEnvironmentVariableA("PLIMPRO_TEST_CLOCK", "0");
  }
  void TearDown() override {
    if (p.running()) {
      if (HWND m = main_window()) gui::close(m);
      if (p.wait_exit() != 0) p.kill();
    }
    SetEnvironmentVariableA("PLIMPRO_TEST_CLOCK", nullptr);
    program_folder_test::TearDown();
  }

  // Defined with the sound tests below.
  void write_wave_event(int milliseconds);

  void write_events(const std::vector<t_event_data>& events) { folder->write_events(events, true); }
  // The events as the program wrote them at exit.
  std::vector<t_event_data> written_events() { return folder->written_events(); }

  void start() {
    p = folder->start();
    ASSERT_NE(p.pid(), 0u);
  }
  HWND wait_announcement() {
    return gui::wait_window({.pid = p.pid(), .class_name = "TDueEvForm"});
  }
  bool announcement_closed() {
    return gui::wait_no_window({.pid = p.pid(), .class_name = "TDueEvForm"});
  }
  // Fires a clock tick at once, with the program's clock offset_minutes off the system's
  // (the program's test clock), and waits until its clock label shows the new minute. The
  // program takes its posted messages in order: once a later tick has shown its minute,
  // the one before has ended or opened its announcement.
  void tick(int offset_minutes) {
    static const UINT msg = RegisterWindowMessageA("PlimPro test clock");
    HWND main = main_window();
    ASSERT_TRUE(PostMessageA(main, msg, 1, offset_minutes));
    const std::string minute =
        rt::format_date_time("t", now_minute() + offset_minutes * engine::one_minute);
    HWND clock = gui::child_prefixed(main, "Static", "\r\n");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(gui::wait_until([&] {
      const std::string t = gui::text_of(clock);
      return t.size() >= minute.size() &&
             t.compare(t.size() - minute.size(), minute.size(), minute) == 0;
    })) << gui::text_of(clock);
  }
  // Ends the program (it writes its event file) and waits for it.
  void finish() {
    ASSERT_TRUE(announcement_closed());
    gui::close(main_window());
    ASSERT_EQ(p.wait_exit(), 0);
  }
  HWND button(HWND w, const std::string& caption) { return gui::child(w, "Button", caption); }
  std::string label(HWND w, const std::string& prefix) {
    HWND l = gui::child_prefixed(w, "Static", prefix);
    return l ? gui::text_of(l) : "<none>";
  }
};

std::string sched_text(double when) { return rt::format_date_time("ddd ddddd, \"at\" t", when); }

TEST_F(clock_gui, FirstTickMinimizesTheProgram) {
  start();
  ASSERT_TRUE(gui::wait_until([&] { return main_window() != nullptr; }));
  // Shown at start-up, hidden by the clock's first tick.
  EXPECT_TRUE(gui::wait_until([&] { return !gui::is_visible(main_window()); }));
  EXPECT_NE(reminder::testing::wait_minimized(p), nullptr);
}

TEST_F(clock_gui, DueMessageIsAnnouncedAndOkAdvancesItsRecurrence) {
  const double now = now_minute();
  t_event_data daily = event_at("Water the plants", now - 1 - engine::one_minute * 5);
  daily.recurr_count = 1;
  daily.recurr_unit = engine::unit_day;
  write_events({daily});
  start();
  HWND dlg = wait_announcement();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(gui::text_of(dlg), "Event Due - note message");
  EXPECT_EQ(label(dlg, "Water"), "Water the plants");
  EXPECT_EQ(label(dlg, rt::format_date_time("ddd", daily.date)),
            sched_text(daily.date + daily.time));
  EXPECT_EQ(label(dlg, "every"), "every 1 day");
  for (const char* b : {"&OK", "&Edit...", "&Delete", "&Put off..."})
    EXPECT_TRUE(gui::is_visible(button(dlg, b))) << b;
  EXPECT_FALSE(gui::is_visible(button(dlg, "S&kip")));
  // Centred on the screen, and on top of other windows ("Always on Top" by default).
  const RECT r = gui::window_rect(dlg);
  EXPECT_NEAR(r.left + r.right, GetSystemMetrics(SM_CXSCREEN), 1);
  EXPECT_NEAR(r.top + r.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
  EXPECT_NE(GetWindowLongA(dlg, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  folder->keep_screenshot(dlg, "announcement");

  gui::click(button(dlg, "&OK"));
  finish();
  const auto events = written_events();
  ASSERT_EQ(events.size(), 1u);
  // The next occurrence after now: today's, five minutes ago, is past too.
  EXPECT_NEAR(events[0].date + events[0].time, daily.date + daily.time + 2, 1e-6);
  EXPECT_NEAR(events[0].trigger_datetime, daily.date + daily.time + 2, 1e-6);
}

TEST_F(clock_gui, EarlyWarningOffersOkAloneAndAltF4ActsAsOk) {
  const double now = now_minute();
  t_event_data d = event_at("C:\\nowhere\\tool.exe", now + 1);
  d.warn_count = 2;
  d.warn_unit = engine::unit_day;
  write_events({d});
  start();
  HWND dlg = wait_announcement();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(gui::text_of(dlg), "Early Warning!");
  EXPECT_EQ(label(dlg, "none"), "none");  // no recurrence
  EXPECT_TRUE(gui::is_visible(button(dlg, "&OK")));
  for (const char* b : {"&Edit...", "&Delete", "&Put off...", "S&kip"})
    EXPECT_FALSE(gui::is_visible(button(dlg, b))) << b;
  // Alt+F4 acts as OK.
  PostMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
  finish();
  const auto events = written_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0].trigger_datetime, d.date + d.time, 1e-6);  // the warning is over
}

// The stand-in program, copied under a folder name with a blank.
fs::path install_recorder(const fs::path& dir) {
  const fs::path app = dir / "Program Files" / "App" / "app.exe";
  fs::create_directories(app.parent_path());
  fs::copy_file(gui::to_windows_path(RECORD_ARGS_EXE), app);
  return app;
}

TEST_F(clock_gui, FileEventWithoutConfirmationRunsItsProgramWithoutADialog) {
  const fs::path app = install_recorder(dir);
  const fs::path work = dir / "work";
  fs::create_directories(work);
  t_event_data d = event_at(app.string() + " notes.txt -q", now_minute() - 0.5);
  d.startup_dir = work.string();
  write_events({d});
  start();
  ASSERT_TRUE(gui::wait_until([&] { return fs::exists(work / "recorded.txt"); }));
  EXPECT_TRUE(gui::wait_until([&] {
    return read_bytes(work / "recorded.txt") ==
           "args=notes.txt -q\ndir=" + work.string() + "\nshow=" + std::to_string(SW_SHOW) + "\n";
  })) << read_bytes(work / "recorded.txt");
  EXPECT_TRUE(gui::top_windows({.pid = p.pid(), .class_name = "TDueEvForm"}).empty());
  finish();
  const auto events = written_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].trigger_datetime, engine::no_date);
}

TEST_F(clock_gui, SkipAdvancesAConfirmedFileEventWithoutRunningIt) {
  const fs::path app = install_recorder(dir);
  t_event_data d = event_at(app.string(), now_minute() - 0.5);
  d.confirm = true;
  d.startup_dir = dir.string();
  write_events({d});
  start();
  HWND dlg = wait_announcement();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(gui::text_of(dlg), "Event Due - confirm program launch");
  for (const char* b : {"&OK", "&Edit...", "&Delete", "&Put off...", "S&kip"})
    EXPECT_TRUE(gui::is_visible(button(dlg, b))) << b;
  gui::click(button(dlg, "S&kip"));
  ASSERT_TRUE(announcement_closed());
  tick(2);  // no longer due
  tick(3);  // by now the tick before has ended
  EXPECT_TRUE(gui::top_windows({.pid = p.pid(), .class_name = "TDueEvForm"}).empty());
  finish();
  EXPECT_FALSE(fs::exists(dir / "recorded.txt"));
  const auto events = written_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].trigger_datetime, engine::no_date);
}

TEST_F(clock_gui, PutOffStoresTheTypedPeriodAndRefusesAnUnreadableOne) {
  const double now = now_minute();
  write_events({event_at("Call the office", now - engine::one_minute * 2)});
  start();
  HWND dlg = wait_announcement();
  ASSERT_NE(dlg, nullptr);
  gui::click(button(dlg, "&Put off..."));
  HWND put_off = gui::wait_window({.pid = p.pid(), .class_name = "TPutOffForm"});
  ASSERT_NE(put_off, nullptr);
  EXPECT_EQ(gui::text_of(put_off), "Put Off Event");
  // Near the left edge, a third of the screen height above the bottom.
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  const RECT r = gui::window_rect(put_off);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, screen_height - screen_height / 3);
  HWND entry = gui::child(put_off, "Edit");
  EXPECT_EQ(gui::text_of(entry), "1 day");
  // The program reckons from its own current minute, which may have turned since the test
  // took its own.
  const auto occurs = [&](double offset) {
    return std::vector<std::string>{"Event will occur on " + sched_text(now + offset),
                                    "Event will occur on " + sched_text(now_minute() + offset)};
  };
  const auto shows_one_of = [](const std::string& text, const std::vector<std::string>& texts) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(shows_one_of(label(put_off, "Event will"), occurs(1)))
      << label(put_off, "Event will");
  // One label shows both the time and "???": found once, while it shows the time.
  HWND when = gui::child_prefixed(put_off, "Static", "Event will");
  ASSERT_NE(when, nullptr);

  // The preset is selected when the dialog opens: what the user types replaces it.
  EXPECT_TRUE(gui::wait_until([&] { return gui::send(entry, EM_GETSEL) == MAKELRESULT(0, 5); }))
      << std::hex << gui::send(entry, EM_GETSEL);
  gui::type_text(entry, "10 minutes");
  EXPECT_TRUE(gui::wait_text(entry, "10 minutes"));
  EXPECT_TRUE(gui::wait_until([&] {
    return shows_one_of(gui::text_of(when), occurs(10 * engine::one_minute));
  })) << gui::text_of(when);

  gui::set_text(entry, "");
  gui::type_text(entry, "9999 years");
  EXPECT_TRUE(gui::wait_text(when, "???"));
  gui::click(button(put_off, "&OK"));
  const gui::MessageBox box = gui::answer_message_box(p.pid(), "OK");
  EXPECT_EQ(box.text, "Invalid value");

  gui::set_text(entry, "");
  gui::type_text(entry, "3 hours");
  EXPECT_TRUE(gui::wait_until([&] { return shows_one_of(gui::text_of(when), occurs(3.0 / 24)); }))
      << gui::text_of(when);
  // The close was refused: the typing after the answer reached the open dialog.
  EXPECT_TRUE(gui::is_visible(put_off));
  folder->keep_screenshot(put_off, "put_off");
  gui::click(button(put_off, "&OK"));
  ASSERT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "TPutOffForm"}));
  finish();
  const auto events = written_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0].put_off_datetime, now + 3.0 / 24, 1.5 * engine::one_minute);
  EXPECT_DOUBLE_EQ(events[0].trigger_datetime, events[0].put_off_datetime);
}

TEST_F(clock_gui, CancelledPutOffLeavesTheEventDueForTheNextTick) {
  write_events({event_at("Call the office", now_minute() - engine::one_minute * 2)});
  start();
  // Cancel with an unreadable entry, then the window menu's Close with a readable one:
  // neither stores a put-off, and the event is announced again at the next tick.
  for (int way = 0; way < 2; ++way) {
    HWND dlg = wait_announcement();
    ASSERT_NE(dlg, nullptr) << way;
    gui::click(button(dlg, "&Put off..."));
    HWND put_off = gui::wait_window({.pid = p.pid(), .class_name = "TPutOffForm"});
    ASSERT_NE(put_off, nullptr);
    if (way == 0) {
      gui::set_text(gui::child(put_off, "Edit"), "");
      EXPECT_TRUE(gui::wait_text(gui::child_prefixed(put_off, "Static", "?"), "???"));
      gui::click(button(put_off, "&Cancel"));
    } else {
      gui::sys_command(put_off, SC_CLOSE);
    }
    ASSERT_TRUE(announcement_closed()) << way;
    tick(way + 1);
  }
  EXPECT_NE(wait_announcement(), nullptr);
  gui::click(button(wait_announcement(), "&OK"));
  finish();
  const auto events = written_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_DOUBLE_EQ(events[0].put_off_datetime, 0);
}

TEST_F(clock_gui, DeleteRemovesTheEvent) {
  write_events({event_at("Old note", now_minute() - 2), event_at("Later", now_minute() + 2)});
  start();
  HWND dlg = wait_announcement();
  ASSERT_NE(dlg, nullptr);
  gui::click(button(dlg, "&Delete"));
  finish();
  const auto events = written_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, "Later");
}

TEST_F(clock_gui, EditFromTheAnnouncementShowsTheEventAndStoresTheChange) {
  const double now = now_minute();
  t_event_data daily = event_at("Water the plants", now - engine::one_minute * 5);
  daily.recurr_count = 1;
  daily.recurr_unit = engine::unit_day;
  write_events({daily});
  start();
  HWND dlg = wait_announcement();
  ASSERT_NE(dlg, nullptr);

  // A cancelled edit leaves the announcement open.
  gui::click(button(dlg, "&Edit..."));
  HWND editor = gui::wait_window({.pid = p.pid(), .class_name = "TSchedEvForm"});
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(gui::text_of(editor), "Edit Event");
  gui::click(button(editor, "&Cancel"));
  ASSERT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "TSchedEvForm"}));

  // The announcement is still open once the click that follows has opened the editor again.
  gui::click(button(dlg, "&Edit..."));
  editor = gui::wait_window({.pid = p.pid(), .class_name = "TSchedEvForm"});
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(gui::is_visible(dlg));
  // The text, then the seven scheduling fields.
  std::vector<HWND> e = gui::children(editor, "Edit");
  ASSERT_GE(e.size(), 8u);
  EXPECT_EQ(gui::text_of(e[0]), "Water the plants");
  EXPECT_EQ(gui::text_of(e[1]), rt::format_date_time("ddddd", daily.date));
  EXPECT_EQ(gui::text_of(e[2]), rt::format_date_time("t", daily.time));
  EXPECT_EQ(gui::text_of(e[3]), "1 day");
  EXPECT_EQ(label(editor, "Event is scheduled"),
            "Event is scheduled on " + rt::format_date_time("ddd ddddd", daily.date) + ", at " +
                rt::format_date_time("t", daily.time) + ", every 1 day");
  EXPECT_FALSE(gui::is_visible(button(editor, "&And Again")));
  gui::set_text(e[0], "Water the ferns");
  gui::set_text(e[3], "3 days");
  folder->keep_screenshot(editor, "editor_edit_from_announcement");
  gui::click(button(editor, "&OK"));
  ASSERT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "TSchedEvForm"}));
  finish();
  const std::vector<t_event_data> events = written_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, "Water the ferns");
  EXPECT_EQ(events[0].recurr_count, 3);
  EXPECT_EQ(events[0].recurr_unit, engine::unit_day);
}

TEST_F(clock_gui, AnEventMovedOntoAnotherReservationIsFlagged) {
  // A weekly event a week ago, three hours from now: OK moves it three hours ahead,
  // where another event starts half an hour into its one-hour reservation.
  double next = now_minute() + 3.0 / 24;
  if (rt::time_of(next) < engine::one_minute) next += 2 * engine::one_minute;
  t_event_data weekly = event_at("Weekly meeting", next - 7);
  weekly.recurr_count = 1;
  weekly.recurr_unit = engine::unit_week;
  weekly.reserved_count = 1;
  weekly.reserved_unit = engine::unit_hour;
  write_events({weekly, event_at("Visitor", next + engine::one_minute * 30)});
  start();
  HWND dlg = wait_announcement();
  ASSERT_NE(dlg, nullptr);
  gui::click(button(dlg, "&OK"));
  const gui::MessageBox box = gui::wait_message_box(p.pid());
  EXPECT_EQ(box.text, "Events overlap - see highlighted items in event list");
  EXPECT_EQ(box.caption, "Warning");
  // Moved there as it is activated, which may follow its showing.
  EXPECT_TRUE(gui::wait_until([&] {
    const RECT r = gui::window_rect(box.window);
    return r.left == 35 && r.top == 25;
  }));
  gui::answer_message_box(p.pid(), "OK");
  finish();
}

// A wave file of silence: 8 kHz, 8 bits, mono.
void write_wave(const fs::path& p, int ms) {
  const std::uint32_t samples = 8 * static_cast<std::uint32_t>(ms);
  std::string b = "RIFF";
  auto u32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i));
  };
  auto u16 = [&b](std::uint16_t v) {
    b += static_cast<char>(v);
    b += static_cast<char>(v >> 8);
  };
  u32(36 + samples);
  b += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  b += "data";
  u32(samples);
  b += std::string(samples, static_cast<char>(0x80));
  ASSERT_TRUE(rt::write_file_replacing(p.string(), b));
}

// Wine's audio driver for the programs started from now on ("" none, "alsa").
void set_audio_driver(const char* driver) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Drivers", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, "Audio", 0, REG_SZ, reinterpret_cast<const BYTE*>(driver),
                 static_cast<DWORD>(std::strlen(driver) + 1));
  RegCloseKey(key);
}

// One due event announced by three plays of a wave file of the given length.
void clock_gui::write_wave_event(int milliseconds) {
  write_wave(dir / "bell.wav", milliseconds);
  t_event_data d = event_at("Sound check", now_minute() - 1);
  d.sound_type = 2;
  d.sound_path = (dir / "bell.wav").string();
  d.sound_count = 3;
  d.sound_spacing = 0;
  write_events({d});
}

TEST_F(clock_gui, WaveSoundWithoutADeviceStillAnnounces) {
  write_wave_event(300);
  start();
  EXPECT_NE(wait_announcement(), nullptr);
}

// An ALSA sink that discards what it plays, in the home folder of the programs started.
class null_sound_device {
 public:
  null_sound_device() {
    // Wine names the Unix home folder as an NT path: \\??\\Z:\\home\\user.
    const char* home = std::getenv("WINEHOMEDIR");
    if (!home || std::strncmp(home, "\\??\\", 4) != 0) return;
    path_ = fs::path(home + 4) / ".asoundrc";
    if (fs::exists(path_)) {
      path_.clear();  // someone else's: leave it alone
      return;
    }
    std::ofstream(path_) << "pcm.!default { type null }\n";
    set_audio_driver("alsa");
  }
  ~null_sound_device() {
    if (path_.empty()) return;
    set_audio_driver("");
    std::error_code ec;
    fs::remove(path_, ec);
  }
  bool ready() const { return !path_.empty(); }

 private:
  fs::path path_;
};

// The null sink takes the sound faster than it would play, so how long the plays last
// tells nothing here: the test sees that playing on a device ends and the announcement
// follows.
TEST_F(clock_gui, WaveSoundOnANullDeviceIsPlayedAndTheAnnouncementFollows) {
  null_sound_device device;
  if (!device.ready()) GTEST_SKIP() << "no home folder for a sound configuration";
  write_wave_event(400);
  start();
  EXPECT_NE(wait_announcement(), nullptr);
}

}  // namespace
