#include "reminder/core/overlap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/period.h"
#include "engine/tests/event_builder.h"
#include "platform/portable/datetime.h"

using engine::t_event;
using engine::t_event_data;
using reminder::event_store;

namespace {

double at(int h, int m, int s = 0, int d = 5) {
  return rt::encode_date(2024, 3, d) + rt::encode_time(h, m, s);
}

t_event_data reserving(const std::string& text, double start, int count = 0,
                       std::uint8_t unit = engine::unit_hour) {
  t_event_data d = engine::testing::event_at(text, start);
  d.reserved_count = count;
  d.reserved_unit = unit;
  return d;
}

struct view_log : reminder::overlap_view {
  std::vector<int> scrolls;
  std::vector<std::string> warnings;
  void scroll_to(int i) override { scrolls.push_back(i); }
  void warn(const char* t) override { warnings.push_back(t); }
  overlap_view* view() { return this; }
};

TEST(Overlap, ReservedEnd) {
  EXPECT_DOUBLE_EQ(reminder::reserved_end(0, engine::unit_hour, at(10, 0)), at(10, 0));
  EXPECT_NEAR(reminder::reserved_end(1, engine::unit_hour, at(10, 0)), at(10, 59), 1e-9);
  EXPECT_NEAR(reminder::reserved_end(2, engine::unit_day, at(10, 0)), at(9, 59, 0, 7), 1e-9);
  // Months and years have no fixed length: one minute before the start.
  EXPECT_NEAR(reminder::reserved_end(2, engine::unit_month, at(10, 0)), at(9, 59), 1e-9);
  EXPECT_NEAR(reminder::reserved_end(1, 9, at(10, 0)), at(9, 59, 0, 12), 1e-9);  // as weeks
}

TEST(Overlap, IntervalsMeetWithinThirtySecondsOnEitherSide) {
  using reminder::intervals_overlap;
  struct row {
    double other_start, other_end;
    bool overlap;
  };
  // The first interval: 10:00 .. 10:59.
  const double s = at(10, 0), e = at(10, 59);
  for (const row r : {row{at(10, 59), at(10, 59), true}, row{at(11, 0), at(11, 0), false},
                      row{at(9, 59, 40), at(9, 59, 40), true},
                      row{at(9, 59, 20), at(9, 59, 20), false}, row{at(9, 0), at(12, 0), true},
                      row{at(9, 0), at(9, 59), false}, row{at(10, 30), at(12, 0), true}}) {
    EXPECT_EQ(intervals_overlap(s, e, r.other_start, r.other_end), r.overlap)
        << r.other_start << " " << r.other_end;
  }
  // Two instants: less than 30 seconds apart they overlap, a minute apart they do not.
  EXPECT_TRUE(intervals_overlap(at(10, 0), at(10, 0), at(10, 0, 20), at(10, 0, 20)));
  EXPECT_FALSE(intervals_overlap(at(10, 0), at(10, 0), at(10, 1), at(10, 1)));
}

TEST(Overlap, CheckFlagsOthersScrollsToTheFirstAndWarnsOnce) {
  event_store s;
  s.add(t_event::create(reserving("a", at(9, 0)), false));
  s.add(t_event::create(reserving("b", at(10, 30)), false));         // inside 10:00..10:59
  s.add(t_event::create(reserving("tested", at(10, 0), 1), false));  // index 2
  s.add(t_event::create(reserving("c", at(9, 30), 2), false));       // 9:30..11:29 encloses
  s.add(t_event::create(reserving("d", at(11, 0)), false));
  s.at(0).data.overlap = true;  // from an earlier check between other events
  view_log log;
  const int tested = 2;  // in time order: a, c, tested, b, d
  ASSERT_EQ(s.at(tested).data.text, "tested");
  EXPECT_TRUE(reminder::check_overlap(s, 1, engine::unit_hour, tested, at(10, 0), log.view()));
  std::vector<bool> flags;
  for (int i = 0; i < s.count(); ++i) flags.push_back(s.at(i).data.overlap);
  EXPECT_EQ(flags, (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(log.scrolls, (std::vector<int>{1}));
  EXPECT_EQ(log.warnings, (std::vector<std::string>{reminder::overlap_warning}));
}

TEST(Overlap, TheScrollShowsTheTestedEventWhenItLiesAbove) {
  event_store s;
  s.add(t_event::create(reserving("tested", at(10, 0), 3), false));
  s.add(t_event::create(reserving("x", at(11, 0)), false));
  view_log log;
  EXPECT_TRUE(reminder::check_overlap(s, 3, engine::unit_hour, 0, at(10, 0), log.view()));
  EXPECT_EQ(log.scrolls, (std::vector<int>{0}));
}

TEST(Overlap, APutOffEventIsComparedFromItsPutOffTime) {
  event_store s;
  t_event_data d = reserving("put off", at(8, 0));
  d.put_off_datetime = at(10, 30);
  s.add(t_event::create(d, false));
  view_log log;
  EXPECT_TRUE(reminder::check_overlap(s, 1, engine::unit_hour, -1, at(10, 0), log.view()));
  EXPECT_FALSE(reminder::check_overlap(s, 1, engine::unit_hour, -1, at(7, 30), log.view()));
}

TEST(Overlap, MonthReservationIsTheInstantBeforeItsStart) {
  event_store s;
  s.add(
      t_event::create(reserving("around", at(9, 59), 1, engine::unit_hour), false));  // 9:59..10:58
  s.add(t_event::create(reserving("at start", at(10, 0, 20)), false));
  view_log log;
  EXPECT_TRUE(reminder::check_overlap(s, 2, engine::unit_month, -1, at(10, 0), log.view()));
  EXPECT_TRUE(s.at(0).data.overlap);
  EXPECT_FALSE(s.at(1).data.overlap);
}

TEST(Overlap, MidnightAndEmptyListsTestNothing) {
  event_store s;
  view_log log;
  EXPECT_FALSE(reminder::check_overlap(s, 1, engine::unit_hour, -1, at(10, 0), log.view()));
  s.add(t_event::create(reserving("x", at(0, 0, 0, 6)), false));
  s.at(0).data.overlap = true;
  EXPECT_FALSE(reminder::check_overlap(s, 1, engine::unit_hour, -1, at(0, 0, 0, 6), log.view()));
  EXPECT_TRUE(s.at(0).data.overlap);  // left as it was
  EXPECT_FALSE(reminder::check_overlap(s, 1, engine::unit_hour, 0, at(10, 0), log.view()));
  EXPECT_TRUE(log.scrolls.empty());
  EXPECT_TRUE(log.warnings.empty());
}

}  // namespace

namespace {

// Two stores of the same events, checked through the index and by the walk, changed alike
// in every way the program changes a store; after each step both must hold the same flags
// and each check must give the same result, scroll and warning.
class twin_stores {
 public:
  explicit twin_stores(unsigned seed) : random_(seed) {}

  t_event_data random_event() {
    // Starts within two days, so that periods meet often; every unit, counts of none to a
    // few (some below none), some put off.
    t_event_data d = engine::testing::event_at(std::to_string(next_text_++),
                                               at(0, 0) + pick(0, 2 * 1440) * engine::one_minute);
    if (pick(0, 3) == 0) d.time = 0;  // midnight
    d.reserved_count = pick(0, 3) == 0 ? 0 : pick(-1, 4);
    d.reserved_unit = static_cast<std::uint8_t>(pick(0, 6));  // 6: past the year
    if (pick(0, 4) == 0) d.put_off_datetime = d.date + d.time + pick(1, 600) * engine::one_minute;
    d.overlap = pick(0, 5) == 0;
    return d;
  }

  void add(const t_event_data& d) {
    indexed_.add(t_event::create(d, false));
    walked_.add(t_event::create(d, false));
  }

  void step() {
    const int n = indexed_.count();
    switch (n == 0 ? 0 : pick(0, 7)) {
      case 0:
      case 1: add(random_event()); break;
      case 2: {  // an edit replaces an event, its flag kept
        const int i = pick(0, n - 1);
        t_event_data d = random_event();
        d.overlap = indexed_.at(i).data.overlap;
        indexed_.take(i);
        walked_.take(i);
        add(d);
        break;
      }
      case 3: {  // expiries, a few or many
        std::vector<int> gone;
        const int every = pick(1, 20);
        for (int i = 0; i < n; ++i)
          if (pick(1, every) == 1) gone.push_back(i);
        indexed_.remove_all(gone);
        walked_.remove_all(gone);
        break;
      }
      case 4: {  // an announcement moves an event on, or takes back its put-off time
        const int i = pick(0, n - 1);
        const t_event_data d = random_event();
        for (event_store* s : {&indexed_, &walked_}) {
          t_event_data& e = s->at(i).data;
          e.date = d.date;
          e.time = d.time;
          e.put_off_datetime = d.put_off_datetime;
        }
        indexed_.reserved_changed(i);
        if (indexed_.at(i).get_sort_str() != indexed_.key(i)) {
          indexed_.resort(i);
          walked_.resort(i);
        }
        break;
      }
      case 5: {  // the list window's Cancel puts its copies back
        if (pick(0, 10) != 0) break;
        indexed_.add_all([&] {
          auto copies = indexed_.copies();
          indexed_.clear();
          return copies;
        }());
        walked_.add_all([&] {
          auto copies = walked_.copies();
          walked_.clear();
          return copies;
        }());
        break;
      }
      default: check(pick(-1, n - 1)); break;
    }
    ASSERT_EQ(flags(indexed_), flags(walked_));
  }

  // As the callers do: the result becomes the tested event's flag.
  void check(int index) {
    const t_event_data d = random_event();
    const double start = index >= 0 && pick(0, 1)
                             ? reminder::reserved_start(indexed_.at(index).data)
                             : d.date + d.time;
    view_log a, b;
    const bool by_index = reminder::check_overlap(indexed_, d.reserved_count, d.reserved_unit,
                                                  index, start, a.view());
    const bool by_walk = reminder::check_overlap_by_walk(walked_, d.reserved_count, d.reserved_unit,
                                                         index, start, b.view());
    ASSERT_EQ(by_index, by_walk);
    ASSERT_EQ(a.scrolls, b.scrolls);
    ASSERT_EQ(a.warnings, b.warnings);
    if (index >= 0) {
      indexed_.at(index).data.overlap = by_index;
      walked_.at(index).data.overlap = by_walk;
    }
    found_ += by_index;
  }

  int found() const { return found_; }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  static std::string flags(const event_store& s) {
    std::string f;
    s.for_each([&](int, const t_event& ev) { f += ev.data.overlap ? '1' : '0'; });
    return f;
  }

  std::mt19937 random_;
  event_store indexed_, walked_;
  int next_text_ = 0;
  int found_ = 0;
};

}  // namespace

TEST(Overlap, TheIndexedCheckAgreesWithTheWalkOnRandomStores) {
  int found = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    twin_stores t(seed);
    for (int i = 0; i < 30; ++i) t.add(t.random_event());
    for (int step = 0; step < 300; ++step) {
      t.step();
      if (::testing::Test::HasFatalFailure()) FAIL() << "seed " << seed << ", step " << step;
    }
    found += t.found();
  }
  EXPECT_GT(found, 500);  // the stores overlapped often enough to tell
}
