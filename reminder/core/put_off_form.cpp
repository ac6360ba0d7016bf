#include "reminder/core/put_off_form.h"

#include "engine/period.h"
#include "engine/period_parser.h"
#include "platform/portable/date_format.h"
#include "platform/portable/errors.h"

namespace reminder {

bool put_off_fits(const engine::t_event_data& d, std::int32_t count, std::uint8_t unit,
                  double now) {
  if (d.recurr_count < 1) return true;
  double next;
  try {
    next = engine::add_period(d.recurr_count, d.recurr_unit, d.date + d.time);
    if (d.warn_count > 0) next = engine::add_period(-d.warn_count, d.warn_unit, next);
  } catch (const rt::convert_error&) {
    return true;  // no next occurrence inside the calendar: nothing to collide with
  }
  const double margin = next - engine::add_period(count, unit, now);
  return margin > engine::tolerance;
}

put_off_reading read_put_off(const std::string& text, const engine::t_event_data& d, double now,
                             std::uint8_t last_unit) {
  put_off_reading r;
  r.unit = last_unit;
  engine::parse_status status;
  r.count = engine::period_text_to_count(text, r.unit, status);
  r.label = put_off_invalid;
  if (status != engine::parse_status::recognised) return r;
  double until;
  try {
    until = engine::add_period(r.count, r.unit, now);
  } catch (const rt::convert_error&) {
    return r;  // beyond the year 9999: such a put-off cannot be stored
  }
  r.valid = true;
  r.label = put_off_fits(d, r.count, r.unit, now)
                ? rt::format_date_time("\"Event will occur on \"ddd ddddd, \"at\" t", until)
                : put_off_collides;
  return r;
}

}  // namespace reminder
