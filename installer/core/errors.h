// The statuses that the installer's helpers report, and the exceptions they raise that
// end a script run.
#pragma once

#include <stdexcept>
#include <string>

namespace qz {

// What a file, directory or shortcut helper reports beside its message (0 success, a
// negative value failure). A directory command takes it as the run status, so that a
// failure ends the run; "run" and the script's loading report with it too.
enum helper_status : int {
  status_ok = 0,
  status_cannot_open = -1,     // a file cannot be read or written there; no place for a link
  status_cannot_make = -2,     // a file, a directory or a shortcut could not be made
  status_already_exists = -3,  // a file or a directory of that name stands there
};

// A directory of a tree that cannot be removed; `code` is the system's error code.
class in_out_error : public std::runtime_error {
 public:
  in_out_error(const std::string& what, unsigned long code)
      : std::runtime_error(what), code(code) {}
  unsigned long code;
};

// The shell-link object cannot be made or lacks an interface.
class ole_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A registry value that exists but cannot be read as text.
class registry_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command line that is too long to start.
class command_line_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qz
