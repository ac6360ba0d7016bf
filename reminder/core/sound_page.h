// The event editor's Sound page: how an event is announced (no sound, system beeps or a
// wave file played a number of times with a pause between), the verdict on each of the
// page's three fields and the sentence that describes the chosen sound.
#pragma once

#include <cstdint>
#include <string>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "reminder/core/program_run.h"

namespace reminder {

constexpr const char* sound_missing_file = "??? (doesn't exist)";
constexpr const char* sound_not_wave = "??? (must be .wav)";
constexpr const char* sound_too_low = "??? (too low)";
constexpr const char* sound_too_high = "??? (too high)";
constexpr const char* sound_unreadable = "???";

constexpr int sound_count_min = 1;
constexpr int sound_count_max = 20;
constexpr int sound_spacing_min = 100;
constexpr int sound_spacing_max = 10000;

// Which of the page's controls a sound type shows: the file name row, and the count,
// spacing and sentence.
struct sound_controls {
  bool file = false;
  bool count = false;
};
sound_controls sound_controls_for(std::uint8_t sound_type);

// The file-name part of a path: everything after its last colon or backslash.
std::string file_name_part(const std::string& path);

// The page's state beside the sound fields of the working record: the verdict texts
// (the value as typed, or a text that begins with "???").
class sound_page {
 public:
  std::string path_text;
  std::string count_text;
  std::string spacing_text;

  // Loads the page with a type, path, count and spacing (the defaults of a new event, or
  // the event's own). The verdicts are then the file name and the numbers as written:
  // the file is tested only when the path field changes.
  void show_sound_settings(engine::t_event_data& record, std::uint8_t type, const std::string& path,
                           std::int32_t count, std::int32_t spacing);
  // A radio button chosen: 0 no sound, 1 system beeps, 2 wave file.
  void select_type(engine::t_event_data& record, std::uint8_t type) const;
  // The path field's text changed; exists tells whether a file of that name exists.
  void path_changed(engine::t_event_data& record, const std::string& text, const exists_fn& exists);
  void count_changed(engine::t_event_data& record, const std::string& text);
  void spacing_changed(engine::t_event_data& record, const std::string& text);

  // The sentence under the fields.
  std::string update_sound_text(const engine::t_event_data& record) const;
  // The spacing field takes input only when the sound plays more than once.
  static bool spacing_enabled(const engine::t_event_data& record) { return record.sound_count > 1; }
};

// The texts of the three fields as loading writes them.
inline std::string sound_number_text(std::int32_t n) { return std::to_string(n); }

// The sound of a confirmed event becomes the default of new events.
void store_default_sound(const engine::t_event_data& record, engine::t_ini_data& settings);

}  // namespace reminder
