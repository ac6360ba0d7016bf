// Events as a damaged event file could hold them: creating one and computing its next
// triggers never raises (but for a warning reaching outside the calendar at creation),
// every search ends, and an event acknowledged at a minute is no longer due at it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/event.h"
#include "engine/exceptions.h"
#include "platform/portable/datetime.h"

namespace {

struct reader {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::int32_t small(int range) {
    return static_cast<std::int32_t>(byte() % (2 * range + 1)) - range;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine;
  reader r{data, size};
  const double base = rt::encode_date(2024, 3, 5);
  t_event_data d;
  d.date = base + r.small(100) * 37 + (r.byte() % 8 == 0 ? 2900000 : 0);
  d.time = (r.byte() % 96) / 96.0;
  d.recurr_count = r.small(6);
  d.recurr_unit = r.byte() % 8;
  d.warn_count = r.small(3);
  d.warn_unit = r.byte() % 7;
  d.rewarn_count = r.small(3);
  d.rewarn_unit = r.byte() % 7;
  d.month_weekday = r.small(9);
  d.month_nth = r.small(9);
  if (r.byte() % 2) d.until_date = d.date + r.byte() * 3;
  d.trigger_datetime = d.date + d.time;
  curr_date_time = base + r.small(400) + 0.5 + 1.0 / rt::ms_per_day;
  d.exceptions.assign(reinterpret_cast<const char*>(r.data), r.size);

  exceptions_allow(d.exceptions, d.date + d.time);
  t_event loaded(d, false);
  try {
    t_event created(d, true);
  } catch (const rt::convert_error&) {
  }
  const double now = curr_date_time;
  for (int i = 0; i < 3; ++i) loaded.update_trigger_datetime(now);
  if (loaded.due(now)) std::abort();
  return 0;
}
