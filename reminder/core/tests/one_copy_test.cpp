#include "reminder/core/one_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using reminder::copy_answer;
using reminder::start_decision;

TEST(OneCopy, AFolderHasOneKeyWhateverItsSpellingAndOtherFoldersOthers) {
  const std::string key = reminder::folder_key("C:\\Program Files\\Plimora Pro");
  EXPECT_EQ(key.size(), 64u);
  for (const char* same : {"C:\\Program Files\\Plimora Pro\\", "c:\\program files\\plimora pro",
                           "C:/Program Files/Plimora Pro/", "C:\\PROGRAM FILES\\PLIMORA PRO\\\\"})
    EXPECT_EQ(reminder::folder_key(same), key) << same;
  for (const char* other : {"C:\\Program Files\\Plimora Pro2", "D:\\Program Files\\Plimora Pro",
                            "C:\\Program Files", "C:\\Program Files\\Plimora Pro\\Old"})
    EXPECT_NE(reminder::folder_key(other), key) << other;
  EXPECT_NE(reminder::copy_lock_name(key).find(key), std::string::npos);
  EXPECT_EQ(reminder::copy_lock_name(key).rfind("Global\\", 0), 0u);
  EXPECT_NE(reminder::copy_message_name(key),
            reminder::copy_message_name(reminder::folder_key("C:\\Other")));
}

// A running copy as a second start meets it: the lock is free from a given attempt on,
// and each attempt's answer (the last one repeats).
struct fake_folder : reminder::copy_host {
  int free_from = -1;  // -1: never
  std::vector<copy_answer> answers{copy_answer::none};
  int attempts = 0, asked = 0;
  std::uint32_t tick = 0xFFFFF000u;  // the tick count wraps during the wait
  bool take_lock() override { return free_from >= 0 && attempts++ >= free_from; }
  copy_answer ask_running_copy() override {
    const std::size_t i = static_cast<std::size_t>(asked++);
    return answers[i < answers.size() ? i : answers.size() - 1];
  }
  std::uint32_t tick_count() override { return tick; }
  void pause_ms(std::uint32_t ms) override { tick += ms; }
};

TEST(OneCopy, ASecondStartRunsOnlyOnceTheFolderIsFreeAndElseHandsOver) {
  using a = copy_answer;
  struct row {
    const char* what;
    int free_from;
    std::vector<copy_answer> answers;
    start_decision decision;
    int asked;
  };
  constexpr int patience = reminder::copy_patience_ms / reminder::copy_retry_ms;
  const row rows[] = {
      {"no other copy", 0, {a::none}, start_decision::run, 0},
      {"a running copy shows its list", -1, {a::list_shown}, start_decision::list_shown, 1},
      {"a copy still starting",
       -1,
       {a::none, a::none, a::list_shown},
       start_decision::list_shown,
       3},
      {"a copy writing its files", 2, {a::closing}, start_decision::run, 2},
      {"a copy ending while it is asked", 1, {a::none}, start_decision::run, 1},
      {"a closing copy that never lets go",
       -1,
       {a::closing},
       start_decision::refused,
       patience + 1},
      {"a copy that never answers", -1, {a::none}, start_decision::refused, patience + 1},
  };
  for (const row& r : rows) {
    fake_folder f;
    f.free_from = r.free_from;
    f.answers = r.answers;
    EXPECT_EQ(reminder::claim_program_folder(f), r.decision) << r.what;
    EXPECT_EQ(f.asked, r.asked) << r.what;
  }
}

}  // namespace
