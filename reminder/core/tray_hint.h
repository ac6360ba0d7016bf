// The tray icon's hint, which is also the taskbar button's caption.
#pragma once

#include <string>

namespace reminder {

constexpr const char* program_title = "Plimora Pro";

// The date and time of now ("ddd ddddd t") when the date hint is on, else the program's
// title.
std::string tray_hint_text(bool tray_date_hint, double now);

}  // namespace reminder
