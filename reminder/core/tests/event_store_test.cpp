#include "reminder/core/event_store.h"

#include <gtest/gtest.h>

#include "engine/ini_data.h"
#include "engine/tests/event_builder.h"
#include "platform/portable/datetime.h"
#include "platform/portable/errors.h"

using engine::t_event;
using engine::t_event_data;
using reminder::event_store;

namespace {

std::unique_ptr<t_event> event_at(int day, int hour, const std::string& text = "x") {
  return t_event::create(
      engine::testing::event_at(text, rt::encode_date(2024, 3, day), rt::encode_time(hour, 0)),
      true);
}

struct recorder : event_store::listener {
  std::vector<std::string> log;
  void inserted(int i) override { note('+', i); }
  void removed(int i) override { note('-', i); }
  void removed_all(const std::vector<int>& indexes) override {
    std::string s = "-";
    for (int i : indexes) s += std::to_string(i) + ",";
    log.push_back(s);
  }
  void moved(int from, int to) override {
    log.push_back(std::to_string(from) + ">" + std::to_string(to));
  }
  void reset() override { log.push_back("reset"); }
  void note(char change, int i) {
    std::string s(1, change);
    s += std::to_string(i);
    log.push_back(s);
  }
};

std::vector<std::string> texts(const event_store& s) {
  std::vector<std::string> out;
  for (int i = 0; i < s.count(); ++i) out.push_back(s.at(i).data.text);
  return out;
}

}  // namespace

TEST(EventStore, KeepsEventsInKeyOrderAndTellsTheView) {
  event_store s;
  recorder r;
  s.set_listener(&r);
  EXPECT_EQ(s.add(event_at(5, 10, "b")), 0);
  EXPECT_EQ(s.add(event_at(4, 10, "a")), 0);
  EXPECT_EQ(s.add(event_at(6, 9, "d")), 2);
  EXPECT_EQ(s.add(event_at(5, 10, "c")), 2);  // after the equal key
  EXPECT_EQ(texts(s), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(s.key(0), "202403041000");

  s.at(0).data.date = rt::encode_date(2024, 3, 7);
  EXPECT_EQ(s.resort(0), 3);
  EXPECT_EQ(texts(s), (std::vector<std::string>{"b", "c", "d", "a"}));
  EXPECT_EQ(s.take(1)->data.text, "c");
  EXPECT_EQ(r.log, (std::vector<std::string>{"+0", "+0", "+2", "+2", "0>3", "-1"}));
}

// A re-sorted event goes after the equal keys, as if taken out and added again, whichever
// way it moves.
TEST(EventStore, ResortMovesAnEventPastTheOnesBetween) {
  event_store s;
  for (const auto& [day, text] : {std::pair{2, "a"}, {4, "b"}, {4, "c"}, {6, "d"}, {8, "e"}})
    s.add(event_at(day, 10, text));
  recorder r;
  s.set_listener(&r);
  s.at(4).data.date = rt::encode_date(2024, 3, 4);  // e to the 4th: after b and c
  EXPECT_EQ(s.resort(4), 3);
  EXPECT_EQ(texts(s), (std::vector<std::string>{"a", "b", "c", "e", "d"}));
  s.at(0).data.date = rt::encode_date(2024, 3, 4);  // a to the 4th: after b, c and e
  EXPECT_EQ(s.resort(0), 3);
  EXPECT_EQ(texts(s), (std::vector<std::string>{"b", "c", "e", "a", "d"}));
  s.at(1).data.time = rt::encode_time(10, 30);  // c half an hour on: past e and a
  EXPECT_EQ(s.resort(1), 3);
  EXPECT_EQ(texts(s), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
  EXPECT_EQ(s.key(3), "202403041030");
  s.at(3).data.date = 1e9;  // no key: nothing moves
  EXPECT_THROW(s.resort(3), rt::convert_error);
  EXPECT_EQ(texts(s), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
  EXPECT_EQ(r.log, (std::vector<std::string>{"4>3", "0>3", "1>3"}));
}

TEST(EventStore, SortsByTextWithoutRegardToCase) {
  engine::ini_data.sort_by_text = true;
  event_store s;
  s.add(event_at(5, 10, "beta"));
  s.add(event_at(4, 10, "Gamma"));
  s.add(event_at(6, 10, "ALPHA"));
  engine::ini_data.sort_by_text = false;
  EXPECT_EQ(texts(s), (std::vector<std::string>{"ALPHA", "beta", "Gamma"}));
}

TEST(EventStore, BulkAddSortsOnceAndCopiesKeepRecords) {
  event_store s;
  recorder r;
  s.set_listener(&r);
  std::vector<std::unique_ptr<t_event>> v;
  for (int i = 0; i < 20; ++i) v.push_back(event_at(20 - i, 8, std::to_string(20 - i)));
  s.add_all(std::move(v));
  EXPECT_EQ(r.log, (std::vector<std::string>{"reset"}));
  ASSERT_EQ(s.count(), 20);
  EXPECT_EQ(s.at(0).data.text, "1");
  EXPECT_EQ(s.at(19).data.text, "20");

  s.at(3).data.put_off_datetime = 5;
  s.at(3).data.item_height = 77;
  const auto copies = s.copies();
  ASSERT_EQ(copies.size(), 20u);
  EXPECT_EQ(copies[3]->data, s.at(3).data);  // nothing recomputed
  EXPECT_NE(copies[3].get(), &s.at(3));
  // A key that cannot be formed adds none of them.
  std::vector<std::unique_ptr<t_event>> bad;
  bad.push_back(event_at(1, 8, "fine"));
  bad.push_back(event_at(2, 8, "beyond the calendar"));
  bad.back()->data.date = 1e9;
  EXPECT_THROW(s.add_all(std::move(bad)), rt::convert_error);
  EXPECT_EQ(s.count(), 20);

  s.clear();
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.index_of(copies[0].get()), -1);
}

TEST(EventStore, RemovesManyEventsInOnePass) {
  event_store s;
  for (int d = 1; d <= 6; ++d) s.add(event_at(d, 8, std::to_string(d)));
  recorder r;
  s.set_listener(&r);
  s.remove_all({0, 2, 3, 5});
  s.remove_all({});
  EXPECT_EQ(texts(s), (std::vector<std::string>{"2", "5"}));
  EXPECT_EQ(r.log, (std::vector<std::string>{"-0,2,3,5,"}));
}
