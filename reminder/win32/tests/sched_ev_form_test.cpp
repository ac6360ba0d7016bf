// The event editor in this process over the real main window: a second thread types into
// its pages, reads what it shows and presses its buttons while the window's thread runs the
// dialog modally, as a user would.
#include "reminder/win32/sched_ev_form.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "engine/intl_settings.h"
#include "engine/parser_clock.h"
#include "engine/period.h"
#include "engine/tests/event_builder.h"
#include "platform/portable/date_format.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "platform/win32/locale.h"
#include "platform/win32/profile.h"
#include "reminder/core/event_file.h"
#include "reminder/core/tests/temp_folder.h"
#include "reminder/win32/main_form.h"
#include "testing/gui/gui_driver.h"

namespace fs = std::filesystem;
using engine::t_event_data;

namespace {

// The editor's edits in window order.
enum edit_index {
  text_memo,
  date_edit,
  time_edit,
  recurr_edit,
  until_edit,
  warning_edit,
  rewarn_edit,
  reserved_edit,
  sound_path_edit,
  sound_count_edit,
  sound_spacing_edit,
  exceptions_memo,
};

// The dialog as the user sees it.
struct editor_view {
  HWND w = nullptr;

  HWND edit(edit_index i) const { return gui::children(w, "Edit").at(i); }
  void type(edit_index i, const std::string& text) const { gui::set_text(edit(i), text); }
  std::string text(edit_index i) const { return gui::text_of(edit(i)); }
  std::string summary() const {
    HWND l = gui::child_prefixed(w, "Static", "Event is scheduled");
    return l ? gui::text_of(l) : "<none>";
  }
  HWND tabs() const { return gui::child(w, WC_TABCONTROLA); }
  int page() const { return static_cast<int>(gui::send(tabs(), TCM_GETCURSEL)); }
  std::string tab_caption(int i) const {
    char buf[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    gui::send(tabs(), TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    return buf;
  }
  HWND button(const std::string& caption) const { return gui::child(w, "Button", caption); }
  // A key as the focused control receives it.
  void key(int vk) const { gui::press_key(gui::focused_window(w), vk); }
  void screenshot(const std::string& name) const {
    Sleep(500);  // the page's focus moves after 200 ms; let the window settle and paint
    gui::send(w, WM_NULL);
    EXPECT_TRUE(gui::keep_screenshot(w, fs::temp_directory_path().string(), name));
  }
};

// Waits for a showing of the editor other than the one before.
editor_view wait_editor(HWND previous = nullptr) {
  editor_view v;
  gui::wait_until([&] {
    auto w = gui::top_windows({.pid = GetCurrentProcessId(), .class_name = "TSchedEvForm"});
    v.w = w.empty() || w.front() == previous ? nullptr : w.front();
    return v.w != nullptr;
  });
  return v;
}

bool editor_closed() {
  return gui::wait_no_window({.pid = GetCurrentProcessId(), .class_name = "TSchedEvForm"});
}

std::string summary_of(const std::string& date_time_part, const std::string& rest = "") {
  return "Event is scheduled " + date_time_part + rest;
}
std::string on_at(double date, double time) {
  return "on " + rt::format_date_time("ddd ddddd", date) + ", at " +
         rt::format_date_time("t", time);
}

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::load_locale_settings();
    engine::set_profile_reader(ui::read_win_ini_string);
    engine::init_event_unit();
    engine::init_date_parsers();
  }
  void TearDown() override { form_.reset(); }
  reminder::TMainForm& start(std::initializer_list<t_event_data> events = {}) {
    ASSERT_TRUE_OR_THROW(rt::write_file_replacing(
        (dir_ / "PlimPro.ini").string(),
        "[Options - Misc]\r\nSound Effects=0\r\n[Sound]\r\nSound Type=1\r\nSound Count=2\r\n"
        "Sound Spacing=500\r\n"));
    if (events.size()) {
      reminder::event_store s;
      for (const auto& d : events) s.add(engine::t_event::create(d, true));
      reminder::save_event_file(s, (dir_ / "PlimPro.evs").string());
    }
    form_ = std::make_unique<reminder::TMainForm>(state_, dir_.string());
    return *form_;
  }
  static void ASSERT_TRUE_OR_THROW(bool ok) {
    if (!ok) throw std::runtime_error("set-up failed");
  }
  // Runs the user's part on a thread of its own while this thread runs the dialog.
  template <class Dialog, class User>
  void run(Dialog dialog, User user) {
    std::thread t(user);
    dialog();
    t.join();
  }
  reminder::parsed_events file_events() const {
    return reminder::parse_event_file(rt::read_file((dir_ / "PlimPro.evs").string()).value_or(""));
  }

  plim_test::temp_folder folder_;
  const fs::path& dir_ = folder_.path();
  reminder::program_state state_;
  std::unique_ptr<reminder::TMainForm> form_;
};

const double tomorrow = rt::date_of(engine::parser_now()) + 1;

TEST_F(Editor, ScheduleAMessageByTypingAndWatchTheSummary) {
  auto& main = start();
  const double day = rt::encode_date(2030, 12, 24);
  run([&] { main.schedule_new_event(); },
      [&] {
        editor_view v = wait_editor();
        ASSERT_NE(v.w, nullptr);
        EXPECT_EQ(gui::text_of(v.w), "Schedule Event");
        EXPECT_EQ(v.tab_caption(0), "Messa&ge");
        EXPECT_EQ(v.tab_caption(1), "Sc&heduling");
        EXPECT_EQ(v.page(), 0);
        EXPECT_TRUE(gui::wait_until([&] { return gui::focused_window(v.w) == v.edit(text_memo); }));
        EXPECT_EQ(v.summary(), summary_of(on_at(tomorrow, 0)));
        v.type(text_memo, "Dentist");
        v.key(VK_NEXT);  // Page Down
        EXPECT_TRUE(gui::wait_until([&] { return v.page() == 1; }));
        // The page's first field takes the focus shortly after the page shows.
        EXPECT_TRUE(gui::wait_until([&] { return gui::focused_window(v.w) == v.edit(date_edit); }));
        v.type(date_edit, "24 dec 2030");
        EXPECT_EQ(v.summary(), summary_of(on_at(day, 0)));
        v.type(time_edit, "9:30 am");
        v.type(recurr_edit, "2 weeks");
        EXPECT_TRUE(gui::is_enabled(v.edit(until_edit)));
        EXPECT_FALSE(gui::is_enabled(v.edit(rewarn_edit)));
        v.type(warning_edit, "one day");
        EXPECT_TRUE(gui::is_enabled(v.edit(rewarn_edit)));
        v.type(reserved_edit, "90 minutes");
        EXPECT_EQ(v.summary(), summary_of(on_at(day, rt::encode_time(9, 30)),
                                          ", every 2 wks, warn 1 day before, 90 mins reserved"));
        v.screenshot("editor_scheduling");
        v.type(until_edit, "whenever");
        EXPECT_EQ(v.summary(), summary_of(on_at(day, rt::encode_time(9, 30)),
                                          ", every 2 wks, ???, warn 1 day before, "
                                          "90 mins reserved"));
        v.type(until_edit, "");
        v.key(VK_NEXT);
        EXPECT_TRUE(gui::wait_until([&] { return v.page() == 2; }));
        v.screenshot("editor_sound");
        v.key(VK_NEXT);
        EXPECT_TRUE(gui::wait_until([&] { return v.page() == 3; }));
        v.type(exceptions_memo, "mon-fri  0800-1000");
        v.screenshot("editor_exceptions");
        v.key(VK_PRIOR);
        v.key(VK_PRIOR);
        v.key(VK_PRIOR);
        EXPECT_TRUE(gui::wait_until([&] { return v.page() == 0; }));
        v.screenshot("editor_message");
        gui::click(v.button("&OK"));
        EXPECT_TRUE(editor_closed());
      });
  ASSERT_EQ(main.events.count(), 1);
  const t_event_data& d = main.events.at(0).data;
  EXPECT_EQ(d.text, "Dentist");
  EXPECT_EQ(d.date, day);
  EXPECT_NEAR(d.time, rt::encode_time(9, 30), 1e-9);
  EXPECT_EQ(d.recurr_count, 2);
  EXPECT_EQ(d.recurr_unit, engine::unit_week);
  EXPECT_EQ(d.exceptions, "MON-FRI 0800-1000");
  EXPECT_TRUE(d.confirm);
  const reminder::parsed_events file = file_events();
  ASSERT_EQ(file.events.size(), 1u);
  EXPECT_EQ(file.events[0]->data.text, "Dentist");
  EXPECT_EQ(file.events[0]->data.exceptions, "MON-FRI 0800-1000");
}

TEST_F(Editor, AndAgainShowsEmptyFieldsAndEscapeCancels) {
  auto& main = start();
  run([&] { main.schedule_new_event(); },
      [&] {
        editor_view v = wait_editor();
        ASSERT_NE(v.w, nullptr);
        v.type(text_memo, "First");
        v.type(date_edit, "24 dec 2030");
        v.type(sound_count_edit, "3");
        gui::click(v.button("&And Again"));
        editor_view again = wait_editor(v.w);
        ASSERT_NE(again.w, nullptr);
        EXPECT_EQ(gui::text_of(again.w), "Schedule Event");
        EXPECT_EQ(again.text(text_memo), "");
        EXPECT_EQ(again.text(date_edit), "");
        EXPECT_EQ(again.summary(), summary_of(on_at(tomorrow, 0)));
        // The sound just stored is the new default.
        EXPECT_EQ(again.text(sound_count_edit), "3");
        again.type(text_memo, "Second");
        again.key(VK_ESCAPE);
        EXPECT_TRUE(editor_closed());
      });
  ASSERT_EQ(main.events.count(), 1);
  EXPECT_EQ(main.events.at(0).data.text, "First");
  EXPECT_EQ(engine::ini_data.default_sound_count, 3);
}

TEST_F(Editor, ARefusedOkShowsTheFaultyFieldAndKeepsItFocused) {
  auto& main = start();
  run([&] { main.schedule_new_event(); },
      [&] {
        editor_view v = wait_editor();
        ASSERT_NE(v.w, nullptr);
        v.type(text_memo, "Call");
        v.type(recurr_edit, "1 day");
        v.type(warning_edit, "2 days");
        gui::click(v.button("&OK"));
        gui::MessageBox box = gui::answer_message_box(GetCurrentProcessId(), "OK");
        EXPECT_EQ(box.text, "Warning Period must be less than Recurr Period");
        EXPECT_TRUE(gui::wait_until([&] { return v.page() == 1; }));
        EXPECT_TRUE(
            gui::wait_until([&] { return gui::focused_window(v.w) == v.edit(warning_edit); }));
        Sleep(400);  // longer than the page's own focus would take
        EXPECT_EQ(gui::focused_window(v.w), v.edit(warning_edit));

        v.type(warning_edit, "");
        v.type(exceptions_memo, "29feb");
        gui::click(v.button("&OK"));
        box = gui::answer_message_box(GetCurrentProcessId(), "OK");
        EXPECT_EQ(box.text, "Invalid exception text - date");
        EXPECT_TRUE(gui::wait_until([&] { return v.page() == 3; }));
        EXPECT_TRUE(
            gui::wait_until([&] { return gui::focused_window(v.w) == v.edit(exceptions_memo); }));
        EXPECT_EQ(v.text(exceptions_memo), "29FEB");

        v.type(exceptions_memo, "");
        v.type(date_edit, "blue");
        gui::click(v.button("&OK"));
        box = gui::answer_message_box(GetCurrentProcessId(), "OK");
        EXPECT_EQ(box.text, "Invalid value");
        EXPECT_TRUE(gui::wait_until([&] { return v.page() == 1; }));
        EXPECT_TRUE(gui::wait_until([&] { return gui::focused_window(v.w) == v.edit(date_edit); }));
        gui::click(v.button("&Cancel"));
        EXPECT_TRUE(editor_closed());
      });
  EXPECT_EQ(main.events.count(), 0);
}

TEST_F(Editor, ScheduleAProgramThroughBrowseFiles) {
  auto& main = start();
  const fs::path tool = dir_ / "tools" / "tool.exe";
  fs::create_directories(tool.parent_path());
  ASSERT_TRUE(rt::write_file_replacing(tool.string(), "MZ"));
  const std::string tool_path = gui::to_windows_path(tool.string());
  state_.event_kind = engine::event_kind::file;
  const fs::path cwd = fs::current_path();
  run([&] { main.schedule_new_event(); },
      [&] {
        editor_view v = wait_editor();
        ASSERT_NE(v.w, nullptr);
        EXPECT_EQ(v.tab_caption(0), "File (full &pathname)");
        EXPECT_TRUE(gui::is_enabled(v.button("Con&firm")));
        v.screenshot("editor_file");
        gui::click(v.button("&Browse Files..."));
        HWND dlg = gui::wait_window(
            {.pid = GetCurrentProcessId(), .class_name = "#32770", .caption = "Browse Files"});
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(gui::is_checked(gui::child_by_id(dlg, 0x410)));  // the read-only box
        // The filter list starts on its second entry, the programs.
        EXPECT_EQ(gui::send(gui::child_by_id(dlg, 0x470), CB_GETCURSEL), 1);
        HWND name = gui::child_by_id(dlg, 0x47c);
        if (name && !gui::has_class(name, "Edit")) name = gui::child(name, "Edit");
        if (!name) name = gui::child_by_id(dlg, 0x480);
        ASSERT_NE(name, nullptr);
        gui::set_text(name, tool_path);
        gui::click(gui::child_by_id(dlg, IDOK));
        EXPECT_TRUE(gui::wait_text(v.edit(text_memo), tool_path));
        const std::string folder = tool_path.substr(0, tool_path.find_last_of('\\') + 1);
        EXPECT_TRUE(gui::wait_until([&] { return gui::child(v.w, "Static", folder) != nullptr; }));
        v.screenshot("editor_file_chosen");
        // Typing the parameters keeps the folder of the program.
        v.type(text_memo, tool_path + " /log:D:\\LOGS\\x");
        EXPECT_NE(gui::child(v.w, "Static", folder), nullptr);
        gui::click(v.button("&OK"));
        EXPECT_TRUE(editor_closed());
      });
  EXPECT_EQ(fs::current_path(), cwd);
  ASSERT_EQ(main.events.count(), 1);
  const t_event_data& d = main.events.at(0).data;
  EXPECT_EQ(d.text, tool_path + " /log:D:\\LOGS\\x");
  EXPECT_EQ(d.startup_dir, tool_path.substr(0, tool_path.find_last_of('\\') + 1));
  EXPECT_FALSE(d.confirm);
}

TEST_F(Editor, EditingShowsTheEventsFieldsAndReplacesIt) {
  t_event_data d =
      engine::testing::event_at("Team meeting", rt::encode_date(2030, 6, 3), rt::encode_time(9, 0));
  d.recurr_count = 2;
  d.recurr_unit = engine::unit_week;
  d.warn_count = 1;
  d.warn_unit = engine::unit_day;
  d.sound_type = 2;
  d.sound_path = "C:\\SOUNDS\\bell.wav";
  d.sound_count = 1;
  d.sound_spacing = 500;
  d.exceptions = "SAT SUN";
  auto& main = start({d});
  ASSERT_EQ(main.events.count(), 1);
  run([&] { main.edit_event(0); },
      [&] {
        editor_view v = wait_editor();
        ASSERT_NE(v.w, nullptr);
        EXPECT_EQ(gui::text_of(v.w), "Edit Event");
        EXPECT_FALSE(gui::is_visible(v.button("&And Again")));
        EXPECT_EQ(v.text(text_memo), "Team meeting");
        EXPECT_EQ(v.text(date_edit), rt::format_date_time("ddddd", d.date));
        EXPECT_EQ(v.text(recurr_edit), "2 wks");
        EXPECT_EQ(v.text(warning_edit), "1 day");
        EXPECT_EQ(v.text(until_edit), "");
        EXPECT_EQ(v.text(exceptions_memo), "SAT SUN");
        EXPECT_EQ(v.summary(),
                  summary_of(on_at(d.date, d.time), ", every 2 wks, warn 1 day before"));
        EXPECT_FALSE(gui::is_visible(v.edit(date_edit)));  // not on this page
        v.key(VK_NEXT);
        v.key(VK_NEXT);
        EXPECT_TRUE(gui::wait_until([&] { return v.page() == 2; }));
        // The tab is on its new page before the page's controls show.
        EXPECT_TRUE(gui::wait_until([&] { return !gui::is_visible(v.edit(text_memo)); }));
        // A wave file played once: the spacing takes no input.
        EXPECT_TRUE(gui::wait_until([&] { return gui::is_visible(v.edit(sound_path_edit)); }));
        EXPECT_EQ(v.text(sound_path_edit), "C:\\SOUNDS\\bell.wav");
        EXPECT_FALSE(gui::is_enabled(v.edit(sound_spacing_edit)));
        EXPECT_NE(gui::child(v.w, "Static", "Play the bell.wav file once"), nullptr);
        v.screenshot("editor_sound_wave");
        v.type(sound_count_edit, "30");
        EXPECT_NE(gui::child(v.w, "Static",
                             "Play the bell.wav file ??? (too high) times, with 500 milliseconds "
                             "in between"),
                  nullptr);
        v.type(sound_count_edit, "1");
        v.type(text_memo, "Team meeting (room 4)");
        v.type(time_edit, "10 am");
        gui::click(v.button("&OK"));
        EXPECT_TRUE(editor_closed());
      });
  ASSERT_EQ(main.events.count(), 1);
  EXPECT_EQ(main.events.at(0).data.text, "Team meeting (room 4)");
  EXPECT_NEAR(main.events.at(0).data.time, rt::encode_time(10, 0), 1e-9);
  EXPECT_EQ(main.events.at(0).data.recurr_count, 2);
}

}  // namespace
