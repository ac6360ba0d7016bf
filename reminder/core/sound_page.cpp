#include "reminder/core/sound_page.h"

#include "platform/portable/strings.h"

namespace reminder {

namespace {

// The verdict on a number typed into the count or spacing field; the value is stored
// only when the text is a number at all.
void read_number(const std::string& text, int low, int high, std::int32_t& value,
                 std::string& verdict) {
  std::int32_t n;
  if (!rt::try_str_to_int(text, n)) {
    verdict = sound_unreadable;
    return;
  }
  value = n;
  verdict = n < low ? sound_too_low : n > high ? sound_too_high : text;
}

}  // namespace

sound_controls sound_controls_for(std::uint8_t sound_type) {
  switch (sound_type) {
    case engine::sound_none: return {false, false};
    case engine::sound_beeps: return {false, true};
    default: return {true, true};
  }
}

std::string file_name_part(const std::string& path) {
  const std::size_t cut = path.find_last_of(":\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

void sound_page::show_sound_settings(engine::t_event_data& record, std::uint8_t type,
                                     const std::string& path, std::int32_t count,
                                     std::int32_t spacing) {
  record.sound_type = type;
  record.sound_path = path.substr(0, engine::sound_path_max);
  record.sound_count = count;
  record.sound_spacing = spacing;
  path_text = file_name_part(path);
  count_text = sound_number_text(count);
  spacing_text = sound_number_text(spacing);
}

void sound_page::select_type(engine::t_event_data& record, std::uint8_t type) const {
  record.sound_type = type;
}

void sound_page::path_changed(engine::t_event_data& record, const std::string& text,
                              const exists_fn& exists) {
  record.sound_path = text.substr(0, engine::sound_path_max);
  const std::string& path = record.sound_path;
  const std::size_t dot = path.find_last_of(".\\:");
  const std::string ext =
      dot != std::string::npos && path[dot] == '.' ? rt::lower_case(path.substr(dot)) : "";
  if (!exists(path)) {
    path_text = sound_missing_file;
  } else if (ext != ".wav") {
    path_text = sound_not_wave;
  } else {
    path_text = file_name_part(text);
  }
}

void sound_page::count_changed(engine::t_event_data& record, const std::string& text) {
  read_number(text, sound_count_min, sound_count_max, record.sound_count, count_text);
}

void sound_page::spacing_changed(engine::t_event_data& record, const std::string& text) {
  read_number(text, sound_spacing_min, sound_spacing_max, record.sound_spacing, spacing_text);
}

std::string sound_page::update_sound_text(const engine::t_event_data& record) const {
  if (record.sound_type == engine::sound_beeps) {
    if (record.sound_count == 1) return "Beep once";
    return rt::format("Beep %s times, with %s milliseconds in between", count_text.c_str(),
                      spacing_text.c_str());
  }
  if (record.sound_count == 1) {
    if (count_text == sound_unreadable) return sound_unreadable;
    return rt::format("Play the %s file once", path_text.c_str());
  }
  return rt::format("Play the %s file %s times, with %s milliseconds in between", path_text.c_str(),
                    count_text.c_str(), spacing_text.c_str());
}

void store_default_sound(const engine::t_event_data& record, engine::t_ini_data& settings) {
  settings.default_sound_type = record.sound_type;
  settings.default_sound_path = record.sound_path;
  settings.default_sound_count = record.sound_count;
  settings.default_sound_spacing = record.sound_spacing;
}

}  // namespace reminder
