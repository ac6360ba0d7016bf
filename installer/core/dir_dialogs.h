// The decisions of the directory dialogs: the key filter of a new folder's name, the
// path it makes, the folder the directory box opens at and its not-ready message.
#pragma once

#include <functional>
#include <string>

namespace qz {

enum class name_key { pass, ok, cancel, refuse };

// What a character typed into the new folder's name does: Enter acts as OK, Esc as
// Cancel; letters, digits, blank, - . @ _ ~ and backspace pass; anything else (a
// backslash, a colon, control characters, bytes above 127) is refused with a beep.
name_key filter_directory_name_key(char c);

// The base with one backslash behind it, then the name as typed (not trimmed).
std::string new_directory_path(const std::string& base, const std::string& name);

// The folder the directory box opens at: the deepest existing folder of the one asked
// for (it may have just disappeared, as a removed disk's source folder does), or C:
// when none of it exists. Without a trailing backslash except at a drive root.
std::string opening_directory(const std::string& wanted,
                              const std::function<bool(const std::string&)>& is_directory);

// "Drive:  X: not ready." for the drive letter, in capitals.
std::string drive_not_ready_message(char drive);

// The error code of a drive that is not ready.
constexpr unsigned long drive_not_ready_code = 21;

}  // namespace qz
