// A plain message box of the installer.
#pragma once

#include <string>

namespace qz {

// Shows `text` in a message box with an OK button, captioned with the program's name.
void show_message(const std::string& text);

}  // namespace qz
