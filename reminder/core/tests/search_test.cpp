#include "reminder/core/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ini_data.h"
#include "platform/portable/datetime.h"

using engine::t_event;
using engine::t_event_data;

namespace {

class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ini_data.sort_by_text = false;
    engine::init_event_unit();
    // In date order: the store sorts by date.
    add(1, "Dentist");
    add(2, "Call Mum", 1);
    add(3, "call the bank");
    add(4, "Caf\xE9 with Ann");
  }

  void add(int day, const std::string& text, int every_weeks = 0) {
    t_event_data d;
    d.text = text;
    d.date = rt::encode_date(2030, 3, day);
    d.time = rt::encode_time(10, 0);
    d.recurr_count = every_weeks;
    d.recurr_unit = 3;
    store.add(t_event::create(d, true));
  }

  // The event text the outcome selects, "-" when it clears the selection.
  std::string selected(const reminder::search_outcome& o) const {
    return o.selected < 0 ? "-" : store.at(o.selected).data.text;
  }

  reminder::event_store store;
  reminder::event_search search;
};

}  // namespace

TEST_F(Search, TypingSearchesFromTheTopFoldingOnlyAToZ) {
  struct row {
    const char* typed;
    const char* selects;
  };
  for (const row r : {
           row{"call", "Call Mum"},
           row{"CALL THE", "call the bank"},
           row{"every", "Call Mum"},  // the schedule description is searched too
           row{"caf\xE9", "Caf\xE9 with Ann"},
           row{"CAF\xC9", "-"},  // accented letters keep their case
           row{"dentistry", "-"},
       }) {
    search.search_next = 3;  // typing always starts again at the first event
    const auto o = search.text_changed(store, r.typed);
    EXPECT_TRUE(o.searched) << r.typed;
    EXPECT_EQ(selected(o), r.selects) << r.typed;
    EXPECT_EQ(o.next_enabled, std::string(r.selects) != "-") << r.typed;
  }
}

TEST_F(Search, EmptyTextDisablesNextWithoutSearching) {
  search.text_changed(store, "call");
  const auto o = search.text_changed(store, "");
  EXPECT_FALSE(o.searched);
  EXPECT_FALSE(o.next_enabled);
  EXPECT_EQ(search.search_next, 2);  // kept for the next search
}

TEST_F(Search, NextFindsTheFollowingMatchesAndDoesNotWrap) {
  EXPECT_EQ(selected(search.text_changed(store, "call")), "Call Mum");
  std::vector<std::string> seen;
  std::vector<bool> next_enabled;
  for (int i = 0; i < 3; ++i) {
    const auto o = search.next(store, "call");
    ASSERT_TRUE(o.has_value());
    seen.push_back(selected(*o));
    next_enabled.push_back(o->next_enabled);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"call the bank", "-", "-"}));
  EXPECT_EQ(next_enabled, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(search.search_next, 4);
}

TEST_F(Search, NextDoesNothingWhileAPassRuns) {
  search.searching = true;
  EXPECT_FALSE(search.next(store, "call").has_value());
  EXPECT_FALSE(search.text_changed(store, "call").searched);
}
