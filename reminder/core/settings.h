// Reading and writing the settings record engine::ini_data from and to "PlimPro.ini" in
// the program's folder. Every setting is one row of settings_table: load_ini, save_ini and
// reset_settings all walk the same rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "engine/ini_data.h"
#include "platform/portable/crypto.h"

namespace reminder {

constexpr const char* ini_file_name = "PlimPro.ini";

// The window colour, clWindow: a system colour (0x80000000 plus COLOR_WINDOW).
constexpr engine::color window_color = static_cast<engine::color>(0x80000005u);
constexpr int hint_pause_ms = 400;

// How a setting's value is read and written.
enum class setting_kind {
  integer,     // a 32-bit integer (colours too)
  boolean,     // written 0 or 1, read as any integer, non-zero true
  byte,        // an integer of which the low byte is kept
  text,        // a string as it stands
  short_text,  // a string cut to its first 80 characters when read
  password,    // the lock password's stored form (reminder/core/password.h), as it stands
};

// What load_ini tells its listener right after reading a row.
enum class load_notice { none, tray_icon, hint_style, full_text };

// The field of the record that a row reads and writes.
using setting_field = std::variant<std::int32_t*, bool*, std::uint8_t*, std::string*>;

struct setting {
  const char* section;
  const char* key;
  setting_kind kind;
  setting_field (*field)(engine::t_ini_data&);
  std::int32_t number_default;  // integer, boolean and byte rows
  const char* text_default;     // text rows
  const char* saved_key;        // the key's spelling in a write, when it differs from key
  load_notice notice;
};

// Every setting, in the order the file holds them.
std::span<const setting> settings_table();

// Every field of the record at its default.
void reset_settings(engine::t_ini_data& d);

// Told what load_ini sets outside the settings: the main window fills these in.
class settings_listener {
 public:
  virtual ~settings_listener() = default;
  // Right after "Use System Tray" is read: the tray icon is made active or inactive.
  virtual void set_tray_icon_active(bool active) = 0;
  // After "Display Hints": the application's hint colour and hint pause.
  virtual void set_hint_style(engine::color color, int pause_ms) = 0;
  // After "Full Text Display" (the list font's keys are read by then): the event list
  // gives its items one fixed height, or each its own.
  virtual void set_full_text_display(bool /*on*/) {}
};

// What the file held besides the values.
struct ini_load_result {
  // The list window's width was stored (a number): without it the window takes a width
  // that shows its columns.
  bool list_width_stored = false;
};

// Fills engine::ini_data from program_dir + "PlimPro.ini" (program_dir ends with the path
// delimiter). A missing file, section or key, or a value that is no number where a number
// belongs, gives the field's default; nothing is reported. A lock password that an older
// version stored is hashed here with keys (nullptr: the portable source) and written to
// the file in that form at once (when the file cannot be written then, at the next save).
ini_load_result load_ini(const std::string& program_dir, settings_listener* listener = nullptr,
                         rt::key_source* keys = nullptr);

// Writes the lock password's stored form alone, as save_ini would. Throws rt::io_error as
// save_ini does.
void save_password(const std::string& program_dir);

// Writes every field of engine::ini_data to program_dir + "PlimPro.ini", all keys in one
// write of the file. Throws rt::io_error "Unable to write to <path>" when the file cannot
// be written; it then keeps every old value rather than a part of the new ones.
void save_ini(const std::string& program_dir);

}  // namespace reminder
