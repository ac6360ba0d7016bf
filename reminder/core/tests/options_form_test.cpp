#include "reminder/core/options_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "reminder/core/settings.h"

using namespace reminder;

TEST(OptionsForm, ExpiryField) {
  struct Case {
    const char* text;
    std::int32_t days;
    const char* label;
  };
  const Case cases[] = {
      {"", -1, "No expiry - keep events indefinitely"},
      {"0", 0, "Delete event 1 minute after occurrence"},
      {"1", 1, "Keep events for 1 day after occurrence"},
      {"7", 7, "Keep events for 7 days after occurrence"},
      {"365", 365, "Keep events for 365 days after occurrence"},
      {"366", 366, "???"},
      {"-1", -1, "???"},
      {"x", -1, "???"},
      {"7 days", -1, "???"},
  };
  for (const Case& c : cases) {
    const expiry_reading r = read_expiry(c.text);
    EXPECT_EQ(r.days, c.days) << c.text;
    EXPECT_EQ(r.label, c.label) << c.text;
  }
}

TEST(OptionsForm, BackupsField) {
  struct Case {
    const char* text;
    bool number;
    std::int32_t backups;
    const char* label;
  };
  const Case cases[] = {
      {"0", true, 0, ""},      {"31", true, 31, ""},  {"32", true, 32, "???"},
      {"-1", true, -1, "???"}, {"", false, 0, "???"}, {"three", false, 0, "???"},
  };
  for (const Case& c : cases) {
    const backups_reading r = read_backups(c.text);
    EXPECT_EQ(r.number, c.number) << c.text;
    if (r.number) {
      EXPECT_EQ(r.backups, c.backups) << c.text;
    }
    EXPECT_EQ(r.label, c.label) << c.text;
  }
}

// Confirming the options without changing the number of backups keeps the rotation going;
// a new number starts it again at 0, below that number.
TEST(OptionsForm, OkRestartsTheBackupRotationOnlyForANewNumberOfBackups) {
  struct Case {
    std::int32_t backups, curr_backup, new_backups, next;
  };
  const Case cases[] = {
      {3, 2, 3, 2}, {3, 0, 3, 0}, {31, 30, 31, 30}, {0, 0, 0, 0}, {3, 2, 5, 0},
      {5, 4, 3, 0}, {3, 1, 0, 0}, {0, 0, 2, 0},     {3, 7, 3, 7},  // a number the INI file held:
                                                                   // used once and wrapped, as at
                                                                   // start-up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(curr_backup_after_ok(c.backups, c.curr_backup, c.new_backups), c.next)
        << c.backups << " " << c.curr_backup << " -> " << c.new_backups;
  }
}

TEST(OptionsForm, ValidationCodeNamesTheFirstUnreadableField) {
  EXPECT_EQ(validate_options("Keep events for 7 days after occurrence", ""), 0);
  EXPECT_EQ(validate_options("???", "???"), 1);
  EXPECT_EQ(validate_options("", "???"), 2);
}

TEST(OptionsForm, AverageCharWidthRoundsHalvesToEven) {
  struct Case {
    int width;
    std::int32_t average;
  };
  // w * 1.05 / 50: 420 -> 8.82, 500 -> 10.5, 524 -> 11.004, 547 -> 11.487, 548 -> 11.508
  const Case cases[] = {{420, 9}, {500, 10},  {524, 11},  {547, 11}, {548, 12},
                        {0, 0},   {1500, 32}, {1000, 21}, {2500, 52}};
  for (const Case& c : cases) EXPECT_EQ(average_char_width(c.width), c.average) << c.width;
  EXPECT_EQ(std::string(av_char_width_sample).size(), 50u);
}

TEST(OptionsForm, BevelWidthIsClampedToItsRange) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {4, 4}, {16, 16}, {20, 16}, {-5, 1}};
  for (auto [in, out] : cases) EXPECT_EQ(clamp_bevel_width(in), out) << in;
}

TEST(OptionsForm, ColourSchemes) {
  engine::t_ini_data d;
  for (int tag = 1; tag <= 13; ++tag) *colour_of_button(d, tag) = 0x123456 + tag;
  const engine::t_ini_data custom = d;

  apply_colour_scheme(d, 2);  // customize: colours stay
  EXPECT_EQ(d.color_mode, 2);
  d.color_mode = custom.color_mode;
  EXPECT_EQ(d, custom);

  apply_colour_scheme(d, 0);
  const engine::color defaults[13] = {0x123457, 0x123458, 0,        0xFF0000, 0xFFFFFF,
                                      0x00FFFF, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x800000,
                                      0xFF0000, 0xFFFF00, 0x00FFFF};
  for (int tag = 1; tag <= 13; ++tag)
    EXPECT_EQ(*colour_of_button(d, tag), defaults[tag - 1]) << tag;

  apply_colour_scheme(d, 1);
  EXPECT_EQ(d.color_mode, 1);
  const engine::color sys = static_cast<engine::color>(0x80000000u);
  const engine::color system[13] = {0x123457, 0x123458, sys | 7,  sys | 14, sys | 4,
                                    sys | 13, 0x808080, 0xC0C0C0, 0xFFFFFF, sys | 3,
                                    sys | 3,  sys | 3,  sys | 13};
  for (int tag = 1; tag <= 13; ++tag) EXPECT_EQ(*colour_of_button(d, tag), system[tag - 1]) << tag;

  EXPECT_EQ(colour_of_button(d, 0), nullptr);
  EXPECT_EQ(colour_of_button(d, 14), nullptr);
  EXPECT_EQ(colour_of_button(d, 1), &d.data_color);
  EXPECT_EQ(colour_of_button(d, 13), &d.bevel_hi_color);
}

TEST(OptionsForm, ResetAllGivesTheDefaultsButKeepsBackupNumberSoundEffectsAndWindow) {
  // The defaults as a program without an INI file starts with.
  engine::t_ini_data saved = engine::ini_data;
  load_ini((std::filesystem::path(::testing::TempDir()) / "no_such_folder").string() + "/");
  const engine::t_ini_data defaults = engine::ini_data;
  engine::ini_data = saved;

  engine::t_ini_data d;
  d.expiry_days = -1;
  d.backups = 9;
  d.curr_backup = 5;
  d.password = "$pbkdf2-sha256$1$00$00";
  d.event_list_flags.fill(true);
  d.font_name = "Courier New";
  d.font_height = 20;
  d.av_char_width = 11;
  d.font_bold = d.font_italic = d.full_text_display = d.sort_by_text = true;
  d.event_file_conversions = d.tray_date_hint = true;
  d.bevel_width = 9;
  d.effect_files = {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav"};
  d.default_sound_type = 2;
  d.default_sound_path = "gong.wav";
  d.default_sound_count = 9;
  d.default_sound_spacing = 9;
  d.list_left = 1;
  d.list_top = 2;
  d.list_width = 3;
  d.list_height = 4;
  apply_colour_scheme(d, 1);
  d.data_color = d.data_hi_color = 7;

  reset_all(d);
  engine::t_ini_data want = defaults;
  want.curr_backup = 5;
  want.effect_files = {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav"};
  want.list_left = 1;
  want.list_top = 2;
  want.list_width = 3;
  want.list_height = 4;
  EXPECT_EQ(d, want);
  EXPECT_TRUE(d.password.empty());
}
