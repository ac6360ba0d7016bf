// The lock password's scrambling for the INI file. Both work on the text in place and
// keep its length.
#pragma once

#include <string>

namespace reminder {

void scramble_password(std::string& text);
void unscramble_password(std::string& text);

}  // namespace reminder
