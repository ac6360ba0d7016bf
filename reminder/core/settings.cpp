#include "reminder/core/settings.h"

#include <array>

#include "platform/portable/ini_file.h"
#include "platform/portable/strings.h"
#include "reminder/core/password.h"

namespace reminder {
namespace {

using engine::t_ini_data;
using kind = setting_kind;

constexpr std::size_t short_text_length = 80;

constexpr const char* misc = "Options - Misc";
constexpr const char* ev_list = "Options - Ev List";
constexpr const char* colors = "Options - Colors";
constexpr const char* effects = "Sound Effects";
constexpr const char* sound = "Sound";
constexpr const char* list_win = "Ev List Win";

template <auto Member>
setting_field member(t_ini_data& d) {
  return &(d.*Member);
}

template <auto Member, std::size_t Index>
setting_field element(t_ini_data& d) {
  return &(d.*Member)[Index];
}

constexpr setting number(const char* section, const char* key, setting_field (*field)(t_ini_data&),
                         std::int32_t def, kind k = kind::integer) {
  return {section, key, k, field, def, nullptr, nullptr, load_notice::none};
}

constexpr setting text(const char* section, const char* key, setting_field (*field)(t_ini_data&),
                       const char* def, kind k = kind::text) {
  return {section, key, k, field, 0, def, nullptr, load_notice::none};
}

template <std::size_t Index>
constexpr setting flag(const char* key) {
  return number(ev_list, key, &element<&t_ini_data::event_list_flags, Index>,
                engine::default_event_list_flags[Index], kind::boolean);
}

template <std::size_t Index>
constexpr setting effect(const char* key, const char* file) {
  return text(effects, key, &element<&t_ini_data::effect_files, Index>, file, kind::short_text);
}

constexpr setting with_saved_key(setting s, const char* saved_key) {
  s.saved_key = saved_key;
  return s;
}

constexpr setting with_notice(setting s, load_notice notice) {
  s.notice = notice;
  return s;
}

constexpr std::array rows = {
    number(misc, "Expiry Days", &member<&t_ini_data::expiry_days>, 7),
    number(misc, "Backups", &member<&t_ini_data::backups>, 3),
    number(misc, "Curr Backup", &member<&t_ini_data::curr_backup>, 0),
    number(misc, "Always on Top", &member<&t_ini_data::always_on_top>, 1, kind::boolean),
    with_notice(
        number(misc, "Use System Tray", &member<&t_ini_data::use_system_tray>, 1, kind::boolean),
        load_notice::tray_icon),
    number(misc, "Tray Date Hint", &member<&t_ini_data::tray_date_hint>, 0, kind::boolean),
    with_notice(
        number(misc, "Display Hints", &member<&t_ini_data::display_hints>, 1, kind::boolean),
        load_notice::hint_style),
    // Files written so far spell this key with a small e; keys match without regard to case.
    with_saved_key(
        number(misc, "Sound Effects", &member<&t_ini_data::sound_effects>, 1, kind::boolean),
        "Sound effects"),
    text(misc, "Password (encrypted)", &member<&t_ini_data::password>, "", kind::password),
    number(misc, "Event File Conversions", &member<&t_ini_data::event_file_conversions>, 0,
           kind::boolean),

    flag<0>("Event List Flag 1"),
    flag<1>("Event List Flag 2"),
    flag<2>("Event List Flag 3"),
    flag<3>("Event List Flag 4"),
    flag<4>("Event List Flag 5"),
    flag<5>("Event List Flag 6"),
    flag<6>("Event List Flag 7"),
    flag<7>("Event List Flag 8"),
    flag<8>("Event List Flag 9"),
    flag<9>("Event List Flag 10"),
    text(ev_list, "Font Name", &member<&t_ini_data::font_name>, "Arial"),
    number(ev_list, "Font Height", &member<&t_ini_data::font_height>, 12),
    number(ev_list, "Av Char Width", &member<&t_ini_data::av_char_width>, 8),
    number(ev_list, "Font Bold", &member<&t_ini_data::font_bold>, 0, kind::boolean),
    number(ev_list, "Font Italic", &member<&t_ini_data::font_italic>, 0, kind::boolean),
    number(ev_list, "Bevel Width", &member<&t_ini_data::bevel_width>, 4),
    with_notice(number(ev_list, "Full Text Display", &member<&t_ini_data::full_text_display>, 0,
                       kind::boolean),
                load_notice::full_text),
    number(ev_list, "Sort By Text", &member<&t_ini_data::sort_by_text>, 0, kind::boolean),

    number(colors, "Mode", &member<&t_ini_data::color_mode>, 0, kind::byte),
    number(colors, "Data", &member<&t_ini_data::data_color>, 128),
    number(colors, "Data Hi", &member<&t_ini_data::data_hi_color>, 255),
    number(colors, "Text", &member<&t_ini_data::event_text_color>, 0),
    number(colors, "Text Hi", &member<&t_ini_data::event_text_hi_color>, 0xFF0000),
    number(colors, "Tablet Face", &member<&t_ini_data::tablet_face_color>, 0xFFFFFF),
    number(colors, "Tablet Face Hi", &member<&t_ini_data::tablet_face_hi_color>, 0x00FFFF),
    number(colors, "Old Message", &member<&t_ini_data::old_message_color>, 0x808080),
    number(colors, "Today Message", &member<&t_ini_data::today_message_color>, 0xC0C0C0),
    number(colors, "Future Message", &member<&t_ini_data::future_message_color>, 0xFFFFFF),
    number(colors, "Old File Run", &member<&t_ini_data::old_file_run_color>, 0x800000),
    number(colors, "Today File Run", &member<&t_ini_data::today_file_run_color>, 0xFF0000),
    number(colors, "Future File Run", &member<&t_ini_data::future_file_run_color>, 0xFFFF00),
    number(colors, "Bevel Hi", &member<&t_ini_data::bevel_hi_color>, 0x00FFFF),

    effect<engine::effect_ok>("OK", "OK.wav"),
    effect<engine::effect_cancel>("Cancel", "Cancel.wav"),
    effect<engine::effect_edit>("Edit", "Edit.wav"),
    effect<engine::effect_delete>("Delete", "Delete.wav"),
    effect<engine::effect_put_off>("Put Off", "PutOff.wav"),
    effect<engine::effect_next>("Next", "Next.wav"),

    number(sound, "Sound Type", &member<&t_ini_data::default_sound_type>, engine::sound_none,
           kind::byte),
    text(sound, "Sound Path", &member<&t_ini_data::default_sound_path>, "bell.wav",
         kind::short_text),
    number(sound, "Sound Count", &member<&t_ini_data::default_sound_count>, 2),
    number(sound, "Sound Spacing", &member<&t_ini_data::default_sound_spacing>, 500),

    number(list_win, "Left", &member<&t_ini_data::list_left>, 50),
    number(list_win, "Top", &member<&t_ini_data::list_top>, 30),
    number(list_win, "Width", &member<&t_ini_data::list_width>, 400),
    number(list_win, "Height", &member<&t_ini_data::list_height>, 300),
};

std::uint8_t low_byte(std::int32_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

// Puts a number or a text into whichever field the row names.
struct assign {
  std::int32_t number;
  const std::string& text;
  void operator()(std::int32_t* f) const { *f = number; }
  void operator()(bool* f) const { *f = number != 0; }
  void operator()(std::uint8_t* f) const { *f = low_byte(number); }
  void operator()(std::string* f) const { *f = text; }
};

struct field_number {
  std::int32_t operator()(const std::int32_t* f) const { return *f; }
  std::int32_t operator()(const bool* f) const { return *f ? 1 : 0; }
  std::int32_t operator()(const std::uint8_t* f) const { return *f; }
  std::int32_t operator()(const std::string*) const { return 0; }
};

struct field_text {
  std::string operator()(const std::string* f) const { return *f; }
  template <typename T>
  std::string operator()(const T*) const {
    return {};
  }
};

bool is_text(kind k) { return k == kind::text || k == kind::short_text || k == kind::password; }

// Reads the row into d; true when the value read was a password of the older form, now
// hashed, which the file still holds as it was.
bool read_row(const rt::ini_file& ini, const setting& s, t_ini_data& d, rt::key_source& keys) {
  bool hashed_now = false;
  std::int32_t number = 0;
  std::string value;
  switch (s.kind) {
    case kind::integer:
    case kind::byte: number = ini.read_integer(s.section, s.key, s.number_default); break;
    case kind::boolean: number = ini.read_bool(s.section, s.key, s.number_default != 0); break;
    case kind::text: value = ini.read_string(s.section, s.key, s.text_default); break;
    case kind::short_text:
      value = ini.read_string(s.section, s.key, s.text_default);
      if (value.size() > short_text_length) value.resize(short_text_length);
      break;
    case kind::password: {
      std::string stored = ini.read_string(s.section, s.key, s.text_default);
      value = password_from_ini(stored, keys);
      hashed_now = value != stored;
      rt::wipe(stored);
      break;
    }
  }
  std::visit(assign{number, value}, s.field(d));
  return hashed_now;
}

void write_row(rt::ini_file& ini, const setting& s, t_ini_data& d) {
  const char* key = s.saved_key ? s.saved_key : s.key;
  const setting_field field = s.field(d);
  switch (s.kind) {
    case kind::integer:
    case kind::byte: ini.write_integer(s.section, key, std::visit(field_number{}, field)); break;
    case kind::boolean: ini.write_bool(s.section, key, std::visit(field_number{}, field)); break;
    case kind::text:
    case kind::short_text:
    case kind::password: ini.write_string(s.section, key, std::visit(field_text{}, field)); break;
  }
}

}  // namespace

std::span<const setting> settings_table() { return rows; }

void reset_settings(t_ini_data& d) {
  for (const setting& s : rows) {
    const std::string def = is_text(s.kind) ? s.text_default : "";
    std::visit(assign{s.number_default, def}, s.field(d));
  }
}

ini_load_result load_ini(const std::string& program_dir, settings_listener* listener,
                         rt::key_source* keys) {
  rt::ini_file ini(program_dir + ini_file_name);
  for (const setting& s : rows) {
    if (read_row(ini, s, engine::ini_data, keys ? *keys : rt::portable_key_source())) {
      // The older form can be turned back into the password: it leaves the file now, not
      // at the exit. A file that cannot be written now gets it at the exit's save, which
      // reports a failure.
      try {
        write_row(ini, s, engine::ini_data);
      } catch (const rt::io_error&) {
      }
    }
    if (!listener) continue;
    switch (s.notice) {
      case load_notice::none: break;
      case load_notice::tray_icon:
        listener->set_tray_icon_active(engine::ini_data.use_system_tray);
        break;
      case load_notice::hint_style: listener->set_hint_style(window_color, hint_pause_ms); break;
      case load_notice::full_text:
        listener->set_full_text_display(engine::ini_data.full_text_display);
        break;
    }
  }
  // A number reads the same whatever the default; anything else gives the default.
  ini_load_result result;
  result.list_width_stored =
      ini.read_integer(list_win, "Width", 0) == ini.read_integer(list_win, "Width", 1);
  return result;
}

void save_password(const std::string& program_dir) {
  rt::ini_file ini(program_dir + ini_file_name);
  for (const setting& s : rows)
    if (s.kind == kind::password) write_row(ini, s, engine::ini_data);
}

void save_ini(const std::string& program_dir) {
  rt::ini_file ini(program_dir + ini_file_name);
  ini.hold_writes();
  for (const setting& s : rows) write_row(ini, s, engine::ini_data);
  ini.flush();
}

}  // namespace reminder
