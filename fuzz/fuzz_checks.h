// Helpers shared by the parser fuzz targets.
#pragma once

#include <cstdlib>
#include <string>

namespace fuzz {

// Ends the run as a crash, which libFuzzer reports with the input.
inline void check(bool ok) {
  if (!ok) std::abort();
}

// Lower-cases A to Z only, as the parsers do.
inline std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace fuzz
