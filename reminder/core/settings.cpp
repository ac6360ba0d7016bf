#include "reminder/core/settings.h"

#include "platform/portable/ini_file.h"
#include "platform/portable/strings.h"
#include "reminder/core/password.h"

namespace reminder {
namespace {

using engine::ini_data;

constexpr std::size_t short_text = 80;

constexpr const char* misc = "Options - Misc";
constexpr const char* ev_list = "Options - Ev List";
constexpr const char* colors = "Options - Colors";
constexpr const char* effects = "Sound Effects";
constexpr const char* sound = "Sound";
constexpr const char* list_win = "Ev List Win";

constexpr const char* effect_keys[6] = {"OK", "Cancel", "Edit", "Delete", "Put Off", "Next"};
constexpr const char* effect_defaults[6] = {"OK.wav",     "Cancel.wav", "Edit.wav",
                                            "Delete.wav", "PutOff.wav", "Next.wav"};

struct color_key {
  const char* key;
  engine::color engine::t_ini_data::*field;
  engine::color def;
};
constexpr color_key color_keys[13] = {
    {"Data", &engine::t_ini_data::data_color, 128},
    {"Data Hi", &engine::t_ini_data::data_hi_color, 255},
    {"Text", &engine::t_ini_data::event_text_color, 0},
    {"Text Hi", &engine::t_ini_data::event_text_hi_color, 0xFF0000},
    {"Tablet Face", &engine::t_ini_data::tablet_face_color, 0xFFFFFF},
    {"Tablet Face Hi", &engine::t_ini_data::tablet_face_hi_color, 0x00FFFF},
    {"Old Message", &engine::t_ini_data::old_message_color, 0x808080},
    {"Today Message", &engine::t_ini_data::today_message_color, 0xC0C0C0},
    {"Future Message", &engine::t_ini_data::future_message_color, 0xFFFFFF},
    {"Old File Run", &engine::t_ini_data::old_file_run_color, 0x800000},
    {"Today File Run", &engine::t_ini_data::today_file_run_color, 0xFF0000},
    {"Future File Run", &engine::t_ini_data::future_file_run_color, 0xFFFF00},
    {"Bevel Hi", &engine::t_ini_data::bevel_hi_color, 0x00FFFF},
};

std::string flag_key(int i) { return "Event List Flag " + rt::int_to_str(i); }

std::string cut(std::string s) {
  if (s.size() > short_text) s.resize(short_text);
  return s;
}

std::uint8_t low_byte(std::int32_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

}  // namespace

void load_ini(const std::string& program_dir, const settings_hooks& hooks) {
  const rt::ini_file ini(program_dir + ini_file_name);
  engine::t_ini_data& d = ini_data;

  d.expiry_days = ini.read_integer(misc, "Expiry Days", 7);
  d.backups = ini.read_integer(misc, "Backups", 3);
  d.curr_backup = ini.read_integer(misc, "Curr Backup", 0);
  d.always_on_top = ini.read_bool(misc, "Always on Top", true);
  d.use_system_tray = ini.read_bool(misc, "Use System Tray", true);
  if (hooks.set_tray_icon_active) hooks.set_tray_icon_active(d.use_system_tray);
  d.tray_date_hint = ini.read_bool(misc, "Tray Date Hint", false);
  d.display_hints = ini.read_bool(misc, "Display Hints", true);
  if (hooks.set_hint_style) hooks.set_hint_style(window_color, hint_pause_ms);
  d.sound_effects = ini.read_bool(misc, "Sound Effects", true);
  d.password = password_from_ini(ini.read_string(misc, "Password (encrypted)", ""),
                                 hooks.keys ? *hooks.keys : rt::portable_key_source());
  d.event_file_conversions = ini.read_bool(misc, "Event File Conversions", false);

  for (int i = 1; i <= 10; ++i) {
    d.event_list_flags[i - 1] =
        ini.read_bool(ev_list, flag_key(i), engine::default_event_list_flags[i - 1]);
  }
  d.font_name = ini.read_string(ev_list, "Font Name", "Arial");
  d.font_height = ini.read_integer(ev_list, "Font Height", 12);
  d.av_char_width = ini.read_integer(ev_list, "Av Char Width", 8);
  d.font_bold = ini.read_bool(ev_list, "Font Bold", false);
  d.font_italic = ini.read_bool(ev_list, "Font Italic", false);
  d.bevel_width = ini.read_integer(ev_list, "Bevel Width", 4);
  d.full_text_display = ini.read_bool(ev_list, "Full Text Display", false);
  d.sort_by_text = ini.read_bool(ev_list, "Sort By Text", false);

  d.color_mode = low_byte(ini.read_integer(colors, "Mode", 0));
  for (const color_key& c : color_keys) d.*c.field = ini.read_integer(colors, c.key, c.def);

  for (int i = 0; i < 6; ++i) {
    d.effect_files[i] = cut(ini.read_string(effects, effect_keys[i], effect_defaults[i]));
  }

  d.default_sound_type = low_byte(ini.read_integer(sound, "Sound Type", 0));
  d.default_sound_path = cut(ini.read_string(sound, "Sound Path", "bell.wav"));
  d.default_sound_count = ini.read_integer(sound, "Sound Count", 2);
  d.default_sound_spacing = ini.read_integer(sound, "Sound Spacing", 500);

  d.list_left = ini.read_integer(list_win, "Left", 50);
  d.list_top = ini.read_integer(list_win, "Top", 30);
  d.list_width = ini.read_integer(list_win, "Width", 400);
  d.list_height = ini.read_integer(list_win, "Height", 300);
}

void save_ini(const std::string& program_dir) {
  rt::ini_file ini(program_dir + ini_file_name);
  const engine::t_ini_data& d = ini_data;

  ini.write_integer(misc, "Expiry Days", d.expiry_days);
  ini.write_integer(misc, "Backups", d.backups);
  ini.write_integer(misc, "Curr Backup", d.curr_backup);
  ini.write_bool(misc, "Always on Top", d.always_on_top);
  ini.write_bool(misc, "Use System Tray", d.use_system_tray);
  ini.write_bool(misc, "Tray Date Hint", d.tray_date_hint);
  ini.write_bool(misc, "Display Hints", d.display_hints);
  ini.write_bool(misc, "Sound effects", d.sound_effects);
  ini.write_string(misc, "Password (encrypted)", d.password);
  ini.write_bool(misc, "Event File Conversions", d.event_file_conversions);

  for (int i = 1; i <= 10; ++i) ini.write_bool(ev_list, flag_key(i), d.event_list_flags[i - 1]);
  ini.write_string(ev_list, "Font Name", d.font_name);
  ini.write_integer(ev_list, "Font Height", d.font_height);
  ini.write_integer(ev_list, "Av Char Width", d.av_char_width);
  ini.write_bool(ev_list, "Font Bold", d.font_bold);
  ini.write_bool(ev_list, "Font Italic", d.font_italic);
  ini.write_integer(ev_list, "Bevel Width", d.bevel_width);
  ini.write_bool(ev_list, "Full Text Display", d.full_text_display);
  ini.write_bool(ev_list, "Sort By Text", d.sort_by_text);

  ini.write_integer(colors, "Mode", d.color_mode);
  for (const color_key& c : color_keys) ini.write_integer(colors, c.key, d.*c.field);

  for (int i = 0; i < 6; ++i) ini.write_string(effects, effect_keys[i], d.effect_files[i]);

  ini.write_integer(sound, "Sound Type", d.default_sound_type);
  ini.write_string(sound, "Sound Path", d.default_sound_path);
  ini.write_integer(sound, "Sound Count", d.default_sound_count);
  ini.write_integer(sound, "Sound Spacing", d.default_sound_spacing);

  ini.write_integer(list_win, "Left", d.list_left);
  ini.write_integer(list_win, "Top", d.list_top);
  ini.write_integer(list_win, "Width", d.list_width);
  ini.write_integer(list_win, "Height", d.list_height);
}

}  // namespace reminder
