// Helpers shared by the parser fuzz targets.
#pragma once

#include <cstdlib>
#include <string>

namespace fuzz {

// Ends the run as a crash, which libFuzzer reports with the input.
inline void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace fuzz
