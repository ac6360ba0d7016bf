// The options dialog's decisions: what its two number fields mean, the colour schemes,
// the bevel width's range, the average character width, Reset All's values and the
// validation code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ini_data.h"

namespace reminder {

// Set when the user may have changed the layout of the list items; OK then marks the
// list's item heights as out of date.
extern bool list_layout_changed;

constexpr const char* options_unreadable = "???";

// The expiry field: the setting (-1 no expiry) and the text beside the field.
struct expiry_reading {
  std::int32_t days = -1;
  std::string label;
};
expiry_reading read_expiry(const std::string& text);

// The backups field: a number changes the setting; a text that is no number changes
// nothing.
struct backups_reading {
  bool number = false;
  std::int32_t backups = 0;
  std::string label;
};
backups_reading read_backups(const std::string& text);

// The next backup number once OK stores the number of backups: unchanged while that
// number stays, so that confirming the options does not stop the rotation; when it
// changes the rotation starts again at 0.
std::int32_t curr_backup_after_ok(std::int32_t backups, std::int32_t curr_backup,
                                  std::int32_t new_backups);

// invalid_field: 0 valid, 1 the expiry field is unreadable, 2 the backups field.
int validate_options(const std::string& expiry_label, const std::string& backups_label);

// The sentence the average character width is measured on: 50 characters.
constexpr const char* av_char_width_sample = "We went in to walk around the BIG zoo in Tarraway.";
// width / 50 * 1.05 rounded to the nearest integer, an exact half to the even one.
std::int32_t average_char_width(int sample_width);

constexpr int min_bevel_width = 1;
constexpr int max_bevel_width = 16;
int clamp_bevel_width(int width);

// Colour schemes: 0 default, 1 match system (system colours), 2 customize (no colour
// changes). Writes color_mode and the scheme's eleven colours; data_color and
// data_hi_color are never touched.
void apply_colour_scheme(engine::t_ini_data& d, std::uint8_t mode);

// The colour that colour button tag (1 .. 13) chooses; nullptr for another tag.
engine::color* colour_of_button(engine::t_ini_data& d, int tag);
constexpr std::array<const char*, 13> colour_button_captions = {
    "Event Data",     "Event Data (Hilighted)",
    "Event Text",     "Event Text (Hilighted)",
    "Tablet Face",    "Tablet Face (Hilighted)",
    "Old Message",    "Today Message",
    "Future Message", "Old File Run",
    "Today File Run", "Future File Run",
    "(Hilighted)"};

// Reset All: every setting back to its default except curr_backup, the sound-effect
// files and the list window's rectangle. The lock password goes too.
void reset_all(engine::t_ini_data& d);

}  // namespace reminder
