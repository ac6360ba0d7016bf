#include "reminder/core/sound_page.h"

#include <gtest/gtest.h>

using engine::t_event_data;
using reminder::sound_page;

namespace {

bool exists(const std::string& p) {
  return p == "C:\\SND\\bell.wav" || p == "C:\\SND\\LOUD.WAV" || p == "C:\\SND\\notes.txt";
}

TEST(SoundPage, CountAndSpacingVerdictsAtTheirBounds) {
  struct row {
    const char* text;
    const char* count_verdict;
    const char* spacing_verdict;
  };
  for (const row& r : {
           row{"0", "??? (too low)", "??? (too low)"},
           row{"1", "1", "??? (too low)"},
           row{"20", "20", "??? (too low)"},
           row{"21", "??? (too high)", "??? (too low)"},
           row{"99", "??? (too high)", "??? (too low)"},
           row{"100", "??? (too high)", "100"},
           row{"10000", "??? (too high)", "10000"},
           row{"10001", "??? (too high)", "??? (too high)"},
           row{"-5", "??? (too low)", "??? (too low)"},
           row{"abc", "???", "???"},
           row{"", "???", "???"},
       }) {
    t_event_data d;
    sound_page p;
    p.show_sound_settings(d, 1, "bell.wav", 3, 500);
    p.count_changed(d, r.text);
    p.spacing_changed(d, r.text);
    EXPECT_EQ(p.count_text, r.count_verdict) << r.text;
    EXPECT_EQ(p.spacing_text, r.spacing_verdict) << r.text;
  }
  // A text that is no number keeps the value the field had.
  t_event_data d;
  sound_page p;
  p.show_sound_settings(d, 1, "", 3, 500);
  p.count_changed(d, "25");
  p.count_changed(d, "x");
  EXPECT_EQ(d.sound_count, 25);
  EXPECT_EQ(d.sound_spacing, 500);
}

TEST(SoundPage, PathVerdicts) {
  struct row {
    std::string text;
    const char* verdict;
  };
  const std::string long_path = "C:\\SND\\" + std::string(80, 'a') + ".wav";
  for (const row& r : {
           row{"C:\\SND\\bell.wav", "bell.wav"},
           row{"C:\\SND\\LOUD.WAV", "LOUD.WAV"},
           row{"C:\\SND\\notes.txt", "??? (must be .wav)"},
           row{"C:\\SND\\gone.wav", "??? (doesn't exist)"},
           row{long_path, "??? (doesn't exist)"},
       }) {
    t_event_data d;
    sound_page p;
    p.path_changed(d, r.text, exists);
    EXPECT_EQ(p.path_text, r.verdict) << r.text;
    EXPECT_EQ(d.sound_path, r.text.substr(0, 80));
  }
}

TEST(SoundPage, LoadingTrustsWhatItIsGiven) {
  t_event_data d;
  sound_page p;
  p.show_sound_settings(d, 2, "D:\\x\\bell.wav", 1, 250);
  EXPECT_EQ(p.path_text, "bell.wav");  // not tested for existence until the field changes
  EXPECT_EQ(p.count_text, "1");
  EXPECT_EQ(p.spacing_text, "250");
  EXPECT_EQ(d.sound_type, 2);
  EXPECT_EQ(d.sound_path, "D:\\x\\bell.wav");
  EXPECT_EQ(d.sound_count, 1);
  EXPECT_FALSE(sound_page::spacing_enabled(d));
  p.count_changed(d, "2");
  EXPECT_TRUE(sound_page::spacing_enabled(d));
}

TEST(SoundPage, Sentences) {
  struct row {
    std::uint8_t type;
    const char* count;
    const char* spacing;
    const char* sentence;
  };
  for (const row& r : {
           row{1, "1", "500", "Beep once"},
           row{1, "3", "1000", "Beep 3 times, with 1000 milliseconds in between"},
           row{1, "30", "500", "Beep ??? (too high) times, with 500 milliseconds in between"},
           row{2, "1", "500", "Play the bell.wav file once"},
           row{0, "1", "500", "Play the bell.wav file once"},
           row{2, "4", "99",
               "Play the bell.wav file 4 times, with ??? (too low) milliseconds in between"},
       }) {
    t_event_data d;
    sound_page p;
    p.show_sound_settings(d, r.type, "bell.wav", 1, 500);
    p.count_changed(d, r.count);
    p.spacing_changed(d, r.spacing);
    EXPECT_EQ(p.update_sound_text(d), r.sentence);
  }
  // A count that is no number: beeping once stays "Beep once", the file sentence is "???".
  t_event_data d;
  sound_page p;
  p.show_sound_settings(d, 1, "bell.wav", 1, 500);
  p.count_changed(d, "one");
  EXPECT_EQ(p.update_sound_text(d), "Beep once");
  p.select_type(d, 2);
  EXPECT_EQ(p.update_sound_text(d), "???");
}

TEST(SoundPage, ControlsByType) {
  EXPECT_FALSE(reminder::sound_controls_for(0).file);
  EXPECT_FALSE(reminder::sound_controls_for(0).count);
  EXPECT_FALSE(reminder::sound_controls_for(1).file);
  EXPECT_TRUE(reminder::sound_controls_for(1).count);
  EXPECT_TRUE(reminder::sound_controls_for(2).file);
  EXPECT_TRUE(reminder::sound_controls_for(2).count);
}

TEST(SoundPage, TheConfirmedSoundBecomesTheDefault) {
  t_event_data d;
  sound_page p;
  p.show_sound_settings(d, 1, "bell.wav", 3, 1000);
  engine::t_ini_data settings;
  reminder::store_default_sound(d, settings);
  EXPECT_EQ(settings.default_sound_type, 1);
  EXPECT_EQ(settings.default_sound_path, "bell.wav");
  EXPECT_EQ(settings.default_sound_count, 3);
  EXPECT_EQ(settings.default_sound_spacing, 1000);
}

}  // namespace
