#include "reminder/core/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <string>
#include <vector>

#include "platform/portable/datetime.h"
#include "reminder/core/animation.h"
#include "reminder/core/tray_hint.h"

using reminder::menu_command;

namespace {

std::vector<int> ids(bool conversions) {
  std::vector<int> out;
  for (const auto& r : reminder::window_menu_items(conversions)) out.push_back(r.id);
  return out;
}

}  // namespace

TEST(WindowMenu, AppendsNineItemsOrThirteenWithConversions) {
  EXPECT_EQ(ids(false), (std::vector<int>{0, 48, 64, 0, 128, 144, 0, 256, 272}));
  EXPECT_EQ(ids(true), (std::vector<int>{0, 48, 64, 0, 128, 144, 0, 256, 272, 0, 512, 528, 544}));
}

TEST(WindowMenu, IdentifiersNameTheirCommands) {
  struct row {
    unsigned id;
    std::optional<menu_command> cmd;
    bool claimed;
  };
  for (const row r : {
           row{48, menu_command::schedule_message, true},
           row{64, menu_command::schedule_file, true}, row{128, menu_command::print_events, true},
           row{144, menu_command::options, true}, row{256, menu_command::help, true},
           row{272, menu_command::about, true}, row{512, menu_command::plimconv, true},
           row{528, menu_command::conv162, true},
           row{544 + 3, menu_command::conv202, true},  // the system's low bits
           row{80, std::nullopt, true},                // in the program's range, no command
           row{32, std::nullopt, false}, row{560, std::nullopt, false},
           row{0xF120, std::nullopt, false},  // Restore
       }) {
    EXPECT_EQ(reminder::window_menu_command(r.id), r.cmd) << r.id;
    EXPECT_EQ(reminder::window_menu_claims(r.id), r.claimed) << r.id;
  }
  EXPECT_STREQ(reminder::window_menu_rows[1].caption, "Schedule &Message...");
  EXPECT_STREQ(reminder::window_menu_rows[12].caption, "Convert from V2.02");
}

TEST(Commands, PointParamHoldsXLowAndYHigh) {
  EXPECT_EQ(reminder::make_point_param(0x12, 0x345), 0x03450012u);
  EXPECT_EQ(reminder::make_point_param(-1, 2), 0x0002FFFFu);
}

TEST(TrayMenu, ElevenItemsWithTheEventListAsDefault) {
  std::vector<std::string> captions;
  for (const auto& r : reminder::tray_menu_rows) {
    captions.push_back(r.caption);
    EXPECT_EQ(r.is_default, r.cmd == menu_command::event_list) << r.caption;
    EXPECT_EQ(r.needs_events, r.cmd == menu_command::print_events) << r.caption;
  }
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Close", "Schedule Message...", "Schedule File...",
                                      "List/Edit/Delete Events...", "Print Events...", "Options...",
                                      "Help...", "About...", "Run Plimconv.exe",
                                      "Convert from V1.62", "Convert from V2.02"}));
  int conversions = 0;
  for (const auto& r : reminder::tray_menu_rows) conversions += r.conversions_only;
  EXPECT_EQ(conversions, 3);
}

TEST(Commands, OnlyHelpRunsUnderAModalDialog) {
  for (const auto& r : reminder::tray_menu_rows)
    EXPECT_EQ(reminder::runs_under_modal(r.cmd), r.cmd == menu_command::help) << r.caption;
  EXPECT_FALSE(reminder::runs_under_modal(menu_command::edit_event));
  EXPECT_FALSE(reminder::runs_under_modal(menu_command::delete_event));
}

TEST(TrayHint, DateAndTimeOrTheTitle) {
  const double at = rt::encode_date(2024, 3, 5) + rt::encode_time(9, 7);
  EXPECT_EQ(reminder::tray_hint_text(true, at), "Tue 3/5/2024 9:07 AM");
  EXPECT_EQ(reminder::tray_hint_text(false, at), "Plimora Pro");
}

TEST(Animation, OneLoopOfFiftyEightStepsThenAgain) {
  reminder::anim_steps steps;
  std::vector<int> drawn;
  for (int i = 0; i < 60; ++i) drawn.push_back(steps.next());
  // Positions 1 to 57, then 0 and 1 of the next loop.
  EXPECT_EQ(std::vector<int>(drawn.begin(), drawn.begin() + 5), (std::vector<int>{1, 1, 1, 1, 2}));
  EXPECT_EQ(drawn[56], 2);
  EXPECT_EQ(drawn[57], 1);
  EXPECT_EQ(drawn[58], 1);
  EXPECT_EQ(steps.step(), 2);

  // Frame 20 stays for nine steps on the way up, 23 for three; every frame appears.
  const auto& seq = reminder::frame_sequence;
  EXPECT_EQ(std::count(seq.begin(), seq.begin() + 32, 20), 9);
  EXPECT_EQ(std::count(seq.begin(), seq.end(), 23), 3);
  EXPECT_EQ(std::count(seq.begin(), seq.end(), 1), 5);
  for (int f = 1; f <= reminder::anim_frame_count; ++f)
    EXPECT_NE(std::find(seq.begin(), seq.end(), f), seq.end()) << f;
  for (std::size_t i = 1; i < seq.size(); ++i) EXPECT_LE(std::abs(seq[i] - seq[i - 1]), 1) << i;
}
