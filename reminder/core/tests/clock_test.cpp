#include "reminder/core/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/portable/datetime.h"

namespace {

double at(int h, int m, int s, int ms = 0) {
  return rt::encode_date(2024, 3, 5) + rt::encode_time(h, m, s, ms);
}

TEST(ClockArithmetic, CurrentMinuteDropsSecondsAndAddsOneMillisecond) {
  EXPECT_DOUBLE_EQ(reminder::current_minute(at(10, 15, 20, 400)),
                   at(10, 15, 0) + 1 / rt::ms_per_day);
  EXPECT_DOUBLE_EQ(reminder::current_minute(at(0, 0, 0)), at(0, 0, 0) + 1 / rt::ms_per_day);
  // A hair before midnight rounds into the next day, date and time alike.
  const double next_day = rt::encode_date(2024, 3, 6);
  EXPECT_DOUBLE_EQ(reminder::current_minute(next_day - 0.0001 / rt::ms_per_day),
                   next_day + 1 / rt::ms_per_day);
}

TEST(ClockArithmetic, NextIntervalLandsHalfASecondAfterTheMinute) {
  struct row {
    int second;
    bool first;
    int interval;
  };
  for (const row r : {row{20, false, 40500}, row{0, false, 60500}, row{59, false, 1500},
                      row{0, true, 59500}, row{20, true, 39500}}) {
    EXPECT_EQ(reminder::next_tick_interval(at(10, 15, r.second, 999), r.first), r.interval)
        << r.second << (r.first ? " first" : "");
  }
}

TEST(ClockArithmetic, LabelHasAnEmptyLineThenDateThenTime) {
  EXPECT_EQ(reminder::clock_label_text(at(10, 15, 0)), "\r\nTue 3/5/2024\r\n10:15 AM");
}

TEST(ClockArithmetic, IdleHideAfterThreeMinutesButNotUnderADialog) {
  using reminder::idle_hide_due;
  EXPECT_FALSE(idle_hide_due(true, false, 1000 + 180000, 1000));
  EXPECT_TRUE(idle_hide_due(true, false, 1000 + 180001, 1000));
  EXPECT_FALSE(idle_hide_due(false, false, 1000 + 900000, 1000));
  EXPECT_FALSE(idle_hide_due(true, true, 1000 + 900000, 1000));
  // Across the tick count's wrap.
  EXPECT_TRUE(idle_hide_due(true, false, 200000, 0xFFFFFF00u));
  EXPECT_FALSE(idle_hide_due(true, false, 100, 0xFFFFFF00u));
}

// Records what the tick does, in order.
struct fake_main : reminder::clock_host {
  double time = at(10, 15, 20);
  double curr = 0;
  bool list_open = false;
  bool modal = false;
  std::uint32_t tick = 500000, last_activity = 500000;
  std::vector<std::string> log;

  double now() override { return time; }
  std::uint32_t tick_count() override { return tick; }
  void set_curr_date_time(double m) override { curr = m; }
  void show_time(const std::string&) override { log.push_back("label"); }
  void update_tray_hint() override { log.push_back("hint"); }
  void check_due_events() override {
    log.push_back("scan");
    time += 30.0 / 86400;  // the scan took half a minute
  }
  void hide_event_list() override { log.push_back("hide"); }
  void close_program() override { log.push_back("close"); }
  void set_interval(int ms) override { log.push_back("interval " + std::to_string(ms)); }
  bool list_window_open() override { return list_open; }
  bool modal_dialog_open() override { return modal; }
  std::uint32_t last_activity_tick() override { return last_activity; }
};

TEST(ClockTick, FirstTickHidesScansAndGoesOverToMinuteTicks) {
  fake_main m;
  int tag = reminder::tag_first_tick;
  reminder::clock_tick(tag, m);
  EXPECT_EQ(tag, reminder::tag_minute_tick);
  EXPECT_DOUBLE_EQ(m.curr, at(10, 15, 0) + 1 / rt::ms_per_day);
  // Seconds are read after the scan: 10:15:50.
  EXPECT_EQ(m.log, (std::vector<std::string>{"label", "hint", "hide", "scan", "interval 9500"}));
}

// A dialog opened from the list before the first tick stays on the screen: the hide and
// the scan come once it has closed.
TEST(ClockTick, FirstTickWaitsForAnOpenDialog) {
  fake_main m;
  m.modal = true;
  int tag = reminder::tag_first_tick;
  for (int i = 0; i < 2; ++i) {
    m.log.clear();
    reminder::clock_tick(tag, m);
    EXPECT_EQ(m.log, (std::vector<std::string>{"label", "hint", "interval 100"}));
    EXPECT_EQ(tag, reminder::tag_first_tick);
  }
  m.log.clear();
  m.modal = false;
  reminder::clock_tick(tag, m);
  EXPECT_EQ(m.log, (std::vector<std::string>{"label", "hint", "hide", "scan", "interval 9500"}));
  EXPECT_EQ(tag, reminder::tag_minute_tick);
}

TEST(ClockTick, MinuteTickScansAndHidesOnlyAnIdleListWindow) {
  fake_main m;
  m.list_open = true;
  int tag = reminder::tag_minute_tick;
  reminder::clock_tick(tag, m);
  EXPECT_EQ(m.log, (std::vector<std::string>{"label", "hint", "scan", "interval 10500"}));

  m.log.clear();
  m.tick += 180001;
  m.modal = true;  // the editor opened from the list is up
  reminder::clock_tick(tag, m);
  EXPECT_EQ(m.log.back().rfind("interval", 0), 0u);

  m.log.clear();
  m.modal = false;
  reminder::clock_tick(tag, m);
  EXPECT_EQ(m.log.back(), "hide");
  EXPECT_EQ(tag, reminder::tag_minute_tick);
}

TEST(ClockTick, CloseTagClosesWithoutScanning) {
  fake_main m;
  int tag = reminder::tag_close;
  reminder::clock_tick(tag, m);
  EXPECT_EQ(m.log, (std::vector<std::string>{"label", "hint", "close"}));
}

}  // namespace
