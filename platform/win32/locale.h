// The date-time formatter's locale settings from the Windows user locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/portable/date_format.h"

namespace ui {

// A Windows date or time picture (GetLocaleInfo's form: d M y g h H m s t, text in single
// quotes, '' for a quote) in the formatter's pattern letters. Every other character is
// kept literally; the era (g) is left out.
std::string translate_date_time_picture(std::string_view picture);

// The time picture without its seconds and the separator before them: "h:mm:ss tt" gives
// "h:mm tt".
std::string without_seconds(std::string_view picture);

// Names, formats, AM/PM strings and separators of LOCALE_USER_DEFAULT; a value that
// Windows does not give keeps its English one.
rt::format_settings system_format_settings();

// rt::locale_settings() := system_format_settings(). Called once at start-up.
void load_locale_settings();

}  // namespace ui
