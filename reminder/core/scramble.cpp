#include "reminder/core/scramble.h"

namespace reminder {

// The substitution tables are not in yet: the password is stored as it is typed.
void scramble_password(std::string&) {}
void unscramble_password(std::string&) {}

}  // namespace reminder
