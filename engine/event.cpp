#include "engine/event.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/exceptions.h"
#include "engine/ini_data.h"
#include "engine/next_trigger.h"
#include "engine/period.h"
#include "platform/portable/date_format.h"
#include "platform/portable/datetime.h"
#include "platform/portable/strings.h"

namespace engine {

const char* const no_text_entered = "No text entered";
const char* const ordinal_suffixes[5] = {"", "st", "nd", "rd", "th"};

double curr_date_time = 0;
std::int32_t next_item_height = 0;

void init_event_unit() { next_item_height = 200; }

t_event::t_event(t_event_data d, bool recompute) : data(std::move(d)) {
  if (data.sound_path.size() > sound_path_max) data.sound_path.resize(sound_path_max);
  if (!recompute) return;
  // A monthly weekday or last-day rule survives only with a recurrence in months.
  if (data.recurr_unit != unit_month) data.month_weekday = 0;
  double occurrence = data.date + data.time;
  bool announced = true;
  if (data.recurr_count != 0 && !data.exceptions.empty()) {
    // The first trigger goes to the first occurrence that the exceptions allow, from the
    // entered one on, whatever the current time.
    double first = occurrence;
    announced = find_allowed_occurrence(data, exception_filter(data.exceptions),
                                        -std::numeric_limits<double>::infinity(), true, first);
    if (announced && first != occurrence) {
      occurrence = first;
      data.date = std::trunc(first);
      data.time = first - data.date;
    }
  }
  data.trigger_datetime =
      announced ? subtract_period(data.warn_count, data.warn_unit, occurrence) : no_date;
  // An edit cancels a pending put-off.
  if (data.put_off_datetime > tolerance) data.put_off_datetime = 0;
}

std::unique_ptr<t_event> t_event::create(t_event_data data, bool recompute) {
  return std::make_unique<t_event>(std::move(data), recompute);
}

void t_event::put_off(std::int32_t count, std::uint8_t unit) {
  data.put_off_datetime = add_period(count, unit, curr_date_time);
}

bool t_event::expired() const { return std::fabs(data.trigger_datetime - no_date) < 1.0; }

double t_event::get_trigger_datetime() const { return data.trigger_datetime; }

bool t_event::due(double now) const { return now + tolerance > data.trigger_datetime; }

bool sort_key_maker::operator()(const t_event& ev, std::string& key) {
  const t_event_data& data = ev.data;
  // The first key is in order; one after a key of the other kind is not told against it.
  const key_kind kind = ini_data.sort_by_text ? key_kind::by_text : key_kind::by_date;
  const key_kind last = std::exchange(last_kind_, kind);
  if (kind == key_kind::by_text) {
    key = data.text.substr(0, 30);
    const bool in_order =
        last == key_kind::none || (last == kind && rt::compare_text(key, last_text_) >= 0);
    last_text_ = key;
    return in_order;
  }
  // As "%.4d%.2d%.2d%.2d%.2d" formats them: decoding gives years 1..9999 only, so every
  // field has its width exactly. A load of many events builds a key for each: the digits
  // go in pairs, joined in registers, and into the key in two stores that its copy reads
  // back at once.
  if (data.date != date_) {
    const rt::date_parts d = rt::decode_date(data.date);
    const auto pairs = [](unsigned a, unsigned b) {
      return rt::joined_words(rt::two_digits_word(a), rt::two_digits_word(b));
    };
    date_digits_ = rt::joined_words(
        pairs(static_cast<unsigned>(d.year / 100), static_cast<unsigned>(d.year % 100)),
        pairs(static_cast<unsigned>(d.month), static_cast<unsigned>(d.day)));
    date_number_ = static_cast<std::uint64_t>(d.year) * 10000 +
                   static_cast<std::uint64_t>(d.month) * 100 + static_cast<std::uint64_t>(d.day);
    date_ = data.date;
  }
  // A time of day, as every stored time is, needs only its hour and minute.
  int hour, minute;
  if (data.time >= 0 && data.time < 1) {
    // The millisecond it rounds to, as rt::decode_time rounds it: from one millisecond on
    // the sum is exact and its whole part is the rounding (below, both give minute 0).
    auto ms = static_cast<std::uint32_t>(data.time * rt::ms_per_day + 0.5);
    if (ms >= std::uint32_t{86400000}) ms -= 86400000;
    const std::uint32_t minutes = ms / 60000;
    hour = static_cast<int>(minutes / 60);
    minute = static_cast<int>(minutes % 60);
  } else {
    const rt::time_parts t = rt::decode_time(data.time);
    hour = t.hour;
    minute = t.minute;
  }
  const std::uint32_t hour_minute =
      rt::joined_words(rt::two_digits_word(static_cast<unsigned>(hour)),
                       rt::two_digits_word(static_cast<unsigned>(minute)));
  char buf[12];
  std::memcpy(buf, &date_digits_, 8);
  std::memcpy(buf + 8, &hour_minute, 4);
  key.assign(buf, sizeof buf);
  // Keys of twelve digits sort as the numbers they write.
  const std::uint64_t number =
      date_number_ * 10000 + static_cast<std::uint64_t>(hour * 100 + minute);
  const bool in_order = last == key_kind::none || (last == kind && number >= last_number_);
  last_number_ = number;
  return in_order;
}

void t_event::get_sort_str(std::string& key) const {
  sort_key_maker make;
  make(*this, key);
}

std::string t_event::get_sort_str() const {
  std::string key;
  get_sort_str(key);
  return key;
}

namespace {

// Short day name, a space and the short date.
std::string day_and_date(double dt) {
  return rt::format_date_time("ddd ", dt) + rt::format_date_time("ddddd", dt);
}

std::string file_name(const std::string& path) {
  const std::size_t delimiter = path.find_last_of("\\/:");
  return delimiter == std::string::npos ? path : path.substr(delimiter + 1);
}

void join(std::string& description, const std::string& part) {
  description = rt::format("%s, %s", description.c_str(), part.c_str());
}

}  // namespace

void t_event::get_list_item_str(std::string& s) const {
  const t_event_data& d = data;
  std::string desc;
  if (d.month_weekday > 0 && d.recurr_count > 0) {
    const char* suffix = d.month_nth >= 1 && d.month_nth <= 4 ? ordinal_suffixes[d.month_nth] : "";
    desc = rt::format("%s%d%s ", desc.c_str(), d.month_nth, suffix);
  }
  desc += rt::format_date_time("ddd ", d.date);
  desc += rt::format_date_time("ddddd", d.date);
  desc += ", at " + rt::format_date_time("t", d.time);
  if (d.put_off_datetime > tolerance) {
    desc += " (put off to " + day_and_date(d.trigger_datetime) + " at " +
            rt::format_date_time("t", d.trigger_datetime) + ")";
  }
  if (d.recurr_count > 0) join(desc, format_period(d.recurr_count, d.recurr_unit, "every %d %s"));
  if (d.until_date < no_date - tolerance) desc += ", until " + day_and_date(d.until_date);
  if (d.warn_count > 0) join(desc, format_period(d.warn_count, d.warn_unit, "warn %d %s before"));
  if (d.rewarn_count > 0) {
    join(desc, format_period(d.rewarn_count, d.rewarn_unit, "re-warn every %d %s"));
  }
  if (d.reserved_count > 0) {
    join(desc, format_period(d.reserved_count, d.reserved_unit, "%d %s reserved"));
  }
  switch (d.sound_type) {
    case sound_none: join(desc, "no sound"); break;
    case sound_beeps: join(desc, "announced by beeps"); break;
    case sound_wave_file: join(desc, "announced by " + file_name(d.sound_path)); break;
    default: break;  // a sound type no editor makes: no sound part
  }
  s = rt::format("%s%s", d.text.substr(0, 255).c_str(), desc.c_str());
}

std::string t_event::get_list_item_str() const {
  std::string s;
  get_list_item_str(s);
  return s;
}

}  // namespace engine
