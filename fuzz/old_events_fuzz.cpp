// Any bytes as an event file of either older layout: what reads without damage are events
// that the current event file holds, and the file written from them reads back whole and
// writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ini_data.h"
#include "fuzz/fuzz_checks.h"
#include "reminder/core/conversion.h"
#include "reminder/core/event_file.h"
#include "reminder/core/event_store.h"

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::t_ini_data settings;
  settings.default_sound_type = 2;
  settings.default_sound_path = "bell.wav";
  for (reminder::old_layout layout : {reminder::old_layout::v162, reminder::old_layout::v202}) {
    reminder::old_events read = reminder::read_old_events(
        layout, bytes, settings, [](const std::string& path) { return path.size() % 3 == 0; });
    if (read.damaged || read.current_format) {
      check(read.events.empty());
      continue;
    }
    reminder::event_store store;
    for (const auto& ev : read.events) check(reminder::fits_event_file(ev->data));
    store.add_all(std::move(read.events));
    // Reals come back as the file's decimals keep them, so the written bytes are compared.
    const std::string written = reminder::format_event_file(store);
    reminder::parsed_events again = reminder::parse_event_file(written);
    check(!again.damaged);
    check(static_cast<int>(again.events.size()) == store.count());
    reminder::event_store second;
    second.add_all(std::move(again.events));
    check(reminder::format_event_file(second) == written);
  }
  return 0;
}
