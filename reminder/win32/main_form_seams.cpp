// The main window's link to the startup-folder picker. It does the least the window needs
// until its own part of the program fills it in.
#include "platform/win32/application.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/sched_ev_form.h"

namespace reminder {

// The startup-folder picker: until it exists the folder is left as it is.
std::optional<std::string> choose_startup_folder(ui::form&) { return std::nullopt; }

}  // namespace reminder
