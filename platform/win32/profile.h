// The Windows profile file "Win.Ini" (the Windows directory's), read through Windows.
#pragma once

#include <string>

namespace ui {

// A text key of a section; def when the section or the key is missing. Values are read
// through a buffer of 1024 characters, as the INI-file class reads them.
std::string read_win_ini_string(const std::string& section, const std::string& key,
                                const std::string& def);

}  // namespace ui
