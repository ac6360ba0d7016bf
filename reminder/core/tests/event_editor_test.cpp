#include "reminder/core/event_editor.h"

#include <gtest/gtest.h>

#include "engine/intl_settings.h"
#include "engine/period.h"
#include "engine/tests/fixed_clock.h"
#include "platform/portable/date_format.h"
#include "platform/portable/datetime.h"

using engine::t_event_data;
using engine::testing::at;
using reminder::editor_field;
using reminder::sched_ev_editor;

namespace {

// Wednesday 15 May 2024, 15:30, in the US locale (month first, 12-hour clock).
class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = rt::locale_settings();
    rt::locale_settings() = rt::english_format_settings();
    clock_.set(at(2024, 5, 15, 15, 30));
    engine::month_first = true;
    settings_.default_sound_type = 1;
    settings_.default_sound_path = "bell.wav";
    settings_.default_sound_count = 2;
    settings_.default_sound_spacing = 500;
    ed_.init_new_event(engine::event_kind::message, settings_);
  }
  void TearDown() override { rt::locale_settings() = saved_; }

  // Types each text into its field, in order.
  void type(std::initializer_list<std::pair<editor_field, const char*>> fields) {
    for (const auto& [f, text] : fields) ed_.field_changed(f, text);
  }

  engine::testing::fixed_clock clock_;
  rt::format_settings saved_;
  engine::t_ini_data settings_;
  sched_ev_editor ed_{rt::encode_date(2024, 5, 15)};
};

using F = editor_field;

TEST_F(Editor, UntouchedNewEventIsTomorrowAtMidnight) {
  EXPECT_EQ(ed_.summary_line(), "Event is scheduled on Thu 5/16/2024, at 12:00 AM");
  EXPECT_EQ(ed_.edit_ev_data.date, rt::encode_date(2024, 5, 16));
  EXPECT_EQ(ed_.edit_ev_data.time, 0);
  EXPECT_EQ(ed_.edit_ev_data.until_date, engine::no_date);
  EXPECT_TRUE(ed_.edit_ev_data.confirm);  // a message event
  EXPECT_EQ(ed_.validate(), 0);
  sched_ev_editor file_ed(rt::encode_date(2024, 5, 15));
  file_ed.init_new_event(engine::event_kind::file, settings_);
  EXPECT_FALSE(file_ed.edit_ev_data.confirm);
}

TEST_F(Editor, SummaryFollowsEveryField) {
  struct row {
    std::initializer_list<std::pair<editor_field, const char*>> typed;
    const char* line;
    int code;
  };
  const std::string head = "Event is scheduled ";
  for (const row& r : {
           row{{{F::date, "5/20/2024"},
                {F::time, "9:30 am"},
                {F::recurr, "2 weeks"},
                {F::warning, "1 day"}},
               "on Mon 5/20/2024, at 9:30 AM, every 2 wks, warn 1 day before",
               0},
           row{{{F::date, "friday"},
                {F::time, "noon"},
                {F::recurr, "daily"},
                {F::until, "6/30/2024"},
                {F::warning, "2 hours"},
                {F::rewarn, "30 minutes"},
                {F::reserved, "1 hour"}},
               "on Fri 5/17/2024, at 12:00 PM, every 1 day, last day Sun 6/30/2024, "
               "warn 2 hrs before, re-warn every 30 mins, 1 hr reserved",
               0},
           row{{{F::date, "5/20/2024"}, {F::date, ""}}, "???, at 12:00 AM", 1},
           row{{{F::date, "blue"}}, "???, at 12:00 AM", 1},
           row{{{F::time, "9"}, {F::time, ""}}, "on Thu 5/16/2024, ???", 2},
           row{{{F::time, "25:99"}}, "on Thu 5/16/2024, ???", 2},
           row{{{F::recurr, "often"}}, "on Thu 5/16/2024, at 12:00 AM, ???", 3},
           row{{{F::recurr, "none"}}, "on Thu 5/16/2024, at 12:00 AM", 0},
           row{{{F::recurr, "daily"}, {F::until, "soon"}},
               "on Thu 5/16/2024, at 12:00 AM, every 1 day, ???",
               4},
           row{{{F::recurr, "daily"}, {F::until, "none"}},
               "on Thu 5/16/2024, at 12:00 AM, every 1 day",
               0},
           row{{{F::warning, "a while"}}, "on Thu 5/16/2024, at 12:00 AM, ???", 5},
           row{{{F::reserved, "2 weeks"}}, "on Thu 5/16/2024, at 12:00 AM, 2 wks reserved", 0},
           row{{{F::date, "2nd tuesday"}}, "on Tue 6/11/2024, at 12:00 AM", 0},
       }) {
    ed_.init_new_event(engine::event_kind::message, settings_);
    type(r.typed);
    EXPECT_EQ(ed_.summary_line(), head + r.line);
    EXPECT_EQ(ed_.validate(), r.code) << r.line;
  }
  // A refused date leaves tomorrow in the record, a refused time midnight.
  ed_.init_new_event(engine::event_kind::message, settings_);
  type({{F::date, "5/20/2024"}, {F::time, "9 am"}, {F::date, "blue"}, {F::time, "late"}});
  EXPECT_EQ(ed_.edit_ev_data.date, rt::encode_date(2024, 5, 16));
  EXPECT_EQ(ed_.edit_ev_data.time, 0);
}

TEST_F(Editor, DependentFieldsTakeInputOnlyWithTheirPeriod) {
  EXPECT_FALSE(ed_.until_enabled());
  EXPECT_FALSE(ed_.rewarn_enabled());
  type({{F::recurr, "weekly"}, {F::warning, "1 day"}});
  EXPECT_TRUE(ed_.until_enabled());
  EXPECT_TRUE(ed_.rewarn_enabled());
  type({{F::recurr, ""}, {F::warning, "soon"}});
  EXPECT_FALSE(ed_.until_enabled());
  EXPECT_FALSE(ed_.rewarn_enabled());
}

TEST_F(Editor, WeekendAndWeekdayRecurrences) {
  struct row {
    std::initializer_list<const char*> texts;
    const char* added;
    std::int32_t count;
    std::uint8_t unit;
  };
  for (const row& r : {
           row{{"weekend"}, " Mon Tue Wed Thu Fri", 1, engine::unit_day},
           row{{"weekday"}, " Sat Sun", 1, engine::unit_day},
           row{{"weekend days"}, " Sat Sun", 1, engine::unit_day},
           row{{"every weekday"}, " Sat Sun", 1, engine::unit_day},
           row{{"Weekend"}, "", 1, engine::unit_week},  // matched case-sensitively
           row{{"weekend", "2 weeks"}, "", 2, engine::unit_week},
       }) {
    ed_.init_new_event(engine::event_kind::message, settings_);
    for (const char* t : r.texts) ed_.recurr_changed(t);
    EXPECT_EQ(ed_.added_exceptions, r.added) << *r.texts.begin();
    EXPECT_EQ(ed_.edit_ev_data.recurr_count, r.count) << *r.texts.begin();
    EXPECT_EQ(ed_.edit_ev_data.recurr_unit, r.unit) << *r.texts.begin();
  }
  // OK adds the words to the exceptions; a refused OK leaves them there and the next OK
  // adds them again.
  ed_.init_new_event(engine::event_kind::message, settings_);
  type({{F::recurr, "weekend"}, {F::time, "???"}});
  auto r = ed_.confirm("Gym", "", settings_);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.exceptions_memo, "MON TUE WED THU FRI");
  ed_.time_changed("7 am");
  r = ed_.confirm("Gym", r.exceptions_memo, settings_);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(ed_.edit_ev_data.exceptions, "MON TUE WED THU FRI MON TUE WED THU FRI");
  EXPECT_EQ(ed_.summary_line(), "Event is scheduled on Thu 5/16/2024, at 7:00 AM, every 1 day");
}

TEST_F(Editor, ATimeGoneByTodayMovesTodaysDateToTomorrow) {
  const double today = rt::encode_date(2024, 5, 15), tomorrow = today + 1;
  struct row {
    std::initializer_list<std::pair<editor_field, const char*>> typed;
    double date;
    const char* line;
  };
  for (const row& r : {
           row{{{F::date, "today"}, {F::time, "2"}}, tomorrow, "on Thu 5/16/2024, at 2:00 AM"},
           row{{{F::time, "2"}, {F::date, "today"}}, tomorrow, "on Thu 5/16/2024, at 2:00 AM"},
           row{{{F::date, "today"}, {F::time, "2"}, {F::time, "11 pm"}},
               today,
               "on Wed 5/15/2024, at 11:00 PM"},
           row{{{F::date, "today"}, {F::time, "2"}, {F::date, "5/20/2024"}},
               rt::encode_date(2024, 5, 20),
               "on Mon 5/20/2024, at 2:00 AM"},
           row{{{F::date, "today"}, {F::time, "4"}}, today, "on Wed 5/15/2024, at 4:00 PM"},
           row{{{F::time, "2"}}, tomorrow, "on Thu 5/16/2024, at 2:00 AM"},
       }) {
    ed_.init_new_event(engine::event_kind::message, settings_);
    type(r.typed);
    EXPECT_EQ(ed_.edit_ev_data.date, r.date) << r.line;
    EXPECT_EQ(ed_.summary_line(), std::string("Event is scheduled ") + r.line);
  }
}

TEST(AdvanceOneDay, RollsOverMonthsAndYears) {
  using reminder::day_month_year;
  struct row {
    day_month_year from, to;
  };
  for (const row& r : {
           row{{15, 5, 2024}, {16, 5, 2024}},
           row{{31, 5, 2024}, {1, 6, 2024}},
           row{{28, 2, 2023}, {1, 3, 2023}},
           row{{28, 2, 2024}, {29, 2, 2024}},
           row{{31, 12, 2024}, {1, 1, 2025}},
           row{{0, 5, 2024}, {0, 5, 2024}},
           row{{32, 5, 2024}, {32, 5, 2024}},
       }) {
    EXPECT_EQ(reminder::advance_one_day(r.from), r.to) << r.from.day << '/' << r.from.month;
  }
}

t_event_data stored_event() {
  t_event_data d;
  d.text = "Team meeting";
  d.item_height = 57;
  d.confirm = true;
  d.date = rt::encode_date(2024, 6, 3);
  d.time = rt::encode_time(9, 0);
  d.recurr_count = 2;
  d.recurr_unit = engine::unit_week;
  d.warn_count = 1;
  d.warn_unit = engine::unit_day;
  d.reserved_count = 90;
  d.reserved_unit = engine::unit_minute;
  d.trigger_datetime = d.date + d.time - 1;
  d.sound_type = 2;
  d.sound_path = "C:\\SND\\bell.wav";
  d.sound_count = 3;
  d.sound_spacing = 800;
  d.exceptions = "SAT SUN";
  return d;
}

TEST_F(Editor, LoadingAnEventFillsTheFieldsAndReadsThemBack) {
  const t_event_data d = stored_event();
  const reminder::editor_texts t = ed_.load_event_for_edit(d);
  EXPECT_EQ(t.text, "Team meeting");
  EXPECT_EQ(t.date, "6/3/2024");
  EXPECT_EQ(t.time, "9:00 AM");
  EXPECT_EQ(t.recurr, "2 wks");
  EXPECT_EQ(t.until, "");
  EXPECT_EQ(t.warning, "1 day");
  EXPECT_EQ(t.rewarn, "");
  EXPECT_EQ(t.reserved, "90 mins");
  EXPECT_EQ(t.exceptions, "SAT SUN");
  EXPECT_EQ(t.sound_path, "C:\\SND\\bell.wav");
  EXPECT_EQ(t.sound_count, "3");
  EXPECT_EQ(t.sound_spacing, "800");
  EXPECT_EQ(ed_.summary_line(),
            "Event is scheduled on Mon 6/3/2024, at 9:00 AM, every 2 wks, warn 1 day before, "
            "90 mins reserved");
  t_event_data expected = d;
  expected.item_height = 200;
  EXPECT_EQ(ed_.edit_ev_data, expected);
  EXPECT_EQ(ed_.sound.path_text, "bell.wav");
  EXPECT_EQ(ed_.confirm("Team meeting", t.exceptions, settings_).code, 0);

  t_event_data until = d;
  until.until_date = rt::encode_date(2024, 12, 31);
  EXPECT_EQ(ed_.load_event_for_edit(until).until, "12/31/2024");
  EXPECT_EQ(ed_.summary_line(),
            "Event is scheduled on Mon 6/3/2024, at 9:00 AM, every 2 wks, last day Tue "
            "12/31/2024, warn 1 day before, 90 mins reserved");
  t_event_data daily = d;
  daily.recurr_count = 1;
  daily.recurr_unit = engine::unit_day;
  daily.warn_count = 0;
  daily.reserved_count = 0;
  EXPECT_EQ(ed_.load_event_for_edit(daily).recurr, "1 day");
}

TEST_F(Editor, EditingKeepsAMonthlyRuleWhileTheDateStays) {
  t_event_data d = stored_event();
  d.recurr_count = 1;
  d.recurr_unit = engine::unit_month;
  d.month_weekday = 2;  // the first Monday
  d.month_nth = 1;
  const reminder::editor_texts t = ed_.load_event_for_edit(d);
  EXPECT_EQ(ed_.edit_ev_data.month_weekday, 2);
  ed_.text_left("Board meeting");
  ed_.time_changed("10 am");
  EXPECT_EQ(ed_.confirm("Board meeting", t.exceptions, settings_).code, 0);
  EXPECT_EQ(ed_.edit_ev_data.month_weekday, 2);
  EXPECT_EQ(ed_.edit_ev_data.month_nth, 1);
  ed_.date_changed("6/4/2024");
  EXPECT_EQ(ed_.edit_ev_data.month_weekday, 0);
  ed_.date_changed(t.date);  // the loaded text typed back
  EXPECT_EQ(ed_.edit_ev_data.month_weekday, 2);
  ed_.date_changed("last friday");
  EXPECT_EQ(ed_.edit_ev_data.month_weekday, 6);
  EXPECT_EQ(ed_.edit_ev_data.month_nth, 6);
}

TEST_F(Editor, ADamagedUnitIsRefusedNeverConverted) {
  t_event_data d = stored_event();
  d.recurr_count = 0;
  d.recurr_unit = 9;
  d.warn_count = 0;
  EXPECT_EQ(ed_.load_event_for_edit(d).recurr, "");
  EXPECT_EQ(ed_.confirm(d.text, d.exceptions, settings_).code, 0);
  d.reserved_count = 2;
  d.reserved_unit = 9;
  const reminder::editor_texts t = ed_.load_event_for_edit(d);
  EXPECT_EQ(t.reserved, "2 ???");
  EXPECT_EQ(ed_.summary.reserved, "???");
  EXPECT_EQ(ed_.confirm(d.text, d.exceptions, settings_).code, 7);
  ed_.reserved_changed("2 hours");
  EXPECT_EQ(ed_.confirm(d.text, d.exceptions, settings_).code, 0);
}

TEST_F(Editor, TheTextSetsTheStartupFolderOfItsProgram) {
  const auto exists = [](const std::string& p) {
    return p == "C:\\APPS\\TOOL.EXE" || p == "C:\\Program Files\\App\\app.exe";
  };
  constexpr engine::event_kind file = engine::event_kind::file;
  constexpr engine::event_kind message = engine::event_kind::message;
  struct row {
    const char* text;
    engine::event_kind kind;
    bool warn;
    bool changed;
    const char* folder;
  };
  for (const row& r : {
           row{"C:\\APPS\\TOOL.EXE /log:D:\\LOGS\\x", file, false, true, "C:\\APPS\\"},
           row{"C:\\Program Files\\App\\app.exe notes.txt", file, false, true,
               "C:\\Program Files\\App\\"},
           row{"C:\\NEW\\SETUP.EXE /q", file, false, true, "C:\\NEW\\"},
           row{"C:TOOL.EXE", file, false, true, "C:"},
           row{"C:", file, false, true, "C:"},
           row{"C", file, false, false, ""},
           row{"notepad", file, true, false, ""},
           row{"::", file, false, false, ""},
           row{"Call home", message, false, false, ""},
           row{"D:\\NOTES.TXT", message, false, true, "D:\\"},
       }) {
    ed_.init_new_event(r.kind, settings_);
    const reminder::text_change c = ed_.text_changed(r.text, r.kind, exists);
    EXPECT_EQ(c.warn_full_path, r.warn) << r.text;
    EXPECT_EQ(c.startup_dir_changed, r.changed) << r.text;
    EXPECT_EQ(ed_.edit_ev_data.startup_dir, r.folder) << r.text;
  }
}

TEST_F(Editor, OkReadsTheMemosAndStoresTheDefaultSound) {
  ed_.sound.count_changed(ed_.edit_ev_data, "3");
  ed_.sound.spacing_changed(ed_.edit_ev_data, "1000");
  auto r = ed_.confirm("", "mon-fri  0800-1000", settings_);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.exceptions_memo, "MON-FRI 0800-1000");
  EXPECT_EQ(ed_.edit_ev_data.exceptions, "MON-FRI 0800-1000");
  EXPECT_EQ(ed_.edit_ev_data.text, "No text entered");
  EXPECT_EQ(settings_.default_sound_count, 3);
  EXPECT_EQ(settings_.default_sound_spacing, 1000);
  // The next new event starts with that sound; a refused OK stores none.
  const reminder::editor_texts t = ed_.init_new_event(engine::event_kind::message, settings_);
  EXPECT_EQ(t.sound_count, "3");
  EXPECT_EQ(ed_.edit_ev_data.sound_type, 1);
  ed_.sound.count_changed(ed_.edit_ev_data, "50");
  r = ed_.confirm("Call", "", settings_);
  EXPECT_EQ(r.code, 9);
  EXPECT_EQ(settings_.default_sound_count, 3);
  EXPECT_EQ(ed_.confirm("Call", "1275 31apr", settings_).code, 9);
  ed_.sound.count_changed(ed_.edit_ev_data, "5");
  EXPECT_EQ(ed_.confirm("Call", "1275 31apr", settings_).code, 32);
}

}  // namespace

TEST_F(Editor, TimesOnBothClocks) {
  struct row {
    bool clock24;
    const char* text;
    bool readable;
    int hour, minute;
  };
  for (const row& r : {
           row{false, "9:30 pm", true, 21, 30},
           row{false, "17:30", false, 0, 0},  // no such time on the 12-hour clock
           row{true, "17:30", true, 17, 30},
           row{true, "2145", true, 21, 45},
           row{true, "", false, 0, 0},
       }) {
    engine::uses_24_hour_clock = r.clock24;
    const reminder::time_reading t = reminder::parse_time_edit(r.text);
    EXPECT_EQ(t.readable, r.readable) << r.text;
    EXPECT_EQ(t.time, rt::encode_time(r.hour, r.minute)) << r.text;
  }
}

TEST_F(Editor, AChosenStartupFolderEndsInOneBackslash) {
  const struct {
    const char* chosen;
    const char* stored;
  } cases[] = {
      {"C:\\Apps", "C:\\Apps\\"}, {"C:\\", "C:\\"}, {"\\\\server\\share", "\\\\server\\share\\"}};
  for (const auto& c : cases) {
    ed_.startup_dir_chosen(c.chosen);
    EXPECT_EQ(ed_.edit_ev_data.startup_dir, c.stored) << c.chosen;
  }
}
