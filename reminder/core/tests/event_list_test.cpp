#include "reminder/core/event_list.h"

#include <gtest/gtest.h>

#include "engine/ini_data.h"
#include "engine/tests/event_builder.h"
#include "platform/portable/datetime.h"
#include "platform/portable/errors.h"

using engine::t_event_data;
using reminder::event_list;

namespace {

constexpr int one_line = 26;

t_event_data record(int day, const std::string& text, int item_height = 50) {
  t_event_data d =
      engine::testing::event_at(text, rt::encode_date(2024, 3, day), rt::encode_time(10, 0));
  d.item_height = item_height;
  return d;
}

// The list's measure rule: full text takes next_item_height, else one fixed line.
struct measured_list : event_list {
  bool full_text = true;
  measured_list() {
    set_measure([this](int) { return full_text ? engine::next_item_height : one_line; });
  }
};

std::vector<std::string> texts(const event_list& l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.count(); ++i) out.push_back(l.at(i).data.text);
  return out;
}

std::vector<int> heights(const event_list& l) {
  std::vector<int> out;
  for (int i = 0; i < l.count(); ++i) out.push_back(l.item_height(i));
  return out;
}

class EventList : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ini_data.sort_by_text = false;
    engine::init_event_unit();
  }
};

}  // namespace

TEST_F(EventList, ItemsAddedOutsideARebuildTakeTheLastHandedHeight) {
  measured_list l;
  l.add_new_event(record(5, "b", 80));
  l.add_new_event(record(4, "a", 40));
  EXPECT_EQ(texts(l), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(heights(l), (std::vector<int>{200, 200}));  // 200 before any rebuild

  // Drawing measured the events; the rebuild hands each its own height.
  l.at(0).data.item_height = 41;
  l.at(1).data.item_height = 81;
  l.rebuild_event_list();
  EXPECT_EQ(heights(l), (std::vector<int>{41, 81}));
  EXPECT_EQ(engine::next_item_height, 81);

  // The next new event gets what was handed last, until the next rebuild.
  l.add_new_event(record(6, "c", 200));
  EXPECT_EQ(heights(l), (std::vector<int>{41, 81, 81}));

  l.full_text = false;
  l.add_new_event(record(7, "d"));
  EXPECT_EQ(l.item_height(3), one_line);
}

TEST_F(EventList, RebuildRenewsTheUndoPoint) {
  measured_list l;
  l.rebuild_event_list();  // empty: nothing
  EXPECT_TRUE(l.saved().empty());
  EXPECT_EQ(engine::next_item_height, 200);

  l.add_new_event(record(5, "a"));
  l.snapshot_event_list();
  l.add_new_event(record(6, "b"));
  l.rebuild_event_list();
  ASSERT_EQ(l.saved().size(), 2u);
  l.delete_event(0);
  l.restore_saved_list();
  EXPECT_EQ(texts(l), (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventList, RestoreBringsBackTheCopiesAsTheyWere) {
  measured_list l;
  l.add_new_event(record(5, "a", 30));
  l.add_new_event(record(6, "b", 60));
  l.at(0).data.put_off_datetime = 123.5;
  l.at(0).data.item_height = 33;
  l.snapshot_event_list();
  const t_event_data saved_a = l.at(0).data;

  l.delete_event(0);
  l.delete_event(0);
  EXPECT_TRUE(l.empty());
  l.restore_saved_list();
  ASSERT_EQ(l.count(), 2);
  EXPECT_EQ(l.at(0).data, saved_a);                   // no recomputation: put-off kept
  EXPECT_EQ(heights(l), (std::vector<int>{33, 60}));  // each its own
  EXPECT_EQ(l.saved().size(), 2u);                    // the undo point stays

  // Restoring twice gives the same list: the copies were not handed over.
  l.at(0).data.text = "changed";
  l.restore_saved_list();
  EXPECT_EQ(texts(l), (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventList, AnEditReplacesTheEventAndASortedMoveIsReported) {
  measured_list l;
  l.add_new_event(record(5, "a"));
  l.add_new_event(record(6, "b"));
  l.add_new_event(record(7, "c"));
  t_event_data edited = l.at(0).data;
  edited.text = "a edited";
  edited.date = rt::encode_date(2024, 3, 9);
  const engine::t_event* old = &l.at(0);
  EXPECT_EQ(l.replace_event(0, edited), 2);
  EXPECT_EQ(texts(l), (std::vector<std::string>{"b", "c", "a edited"}));
  EXPECT_NE(&l.at(2), old);
  EXPECT_DOUBLE_EQ(l.at(2).data.trigger_datetime, edited.date + edited.time);  // recomputed

  // An event that cannot be made changes nothing.
  t_event_data bad = l.at(0).data;
  bad.date = rt::encode_date(1, 1, 1);
  bad.warn_count = 1;
  bad.warn_unit = 5;  // a year before the year 1
  EXPECT_THROW(l.replace_event(0, bad), rt::convert_error);
  EXPECT_THROW(l.add_new_event(bad), rt::convert_error);
  EXPECT_EQ(texts(l), (std::vector<std::string>{"b", "c", "a edited"}));
  EXPECT_EQ(heights(l).size(), 3u);
}
