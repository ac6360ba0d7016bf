// Any bytes as an event file: the readings of the writer's layout give the events, and the
// damage, that the token reading alone gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "reminder/core/event_format.h"

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const reminder::parsed_events fast = reminder::parse_event_file(bytes);
  const reminder::parsed_events tokens = reminder::parse_event_file_by_tokens(bytes);
  check(fast.damaged == tokens.damaged);
  check(fast.events.size() == tokens.events.size());
  for (std::size_t i = 0; i < fast.events.size(); ++i) {
    check(fast.events[i]->data == tokens.events[i]->data);
  }
  return 0;
}
