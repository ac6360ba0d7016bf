// Reading and writing the settings record engine::ini_data from and to "PlimPro.ini" in
// the program's folder.
#pragma once

#include <functional>
#include <string>

#include "engine/ini_data.h"
#include "platform/portable/crypto.h"

namespace reminder {

constexpr const char* ini_file_name = "PlimPro.ini";

// The window colour, clWindow: a system colour (0x80000000 plus COLOR_WINDOW).
constexpr engine::color window_color = static_cast<engine::color>(0x80000005u);
constexpr int hint_pause_ms = 400;

// What load_ini sets outside the settings: the main window fills these in.
struct settings_hooks {
  // Right after "Use System Tray" is read: the tray icon is made active or inactive.
  std::function<void(bool active)> set_tray_icon_active;
  // After "Display Hints": the application's hint colour and hint pause.
  std::function<void(engine::color color, int pause_ms)> set_hint_style;
  // Hashes a password that an older version stored (nullptr: the portable source).
  rt::key_source* keys = nullptr;
};

// Fills engine::ini_data from program_dir + "PlimPro.ini" (program_dir ends with the path
// delimiter). A missing file, section or key, or a value that is no number where a number
// belongs, gives the field's default; nothing is reported. The lock password is held as
// its stored form (reminder/core/password.h); an older file's password is hashed here and
// reaches the file in that form at the next save.
void load_ini(const std::string& program_dir, const settings_hooks& hooks = {});

// Writes every field of engine::ini_data to program_dir + "PlimPro.ini", key by key.
// Throws rt::io_error "Unable to write to <path>" at the first key that cannot be
// written; the keys before it are written, those after keep their old values.
void save_ini(const std::string& program_dir);

}  // namespace reminder
