// The settings record. One live copy, ini_data, is read throughout the program; the
// options dialog edits a working copy, edit_ini_data, and commits it on OK. The reminder
// loads and saves it (reminder/settings.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/event.h"

namespace engine {

// Colours are 0x00BBGGRR, or a system colour: 0x80000000 plus the colour's index.
using color = std::int32_t;

constexpr std::array<bool, 10> default_event_list_flags = {true,  true,  true,  false, true,
                                                           false, false, false, false, false};

// Index of each sound effect in effect_files.
enum effect : int {
  effect_ok = 0,
  effect_cancel,
  effect_edit,
  effect_delete,
  effect_put_off,
  effect_next
};

struct t_ini_data {
  // "Options - Misc"
  std::int32_t expiry_days = 0;
  std::int32_t backups = 0;
  std::int32_t curr_backup = 0;
  bool always_on_top = false;
  bool use_system_tray = false;
  bool tray_date_hint = false;
  bool display_hints = false;
  bool sound_effects = false;
  std::string password;  // the lock password's salted hash; empty: no lock
  bool event_file_conversions = false;
  // "Options - Ev List"; event_list_flags[0] is flag 1
  std::array<bool, 10> event_list_flags{};
  std::string font_name;
  std::int32_t font_height = 0;
  std::int32_t av_char_width = 0;
  bool font_bold = false;
  bool font_italic = false;
  std::int32_t bevel_width = 0;
  bool full_text_display = false;
  bool sort_by_text = false;
  // "Sound Effects": 0 OK, 1 Cancel, 2 Edit, 3 Delete, 4 Put Off, 5 Next; at most 80 characters
  std::array<std::string, 6> effect_files;
  // "Sound"
  std::uint8_t default_sound_type = sound_none;  // a sound_type_code
  std::string default_sound_path;                // at most 80 characters
  std::int32_t default_sound_count = 0;
  std::int32_t default_sound_spacing = 0;
  // "Ev List Win"
  std::int32_t list_left = 0;
  std::int32_t list_top = 0;
  std::int32_t list_width = 0;
  std::int32_t list_height = 0;
  // "Options - Colors"
  std::uint8_t color_mode = 0;
  color data_color = 0;
  color data_hi_color = 0;
  color event_text_color = 0;
  color event_text_hi_color = 0;
  color tablet_face_color = 0;
  color tablet_face_hi_color = 0;
  color old_message_color = 0;
  color today_message_color = 0;
  color future_message_color = 0;
  color old_file_run_color = 0;
  color today_file_run_color = 0;
  color future_file_run_color = 0;
  color bevel_hi_color = 0;

  bool operator==(const t_ini_data&) const = default;
};

// Zero-filled until the settings are loaded.
extern t_ini_data ini_data;
extern t_ini_data edit_ini_data;

}  // namespace engine
