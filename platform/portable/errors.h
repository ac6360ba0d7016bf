// Exceptions of the run-time layer.
#pragma once

#include <stdexcept>
#include <string>

namespace rt {

// A value that cannot be converted: a date that cannot exist, a number that is not one.
class convert_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be read or written.
class io_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rt
