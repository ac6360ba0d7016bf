// Period texts: the parse never fails, its status and results hang together, and the
// letter case of A..Z changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/period.h"
#include "engine/period_parser.h"
#include "fuzz/fuzz_checks.h"
#include "platform/portable/strings.h"

using fuzz::check;
using rt::lower_case;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::uint8_t unit = 77;
  engine::parse_status parsed;
  const std::int32_t count = engine::period_text_to_count(text, unit, parsed);
  const auto status = static_cast<std::int32_t>(parsed);
  const bool empty_or_none = text.empty() || text == "none";
  check((status == 1) == empty_or_none);
  switch (status) {
    case 0: check(count > 0 && count <= 2 * 19998 && unit <= engine::unit_year); break;
    case 1: check(count == 0 && unit == 77); break;
    case 2: check(count == 0 && unit == 0); break;
    default: check(false);
  }
  const std::string lowered = lower_case(text);
  if (!empty_or_none && lowered != "none") {
    std::uint8_t unit2 = 77;
    engine::parse_status status2;
    check(engine::period_text_to_count(lowered, unit2, status2) == count);
    check(unit2 == unit && status2 == parsed);
  }
  return 0;
}
