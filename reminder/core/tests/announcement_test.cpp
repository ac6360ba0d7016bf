#include "reminder/core/announcement.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ini_data.h"
#include "engine/period.h"
#include "engine/tests/event_builder.h"
#include "platform/portable/datetime.h"
#include "reminder/core/due_scan.h"
#include "reminder/core/put_off_form.h"

using engine::t_event;
using engine::t_event_data;
using reminder::event_store;

namespace {

double at(int d, int h, int m) { return rt::encode_date(2024, 3, d) + rt::encode_time(h, m); }
const double now = at(5, 9, 0) + 1 / rt::ms_per_day;

using engine::testing::event_at;

TEST(AnnouncementKind, FileEventsHaveTheirFirstColonSecond) {
  EXPECT_TRUE(reminder::is_file_event("C:\\TOOLS\\EDIT.EXE notes.txt"));
  EXPECT_TRUE(reminder::is_file_event("C:"));
  EXPECT_FALSE(reminder::is_file_event("Note: C:\\x"));
  EXPECT_FALSE(reminder::is_file_event("Meeting"));
  EXPECT_FALSE(reminder::is_file_event(""));
}

TEST(AnnouncementView, CaptionButtonsAndLabelsByKind) {
  struct row {
    std::string text;
    double when;
    bool confirm;
    std::string caption;
    bool warning, auto_run, put_off_edit_delete, skip;
  };
  const std::string due_msg = "Event Due - note message";
  const std::string due_file = "Event Due - confirm program launch";
  for (const row& r : {
           row{"Meeting", at(5, 9, 0), false, due_msg, false, false, true, false},
           row{"C:\\a.exe", at(5, 9, 0), true, due_file, false, false, true, true},
           row{"C:\\a.exe", at(5, 9, 0), false, due_file, false, true, true, true},
           // An early warning: the occurrence lies ahead.
           row{"C:\\a.exe", at(6, 9, 0), false, "Early Warning!", true, false, false, false},
           row{"Meeting", at(5, 9, 1), false, "Early Warning!", true, false, false, false},
       }) {
    t_event_data d = event_at(r.text, r.when);
    d.confirm = r.confirm;
    const reminder::announcement_view v = reminder::describe_announcement(d, now);
    SCOPED_TRACE(r.text + " " + r.caption);
    EXPECT_EQ(v.caption, r.caption);
    EXPECT_EQ(v.is_warning, r.warning);
    EXPECT_EQ(v.auto_run, r.auto_run);
    EXPECT_EQ(v.put_off_visible, r.put_off_edit_delete);
    EXPECT_EQ(v.edit_visible, r.put_off_edit_delete);
    EXPECT_EQ(v.delete_visible, r.put_off_edit_delete);
    EXPECT_EQ(v.skip_visible, r.skip);
    EXPECT_EQ(v.text, r.text);
  }
}

TEST(AnnouncementView, DateTimeAndRecurrenceLabels) {
  t_event_data d = event_at("x", at(5, 9, 0));
  reminder::announcement_view v = reminder::describe_announcement(d, now);
  EXPECT_EQ(v.sched_date_time, "Tue 3/5/2024, at 9:00 AM");
  EXPECT_EQ(v.recurr_period, "none");
  d.put_off_datetime = now;
  d.recurr_count = 1;
  d.recurr_unit = engine::unit_week;
  v = reminder::describe_announcement(d, now);
  EXPECT_EQ(v.sched_date_time, "Tue 3/5/2024, at 9:00 AM (but put off until now)");
  EXPECT_EQ(v.recurr_period, "every 1 wk");
  d.recurr_count = 2;
  EXPECT_EQ(reminder::describe_announcement(d, now).recurr_period, "every 2 wks");
}

TEST(EventSound, BeepsAndWavesAreSpacedAndBadTypesReported) {
  struct row {
    std::uint8_t type;
    int count;
    std::vector<std::string> played;
  };
  for (const row& r : {row{0, 3, {}}, row{1, 2, {"beep", "wait 500", "beep"}},
                       row{2, 3, {"bell.wav", "wait 500", "bell.wav", "wait 500", "bell.wav"}},
                       row{2, 0, {}}, row{2, -1, {}}, row{7, 2, {"never"}}}) {
    struct recorder : reminder::sound_output {
      std::vector<std::string> log;
      void beep() override { log.push_back("beep"); }
      void play_wave(const std::string& p) override { log.push_back(p); }
      void wait_ms(int ms) override { log.push_back("wait " + std::to_string(ms)); }
      void message(const char* t) override {
        EXPECT_STREQ(t, reminder::bad_sound_message);
        log.push_back("never");
      }
    } out;
    reminder::play_event_sound(r.type, "bell.wav", r.count, 500, out);
    EXPECT_EQ(out.log, r.played) << int(r.type) << " x" << r.count;
  }
}

TEST(EventSound, WaitTakesStepsOfAQuarterSecondWithoutSpinning) {
  for (const auto& [ms, steps] : std::vector<std::pair<int, int>>{{0, 2}, {500, 3}, {1000, 5}}) {
    struct fake_clock : reminder::wait_clock {
      std::uint32_t tick = 1000;
      int pauses = 0, processed = 0;
      std::uint32_t tick_count() override { return tick; }
      void pause_until(std::uint32_t t, std::uint32_t after) override {
        ++pauses;
        tick = t + after + 1;
      }
      void process_messages() override { ++processed; }
    } clock;
    reminder::wait_ms(ms, clock);
    EXPECT_EQ(clock.pauses, steps) << ms;
    EXPECT_EQ(clock.processed, steps) << ms;
  }
}

// An announcement over a store, with every outside call recorded.
struct announcement_fixture : ::testing::Test, reminder::announcement_host, reminder::overlap_view {
  event_store store;
  reminder::program_state state;
  std::vector<std::string> log;
  std::set<std::string> existing{"C:\\TOOLS\\EDIT.EXE", "C:\\Program Files\\App\\app.exe"};
  long long shell_result = 42;
  bool put_off_confirmed = true;
  bool cancel_edit = false;
  int closes = 0, shown = 0;
  reminder::due_announcement ann{store, state, *this};

  void SetUp() override {
    engine::curr_date_time = now;
    engine::ini_data = {};
    state.announcement_active = true;  // as the scan sets it
  }

  void play_event_sound(std::uint8_t type, const std::string&, int count, int) override {
    log.push_back("sound " + std::to_string(type) + "x" + std::to_string(count));
  }
  void play_effect(int e) override { log.push_back("effect " + std::to_string(e)); }
  void show_modal(const reminder::announcement_view& v) override {
    ++shown;
    log.push_back("show " + v.caption);
  }
  void close() override {
    if (ann.close_query()) ++closes;
  }
  long long run_program(const std::string& f, const std::string& p,
                        const std::string& dir) override {
    log.push_back("run " + f + "|" + p + "|" + dir);
    return shell_result;
  }
  bool exists(const std::string& p) override { return existing.count(p) > 0; }
  void error(const char* t) override { log.push_back(std::string("error ") + t); }
  overlap_view* overlap() override { return this; }
  void warn(const char* t) override { log.push_back(std::string("warn ") + t); }
  void scroll_to(int) override {}
  bool put_off_dialog(int i) override {
    if (put_off_confirmed) store.at(i).put_off(3, engine::unit_hour);
    return put_off_confirmed;
  }
  void edit_event(int, engine::event_kind kind) override {
    log.push_back(kind == engine::event_kind::file ? "edit file" : "edit message");
    if (cancel_edit) state.editor_cancelled = true;
  }
  void delete_event(int i) override {
    log.push_back("delete");
    store.remove(i);
  }
  void set_stay_on_top(bool) override {}

  int add(t_event_data d) { return store.add(t_event::create(d, true)); }
};

TEST_F(announcement_fixture, FileEventWithoutConfirmationRunsAtOnce) {
  t_event_data d = event_at("C:\\TOOLS\\EDIT.EXE notes.txt", at(5, 9, 0));
  d.startup_dir = "C:\\TOOLS";
  d.sound_type = 1;
  d.sound_count = 2;
  ann.start(add(d));
  EXPECT_EQ(log, (std::vector<std::string>{"sound 1x2", "effect 0",
                                           "run C:\\TOOLS\\EDIT.EXE|notes.txt|C:\\TOOLS"}));
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(store.at(0).expired());  // a single event, announced
}

TEST_F(announcement_fixture, ProgramPathWithBlanksRunsTheExistingFile) {
  ann.start(add(event_at("C:\\Program Files\\App\\app.exe -x notes.txt", at(5, 9, 0))));
  EXPECT_EQ(log.back(), "run C:\\Program Files\\App\\app.exe|-x notes.txt|");
}

TEST_F(announcement_fixture, FailedRunIsReportedAndTheEventAdvancedAllTheSame) {
  shell_result = 2;
  t_event_data d = event_at("C:\\missing.exe", at(5, 9, 0));
  d.confirm = true;
  ann.start(add(d));
  EXPECT_EQ(log.back(), "show Event Due - confirm program launch");
  ann.ok();
  EXPECT_EQ(log.back(), "error Unable to open file or run program");
  EXPECT_TRUE(store.at(0).expired());
  EXPECT_EQ(closes, 1);
}

TEST_F(announcement_fixture, OkAdvancesARecurringEventAndChecksItsNewStart) {
  t_event_data daily = event_at("daily", at(5, 9, 0));
  daily.recurr_count = 1;
  daily.recurr_unit = engine::unit_day;
  daily.reserved_count = 1;
  daily.reserved_unit = engine::unit_hour;
  add(event_at("tomorrow", at(6, 9, 30)));
  add(event_at("noon", at(5, 12, 0)));
  ASSERT_EQ(add(daily), 0);
  ann.start(0);
  ann.ok();
  ASSERT_EQ(store.at(1).data.text, "daily");  // re-sorted behind today's noon
  EXPECT_DOUBLE_EQ(store.at(1).data.date + store.at(1).data.time, at(6, 9, 0));
  EXPECT_TRUE(store.at(1).data.overlap);
  EXPECT_TRUE(store.at(2).data.overlap);  // tomorrow 9:30 lies inside 9:00..9:59
  EXPECT_FALSE(store.at(0).data.overlap);
  EXPECT_EQ(log.back(), std::string("warn ") + reminder::overlap_warning);
  EXPECT_EQ(closes, 1);
}

TEST_F(announcement_fixture, OkDoesNothingOutsideAnAnnouncement) {
  t_event_data d = event_at("x", at(5, 9, 0));
  d.confirm = true;
  ann.start(add(d));
  state.announcement_active = false;
  ann.ok();
  EXPECT_FALSE(store.at(0).expired());
  EXPECT_EQ(closes, 0);
}

TEST_F(announcement_fixture, EarlyWarningNeverStartsTheProgram) {
  t_event_data d = event_at("C:\\TOOLS\\EDIT.EXE", at(5, 10, 0));
  d.warn_count = 2;
  d.warn_unit = engine::unit_hour;
  ann.start(add(d));
  EXPECT_EQ(log.back(), "show Early Warning!");
  ann.ok();
  for (const std::string& l : log) EXPECT_EQ(l.find("run"), std::string::npos) << l;
  EXPECT_FALSE(store.at(0).expired());  // the occurrence is still to come
}

TEST_F(announcement_fixture, SkipAdvancesWithoutRunning) {
  t_event_data d = event_at("C:\\TOOLS\\EDIT.EXE", at(5, 9, 0));
  d.confirm = true;
  ann.start(add(d));
  ann.skip();
  EXPECT_EQ(log.back(), "effect 1");
  EXPECT_TRUE(store.at(0).expired());
  EXPECT_EQ(closes, 1);
}

TEST_F(announcement_fixture, PutOffStoresTheNewTriggerOrLeavesTheEventDue) {
  t_event_data d = event_at("x", at(5, 9, 0));
  d.put_off_datetime = d.trigger_datetime = at(5, 8, 0);  // an earlier put-off, now used up
  ann.start(store.add(t_event::create(d, false)));
  EXPECT_EQ(ann.view().sched_date_time, "Tue 3/5/2024, at 9:00 AM (but put off until now)");
  put_off_confirmed = false;
  ann.put_off();
  EXPECT_EQ(closes, 1);
  EXPECT_DOUBLE_EQ(store.at(0).data.put_off_datetime, 0);
  EXPECT_TRUE(store.at(0).due(now));

  put_off_confirmed = true;
  ann.put_off();
  EXPECT_EQ(closes, 2);
  EXPECT_NEAR(store.at(0).get_trigger_datetime(), now + 3.0 / 24, 1e-9);
  EXPECT_FALSE(store.at(0).due(now));
}

TEST_F(announcement_fixture, CancelledEditKeepsTheAnnouncementOpenDeleteCloses) {
  ann.start(add(event_at("x", at(5, 9, 0))));
  cancel_edit = true;
  ann.edit();
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(log.back(), "edit message");
  cancel_edit = false;
  ann.edit();
  EXPECT_EQ(closes, 1);
  ann.remove();
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(store.empty());
  EXPECT_EQ(log[log.size() - 2], "effect 3");
}

TEST(ProgramSplit, FirstBlankUnlessALongerPrefixIsTheFile) {
  const std::set<std::string> files{"C:\\TOOLS\\EDIT.EXE", "C:\\Program Files\\App\\app.exe",
                                    "C:\\My Docs\\a b.txt", "C:\\x"};
  const auto exists = [&](const std::string& p) { return files.count(p) > 0; };
  struct row {
    std::string text, program, parameters;
  };
  for (const row& r : {
           row{"C:\\TOOLS\\EDIT.EXE notes.txt", "C:\\TOOLS\\EDIT.EXE", "notes.txt"},
           row{"C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\EDIT.EXE", ""},
           row{"C:\\Program Files\\App\\app.exe", "C:\\Program Files\\App\\app.exe", ""},
           row{"C:\\Program Files\\App\\app.exe a b", "C:\\Program Files\\App\\app.exe", "a b"},
           row{"C:\\My Docs\\a b.txt", "C:\\My Docs\\a b.txt", ""},
           // The first word is a file: kept as it always was.
           row{"C:\\x y z", "C:\\x", "y z"},
           // Nothing exists: the first blank.
           row{"C:\\gone dir\\p.exe -q", "C:\\gone", "dir\\p.exe -q"},
       }) {
    EXPECT_EQ(reminder::split_program(r.text, exists),
              (reminder::program_command{r.program, r.parameters}))
        << r.text;
  }
}

TEST(PutOffReading, LabelFollowsTheEntry) {
  const t_event_data single = event_at("x", at(5, 10, 0));
  const double ten = at(5, 10, 0) + 1 / rt::ms_per_day;
  struct row {
    std::string text;
    bool valid;
    std::string label;
  };
  for (const row& r : {row{"1 day", true, "Event will occur on Wed 3/6/2024, at 10:00 AM"},
                       row{"3 hours", true, "Event will occur on Tue 3/5/2024, at 1:00 PM"},
                       row{"", false, "???"}, row{"none", false, "???"},
                       row{"whenever", false, "???"}, row{"9000 years", false, "???"}}) {
    const reminder::put_off_reading p = reminder::read_put_off(r.text, single, ten, 0);
    EXPECT_EQ(p.valid, r.valid) << r.text;
    EXPECT_EQ(p.label, r.label) << r.text;
  }
}

TEST(PutOffReading, ACollisionWithTheNextOccurrenceIsOnlyAdvice) {
  t_event_data daily = event_at("x", at(5, 9, 0));
  daily.recurr_count = 1;
  daily.recurr_unit = engine::unit_day;
  const double nine = at(5, 9, 0) + 1 / rt::ms_per_day;
  reminder::put_off_reading p = reminder::read_put_off("2 days", daily, nine, 0);
  EXPECT_TRUE(p.valid);
  EXPECT_EQ(p.label, reminder::put_off_collides);
  p = reminder::read_put_off("3 hours", daily, nine, 0);
  EXPECT_EQ(p.label, "Event will occur on Tue 3/5/2024, at 12:00 PM");
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.unit, engine::unit_hour);
  // The warning moves the next occurrence forward.
  daily.warn_count = 21;
  daily.warn_unit = engine::unit_hour;
  EXPECT_EQ(reminder::read_put_off("3 hours", daily, nine, 0).label, reminder::put_off_collides);
}

}  // namespace

TEST_F(announcement_fixture, APutOffTakenBackByTheAnnouncementIsNoLongerChecked) {
  t_event_data d = event_at("put off", at(5, 9, 0));
  d.trigger_datetime = d.put_off_datetime = at(5, 11, 0);
  ASSERT_EQ(store.add(t_event::create(d, false)), 0);
  // 11:00 lies inside 10:30..11:29.
  EXPECT_TRUE(reminder::check_overlap(store, 1, engine::unit_hour, -1, at(5, 10, 30), nullptr));
  put_off_confirmed = false;
  ann.start(0);
  ann.put_off();  // cancelled: the announcement closes and the put-off time is gone
  EXPECT_FALSE(reminder::check_overlap(store, 1, engine::unit_hour, -1, at(5, 10, 30), nullptr));
  EXPECT_TRUE(reminder::check_overlap(store, 1, engine::unit_hour, -1, at(5, 8, 30), nullptr));
}
