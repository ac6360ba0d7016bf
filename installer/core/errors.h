// Exceptions that the installer's helpers raise and that end a script run.
#pragma once

#include <stdexcept>
#include <string>

namespace qz {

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
