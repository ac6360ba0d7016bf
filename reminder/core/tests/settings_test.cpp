#include "reminder/core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "platform/portable/files.h"
#include "platform/portable/ini_file.h"
#include "platform/portable/strings.h"
#include "reminder/core/tests/temp_folder.h"

using engine::ini_data;
using reminder::load_ini;
using reminder::save_ini;

namespace {

class Settings : public ::testing::Test {
 protected:
  void SetUp() override { ini_data = engine::t_ini_data{}; }

  std::string ini_path() const { return program_dir_ + "PlimPro.ini"; }
  void put(const std::string& text) { ASSERT_TRUE(rt::write_file_replacing(ini_path(), text)); }
  std::string get() const { return rt::read_file(ini_path()).value_or(""); }

  plim_test::temp_folder folder_;
  const std::string program_dir_ = folder_.dir();
};

engine::t_ini_data defaults() {
  engine::t_ini_data d;
  d.expiry_days = 7;
  d.backups = 3;
  d.curr_backup = 0;
  d.always_on_top = true;
  d.use_system_tray = true;
  d.tray_date_hint = false;
  d.display_hints = true;
  d.sound_effects = true;
  d.event_file_conversions = false;
  d.event_list_flags = {true, true, true, false, true, false, false, false, false, false};
  d.font_name = "Arial";
  d.font_height = 12;
  d.av_char_width = 8;
  d.bevel_width = 4;
  d.effect_files = {"OK.wav", "Cancel.wav", "Edit.wav", "Delete.wav", "PutOff.wav", "Next.wav"};
  d.default_sound_type = 0;
  d.default_sound_path = "bell.wav";
  d.default_sound_count = 2;
  d.default_sound_spacing = 500;
  d.list_left = 50;
  d.list_top = 30;
  d.list_width = 400;
  d.list_height = 300;
  d.color_mode = 0;
  d.data_color = 128;
  d.data_hi_color = 255;
  d.event_text_color = 0;
  d.event_text_hi_color = 0xFF0000;
  d.tablet_face_color = 0xFFFFFF;
  d.tablet_face_hi_color = 0x00FFFF;
  d.old_message_color = 0x808080;
  d.today_message_color = 0xC0C0C0;
  d.future_message_color = 0xFFFFFF;
  d.old_file_run_color = 0x800000;
  d.today_file_run_color = 0xFF0000;
  d.future_file_run_color = 0xFFFF00;
  d.bevel_hi_color = 0x00FFFF;
  return d;
}

std::vector<std::string> section_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') out.push_back(line);
  }
  return out;
}

}  // namespace

TEST_F(Settings, MissingOrDamagedFileGivesEveryDefault) {
  load_ini(program_dir_);
  EXPECT_EQ(ini_data, defaults());

  // Every value unreadable as a number, and a binary mess around it.
  put(
      std::string("\x01\x02garbage\0\xff\r\n[Options - Misc]\r\nExpiry Days=seven\r\n"
                  "Use System Tray=yes\r\n[Options - Colors]\r\nMode=x\r\nData=red\r\n"
                  "[Sound]\r\nSound Count=\r\n[Ev List Win\r\nLeft=1\r\n",
                  120));
  ini_data = engine::t_ini_data{};
  load_ini(program_dir_);
  EXPECT_EQ(ini_data, defaults());
}

TEST_F(Settings, FreshFileHoldsTheSixSectionsInOrderAndReadsBack) {
  load_ini(program_dir_);
  save_ini(program_dir_);
  const std::string text = get();
  EXPECT_EQ(section_lines(text),
            (std::vector<std::string>{"[Options - Misc]\r", "[Options - Ev List]\r",
                                      "[Options - Colors]\r", "[Sound Effects]\r", "[Sound]\r",
                                      "[Ev List Win]\r"}));
  EXPECT_EQ(text.find("[Options - Misc]\r\nExpiry Days=7\r\nBackups=3\r\nCurr Backup=0\r\n"
                      "Always on Top=1\r\nUse System Tray=1\r\nTray Date Hint=0\r\n"
                      "Display Hints=1\r\nSound effects=1\r\nPassword (encrypted)=\r\n"
                      "Event File Conversions=0\r\n"),
            0u);
  EXPECT_NE(text.find("Event List Flag 1=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("Event List Flag 10=0\r\nFont Name=Arial\r\n"), std::string::npos);
  EXPECT_NE(text.find("Put Off=PutOff.wav\r\nNext=Next.wav\r\n"), std::string::npos);

  // Changed values survive a round trip, system colours as negative numbers.
  engine::t_ini_data changed = defaults();
  changed.expiry_days = -1;
  changed.curr_backup = 2;
  changed.password =  // the stored form of the lock password is written as it is
      "$pbkdf2-sha256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc";
  changed.event_list_flags[9] = true;
  changed.font_name = "Courier New";
  changed.font_italic = true;
  changed.bevel_hi_color = static_cast<engine::color>(0x80000008u);
  changed.effect_files[engine::effect_put_off] = "later.wav";
  changed.default_sound_type = 2;
  changed.list_height = 555;
  ini_data = changed;
  save_ini(program_dir_);
  EXPECT_NE(get().find("Bevel Hi=-2147483640\r\n"), std::string::npos);
  EXPECT_NE(get().find("Put Off=later.wav\r\n"), std::string::npos);
  ini_data = engine::t_ini_data{};
  load_ini(program_dir_);
  EXPECT_EQ(ini_data, changed);
}

TEST_F(Settings, ValueRules) {
  put("[options - misc]\r\n"
      "SOUND EFFECTS=0\r\n"
      "Use System Tray=2\r\n"
      "Display Hints=yes\r\n"
      "Password (encrypted)=\r\n"
      "[Options - Colors]\r\n"
      "Data=0x0000FF\r\n"
      "Data Hi=$FF\r\n"
      "Text=red\r\n"
      "Mode=258\r\n"
      "Bevel Hi=-2147483640\r\n"
      "Tablet Face=4294967295\r\n"
      "[Sound]\r\n"
      "Sound Type=258\r\n"
      "Sound Path=" +
      std::string(100, 'p') +
      "\r\n"
      "[Sound Effects]\r\n"
      "OK=\"quoted ok.wav\"\r\n"
      "Put Off=" +
      std::string(90, 'q') + "\r\n");
  load_ini(program_dir_);
  EXPECT_FALSE(ini_data.sound_effects);
  EXPECT_TRUE(ini_data.use_system_tray);
  EXPECT_TRUE(ini_data.display_hints);
  EXPECT_EQ(ini_data.password, "");
  EXPECT_EQ(ini_data.data_color, 255);
  EXPECT_EQ(ini_data.data_hi_color, 255);
  EXPECT_EQ(ini_data.event_text_color, 0);
  EXPECT_EQ(ini_data.color_mode, 2);
  EXPECT_EQ(ini_data.bevel_hi_color, static_cast<engine::color>(0x80000008u));
  EXPECT_EQ(ini_data.tablet_face_color, 0xFFFFFF);  // out of 32-bit range: the default
  EXPECT_EQ(ini_data.default_sound_type, 2);
  EXPECT_EQ(ini_data.default_sound_path, std::string(80, 'p'));
  EXPECT_EQ(ini_data.effect_files[0], "quoted ok.wav");
  EXPECT_EQ(ini_data.effect_files[engine::effect_put_off], std::string(80, 'q'));

  save_ini(program_dir_);
  const std::string text = get();
  EXPECT_NE(text.find("Sound Path=" + std::string(80, 'p') + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("SOUND EFFECTS=0\r\n"), std::string::npos);  // replaced in place
  EXPECT_EQ(text.find("Sound effects"), std::string::npos);
  EXPECT_NE(text.find("Password (encrypted)=\r\n"), std::string::npos);
  EXPECT_NE(text.find("Mode=2\r\n"), std::string::npos);
}

TEST_F(Settings, TellsWhetherTheListWindowsWidthWasStored) {
  EXPECT_FALSE(load_ini(program_dir_).list_width_stored);  // no file
  const struct {
    const char* lines;
    bool stored;
  } cases[] = {
      {"[Ev List Win]\r\nLeft=7\r\nHeight=200\r\n", false},
      {"[Ev List Win]\r\nWidth=wide\r\n", false},
      {"[Ev List Win]\r\nWidth=\r\n", false},
      {"[Other]\r\nWidth=500\r\n", false},
      {"[Ev List Win]\r\nWidth=500\r\n", true},
      {"[ev list win]\r\nwidth=0\r\n", true},
  };
  for (const auto& k : cases) {
    put(k.lines);
    EXPECT_EQ(load_ini(program_dir_).list_width_stored, k.stored) << k.lines;
  }
}

TEST_F(Settings, UnknownLinesAndSectionsAreKept) {
  put("; written by hand\r\n[Mine]\r\nx=1\r\n[Ev List Win]\r\nLeft=7\r\nNote=keep me\r\n");
  load_ini(program_dir_);
  EXPECT_EQ(ini_data.list_left, 7);
  save_ini(program_dir_);
  const std::string text = get();
  EXPECT_EQ(text.find("; written by hand\r\n[Mine]\r\nx=1\r\n[Ev List Win]\r\nLeft=7\r\n"
                      "Note=keep me\r\nTop=30\r\nWidth=400\r\nHeight=300\r\n"),
            0u);
  EXPECT_EQ(section_lines(text).size(), 7u);
}

TEST_F(Settings, ListenerHearsTheTraySettingAndTheHintStyle) {
  put("[Options - Misc]\r\nUse System Tray=0\r\n");
  struct recorder : reminder::settings_listener {
    std::vector<std::string> calls;
    // Each is told right after its own key: the keys after it are not read yet.
    void set_tray_icon_active(bool active) override {
      calls.push_back(std::string("tray ") + (active ? "on" : "off"));
      EXPECT_FALSE(ini_data.display_hints);
    }
    void set_hint_style(engine::color color, int pause) override {
      calls.push_back("hint " + std::to_string(color) + " " + std::to_string(pause));
      EXPECT_TRUE(ini_data.display_hints);
      EXPECT_FALSE(ini_data.sound_effects);
    }
  } listener;
  load_ini(program_dir_, &listener);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"tray off", "hint -2147483643 400"}));
}

TEST_F(Settings, ListenerHearsTheFullTextDisplayOnceTheListFontIsRead) {
  for (const char* value : {"0", "1"}) {
    ini_data = engine::t_ini_data{};
    put(std::string("[Options - Ev List]\r\nFont Height=20\r\nBevel Width=6\r\n"
                    "Full Text Display=") +
        value + "\r\nSort By Text=1\r\n");
    struct recorder : reminder::settings_listener {
      std::vector<std::string> calls;
      void set_tray_icon_active(bool) override {}
      void set_hint_style(engine::color, int) override {}
      void set_full_text_display(bool on) override {
        calls.push_back(on ? "full text" : "one line");
        EXPECT_EQ(ini_data.font_height, 20);
        EXPECT_EQ(ini_data.bevel_width, 6);
        EXPECT_FALSE(ini_data.sort_by_text);
      }
    } listener;
    load_ini(program_dir_, &listener);
    EXPECT_EQ(listener.calls, std::vector<std::string>{value[0] == '1' ? "full text" : "one line"});
  }
}

TEST_F(Settings, TheTableNamesEveryKeyOnceAndItsDefaultsAreTheLoadedOnes) {
  std::set<std::string> keys;
  for (const reminder::setting& s : reminder::settings_table()) {
    EXPECT_TRUE(keys.insert(rt::lower_case(std::string(s.section) + "/" + s.key)).second)
        << s.section << " " << s.key;
  }
  engine::t_ini_data d = defaults();
  d.password = "x";
  d.event_list_flags.fill(true);
  d.effect_files.fill("");
  d.color_mode = 9;
  d.list_height = 1;
  d.sort_by_text = true;
  reminder::reset_settings(d);
  EXPECT_EQ(d, defaults());
}

TEST_F(Settings, RefusedWriteNamesTheFile) {
  ini_data = defaults();
  const std::string missing = program_dir_ + "gone/";
  try {
    save_ini(missing);
    FAIL() << "no error";
  } catch (const rt::io_error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + missing + "PlimPro.ini");
  }

  // A refused write leaves the old file whole, not a part of the new values.
  save_ini(program_dir_);
  const std::string before = get();
  ini_data.expiry_days = 30;
  ini_data.list_height = 600;
  std::filesystem::create_directory(ini_path() + ".tmp");
  EXPECT_THROW(save_ini(program_dir_), rt::io_error);
  EXPECT_EQ(get(), before);
}

TEST_F(Settings, TextsComeBackAsTheyWereWithBlanksAndQuotes) {
  const struct {
    std::string engine::t_ini_data::*field;
    const char* value;
  } cases[] = {
      {&engine::t_ini_data::font_name, "\"Arial\""},
      {&engine::t_ini_data::default_sound_path, "  bell.wav"},
      {&engine::t_ini_data::font_name, "'Courier New'"},
      {&engine::t_ini_data::font_name, "\"half"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ini_data = defaults();
    ini_data.*c.field = c.value;
    ini_data.effect_files[4] = std::string("\t") + c.value + "\t";
    const engine::t_ini_data saved = ini_data;
    save_ini(program_dir_);
    ini_data = engine::t_ini_data{};
    load_ini(program_dir_);
    EXPECT_EQ(ini_data, saved);
  }
}
