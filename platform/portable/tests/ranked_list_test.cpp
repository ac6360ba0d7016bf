#include "platform/portable/ranked_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

template <class T>
std::vector<T> contents(const rt::ranked_list<T>& list) {
  std::vector<T> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(list.at(i));
  return out;
}

// Every operation, chosen at random, against a vector doing the same.
TEST(RankedList, FollowsAVectorThroughRandomOperations) {
  std::mt19937 random(7);
  rt::ranked_list<int> list;
  std::vector<int> model;
  int next = 0;
  for (int step = 0; step < 20000; ++step) {
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    switch (random() % 9) {
      case 8:  // several appended, read back at once
        for (int i = 0; i < 5; ++i) {
          list.push_back(next);
          model.push_back(next++);
        }
        ASSERT_EQ(list.at(model.size() - 3), model[model.size() - 3]);
        ASSERT_EQ(list.partition_point([&](int x) { return x != model.back(); }), model.size() - 1);
        break;
      case 0:
      case 1:
      case 2: {
        const std::size_t pos = pick(model.size() + 1);
        list.insert(pos, next);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(pos), next);
        ++next;
        break;
      }
      case 3:
        if (!model.empty()) {
          const std::size_t pos = pick(model.size());
          ASSERT_EQ(list.take(pos), model[pos]);
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(pos));
        }
        break;
      case 4:
      case 5:
        if (!model.empty()) {
          const std::size_t from = pick(model.size()), to = pick(model.size());
          list.move(from, to);
          const int v = model[from];
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(from));
          model.insert(model.begin() + static_cast<std::ptrdiff_t>(to), v);
        }
        break;
      case 6:
        if (!model.empty()) {  // random reads between the writes
          const std::size_t pos = pick(model.size());
          ASSERT_EQ(list.at(pos), model[pos]);
          if (pos + 1 < model.size()) {
            ASSERT_EQ(list.at(pos + 1), model[pos + 1]);
          }
          if (pos > 0) {
            ASSERT_EQ(list.at(pos - 1), model[pos - 1]);
          }
        }
        break;
      case 7: {  // a few or many removed at once
        std::vector<int> positions;
        const std::size_t every = step % 3 == 0 ? 2 : 50;
        for (std::size_t i = pick(every); i < model.size(); i += every)
          positions.push_back(static_cast<int>(i));
        list.erase_positions(positions);
        for (auto it = positions.rbegin(); it != positions.rend(); ++it)
          model.erase(model.begin() + *it);
        break;
      }
    }
    ASSERT_EQ(list.size(), model.size());
    // Now and then filled afresh: the elements wait outside the tree until a change.
    if (step % 2000 == 1999) list.assign(model);
    if (step % 500 == 0) {
      ASSERT_EQ(contents(list), model) << "after step " << step;
    }
  }
  ASSERT_EQ(contents(list), model);
  // Backwards too, one step at a time.
  for (std::size_t i = model.size(); i-- > 0;) ASSERT_EQ(list.at(i), model[i]);
}

TEST(RankedList, AssignBuildsInOrderAndPartitionPointSearchesIt) {
  rt::ranked_list<int> list;
  std::vector<int> values;
  for (int i = 0; i < 1000; ++i) values.push_back(i / 3);  // runs of equal values
  list.assign(values);
  EXPECT_EQ(contents(list), values);
  for (int v : {-1, 0, 5, 332, 333, 400}) {
    const auto expected = static_cast<std::size_t>(
        std::upper_bound(values.begin(), values.end(), v) - values.begin());
    EXPECT_EQ(list.partition_point([v](int x) { return x <= v; }), expected) << v;
  }
  list.insert(list.partition_point([](int x) { return x <= 5; }), 5);
  EXPECT_EQ(list.at(18), 5);
  EXPECT_EQ(list.at(19), 6);
}

TEST(RankedList, OwnsMoveOnlyValuesAndReportsBadPositions) {
  rt::ranked_list<std::unique_ptr<std::string>> list;
  list.push_back(std::make_unique<std::string>("b"));
  list.insert(0, std::make_unique<std::string>("a"));
  list.move(0, 1);
  EXPECT_EQ(*list.at(0), "b");
  std::unique_ptr<std::string> a = list.take(1);
  EXPECT_EQ(*a, "a");
  EXPECT_THROW(list.at(1), std::out_of_range);
  EXPECT_THROW(list.take(1), std::out_of_range);
  EXPECT_THROW(list.insert(3, nullptr), std::out_of_range);
  EXPECT_THROW(list.move(0, 1), std::out_of_range);
  std::vector<std::unique_ptr<std::string>> all = list.take_all();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(list.empty());
  EXPECT_THROW(list.at(0), std::out_of_range);
}

}  // namespace
