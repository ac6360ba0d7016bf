// The date-time formatter's locale settings from the Windows user locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/portable/date_format.h"

namespace ui {

// Names, formats, AM/PM strings and separators of LOCALE_USER_DEFAULT; a value that
// Windows does not give keeps its English one.
rt::format_settings system_format_settings();

// rt::locale_settings() := system_format_settings(). Called once at start-up.
void load_locale_settings();

}  // namespace ui
