// Any bytes as an event file: a file that loads without the damage message writes back
// to a file that loads, undamaged, as the same events, and writing those gives the same
// bytes again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ini_data.h"
#include "fuzz/fuzz_checks.h"
#include "reminder/core/event_file.h"
#include "reminder/core/event_store.h"

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::ini_data.sort_by_text = size > 0 && (data[size - 1] & 1) != 0;
  reminder::parsed_events first = reminder::parse_event_file(bytes);
  if (first.damaged) return 0;
  reminder::event_store store;
  store.add_all(std::move(first.events));
  const std::string written = reminder::format_event_file(store);
  const reminder::parsed_events again = reminder::parse_event_file(written);
  check(!again.damaged);
  check(static_cast<int>(again.events.size()) == store.count());
  for (int i = 0; i < store.count(); ++i) {
    check(again.events[static_cast<std::size_t>(i)]->data == store.at(i).data);
  }
  reminder::event_store second;
  for (const auto& ev : again.events) second.add(engine::t_event::create(ev->data, false));
  check(reminder::format_event_file(second) == written);
  return 0;
}
