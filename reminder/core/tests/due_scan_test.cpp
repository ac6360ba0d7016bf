#include "reminder/core/due_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/period.h"
#include "engine/tests/event_builder.h"
#include "platform/portable/datetime.h"
#include "reminder/core/announcement.h"

using engine::t_event;
using engine::t_event_data;
using reminder::event_store;

namespace {

double day(int d, int h = 0, int m = 0) {
  return rt::encode_date(2024, 3, d) + rt::encode_time(h, m);
}

using engine::testing::event_at;

std::vector<std::string> texts(const event_store& s) {
  std::vector<std::string> out;
  for (int i = 0; i < s.count(); ++i) out.push_back(s.at(i).data.text);
  return out;
}

// The announcement as the dialog's OK leaves it: the event advanced and the store re-sorted.
struct acknowledging {
  event_store& store;
  double now;
  std::vector<std::string> announced;
  reminder::program_state state;
  void operator()(int i) {
    EXPECT_TRUE(state.announcement_active);
    announced.push_back(store.at(i).data.text);
    reminder::advance_event(store, i, now, nullptr);
  }
};

TEST(DueScan, TheDueRuleHoldsAtTheTolerance) {
  const double now = day(5, 10, 0) + 1 / rt::ms_per_day;
  struct row {
    double seconds_after_now;
    bool announced;
  };
  for (const row r : {row{29, true}, row{30.5, false}, row{-3600, true}}) {
    event_store s;
    s.add(t_event::create(event_at("x", now + r.seconds_after_now / 86400), true));
    acknowledging a{s, now, {}, {}};
    reminder::check_due_events(s, now, 7, a.state, std::ref(a));
    EXPECT_EQ(a.announced.size(), r.announced ? 1u : 0u) << r.seconds_after_now;
  }
}

TEST(DueScan, TwoSingleEventsDueInOneMinuteAreBothAnnounced) {
  const double now = day(5, 10, 0);
  event_store s;
  s.add(t_event::create(event_at("first", now), true));
  s.add(t_event::create(event_at("second", now), true));
  s.add(t_event::create(event_at("later", now + 1), true));
  acknowledging a{s, now, {}, {}};
  reminder::check_due_events(s, now, 7, a.state, std::ref(a));
  EXPECT_EQ(a.announced, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(a.state.announcement_active);
}

TEST(DueScan, AnEventFallingDueDuringAnAnnouncementIsAnnouncedInTheSameScan) {
  double now = day(5, 10, 0);
  event_store s;
  s.add(t_event::create(event_at("first", now), true));
  s.add(t_event::create(event_at("three minutes on", now + 3 * engine::one_minute), true));
  std::vector<std::string> announced;
  reminder::program_state state;
  reminder::check_due_events(s, now, 7, state, [&](int i) {
    announced.push_back(s.at(i).data.text);
    now += 5 * engine::one_minute;  // the clock ticked on while the dialog was open
    reminder::advance_event(s, i, now, nullptr);
  });
  EXPECT_EQ(announced, (std::vector<std::string>{"first", "three minutes on"}));
}

TEST(DueScan, AnEventThatSlidBelowTheIndexWaitsForTheNextScan) {
  const double now = day(5, 10, 0);
  event_store s;
  t_event_data daily = event_at("daily", now);
  daily.recurr_count = 1;
  daily.recurr_unit = engine::unit_day;
  s.add(t_event::create(daily, true));
  s.add(t_event::create(event_at("single", now), true));
  ASSERT_EQ(texts(s), (std::vector<std::string>{"daily", "single"}));

  acknowledging a{s, now, {}, {}};
  reminder::check_due_events(s, now, 7, a.state, std::ref(a));
  // The daily event moved to tomorrow, behind the single one, which slid to index 0.
  EXPECT_EQ(a.announced, (std::vector<std::string>{"daily"}));
  reminder::check_due_events(s, now + engine::one_minute, 7, a.state, std::ref(a));
  EXPECT_EQ(a.announced, (std::vector<std::string>{"daily", "single"}));
}

TEST(DueScan, NothingIsAnnouncedWhileAGuardIsSet) {
  const double now = day(5, 10, 0);
  event_store s;
  s.add(t_event::create(event_at("x", now), true));
  acknowledging a{s, now, {}, {}};
  for (bool reminder::program_state::*guard :
       {&reminder::program_state::list_window_open, &reminder::program_state::editor_open,
        &reminder::program_state::announcement_active}) {
    a.state.*guard = true;
    reminder::check_due_events(s, now, 7, a.state, std::ref(a));
    a.state.*guard = false;
  }
  EXPECT_TRUE(a.announced.empty());
  // Still due once the windows have closed.
  reminder::check_due_events(s, now + 5 * engine::one_minute, 7, a.state, std::ref(a));
  EXPECT_EQ(a.announced.size(), 1u);
}

TEST(DueScan, ExpiredEventsAreDeletedByTheirAgeInWholeDays) {
  struct row {
    int expiry_days;
    int scan_day;
    bool deleted;
  };
  // A single event of 1 March 15:00, already announced.
  for (const row r :
       {row{7, 8, true}, row{7, 7, false}, row{0, 1, true}, row{0, 2, true}, row{-1, 28, false}}) {
    event_store s;
    t_event_data d = event_at("old", day(1, 15));
    d.trigger_datetime = engine::no_date;
    s.add(t_event::create(d, false));
    s.add(t_event::create(event_at("future", day(29)), true));
    acknowledging a{s, 0, {}, {}};
    reminder::check_due_events(s, day(r.scan_day, 0, 1), r.expiry_days, a.state, std::ref(a));
    const std::vector<std::string> left =
        r.deleted ? std::vector<std::string>{"future"} : std::vector<std::string>{"old", "future"};
    EXPECT_EQ(texts(s), left) << r.expiry_days << " " << r.scan_day;
  }
}

TEST(DueScan, ConsecutiveExpiredEventsAreAllDeleted) {
  event_store s;
  for (int d = 1; d <= 3; ++d) {
    t_event_data e = event_at("old", day(d));
    e.trigger_datetime = engine::no_date;
    s.add(t_event::create(e, false));
  }
  t_event_data later = event_at("later", day(20));
  later.trigger_datetime = engine::no_date;  // expired, but dated after today
  s.add(t_event::create(later, false));
  acknowledging a{s, 0, {}, {}};
  reminder::check_due_events(s, day(10), 0, a.state, std::ref(a));
  EXPECT_EQ(texts(s), (std::vector<std::string>{"later"}));
}

TEST(DueScan, ExpiredEventsAroundAnAnnouncementAreGoneBeforeItAndAfterTheScan) {
  event_store s;
  const auto old = [&](const std::string& text, double when) {
    t_event_data e = event_at(text, when);
    e.trigger_datetime = engine::no_date;
    s.add(t_event::create(e, false));
  };
  old("old 1", day(1));
  old("old 2", day(2));
  s.add(t_event::create(event_at("due", day(10, 9)), true));
  old("done today", day(10, 10));
  s.add(t_event::create(event_at("next week", day(17)), true));
  std::vector<std::string> seen;
  reminder::program_state state;
  reminder::check_due_events(s, day(10, 9, 0), 0, state, [&](int i) {
    seen = texts(s);
    seen.push_back("announced " + s.at(i).data.text);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"due", "done today", "next week", "announced due"}));
  EXPECT_EQ(texts(s), (std::vector<std::string>{"due", "next week"}));
}

}  // namespace
