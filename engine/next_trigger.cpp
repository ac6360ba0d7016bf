// The next-trigger computation of an event: put-off, single and recurring events, repeated
// early warnings, and the advance to the next allowed occurrence.
#include "engine/next_trigger.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "engine/exceptions.h"
#include "engine/period.h"
#include "platform/portable/datetime.h"

namespace engine {

namespace {

constexpr double half_ms = 0.5 / rt::ms_per_day;
constexpr std::int64_t week_minutes = 10080;
constexpr std::int64_t day_minutes = 1440;
// Months after which the calendar repeats with its weekdays: 400 years.
constexpr std::int64_t calendar_cycle_months = 4800;

std::int64_t unit_minutes(std::uint8_t unit) {
  switch (unit) {
    case unit_minute: return 1;
    case unit_hour: return 60;
    case unit_day: return day_minutes;
    default: return week_minutes;
  }
}

long double unit_step(std::uint8_t unit) {
  switch (unit) {
    case unit_minute: return 1.0L / 1440;
    case unit_hour: return 1.0L / 24;
    case unit_day: return 1.0L;
    default: return 7.0L;
  }
}

int minute_of_day(double dt) {
  const rt::time_parts t = rt::decode_time(dt);
  return t.hour * 60 + t.minute;
}

// The occurrences of one event, counted from its current occurrence (step 0).
class series {
 public:
  series(const t_event_data& d, double ev) : current_(ev), count_(d.recurr_count) {
    // A series that cannot move forward, or that starts outside the calendar, has no
    // further occurrence.
    if (count_ <= 0 || !(ev >= rt::min_date_time && ev <= rt::max_date_time)) return;
    if (d.month_weekday != 0) {
      weekday_ = d.month_weekday;
      nth_ = d.month_nth;
      const bool rule_ok = nth_ == 7 || (weekday_ >= 1 && weekday_ <= 7 && nth_ >= 1 && nth_ <= 6);
      if (!rule_ok) return;
      const rt::date_parts p = rt::decode_date(ev);
      month_index_ = static_cast<std::int64_t>(p.year) * 12 + (p.month - 1);
      time_of_day_ = rt::time_of(ev);
      kind_ = kind::monthly;
      cycle_ = calendar_cycle_months;
    } else if (d.recurr_unit == unit_month || d.recurr_unit == unit_year) {
      unit_ = d.recurr_unit;
      kind_ = kind::calendar;
      // A clamped day only ever gets shorter (at most three times) before the calendar
      // cycle repeats the weekdays.
      cycle_ = 4 * (unit_ == unit_month ? calendar_cycle_months : calendar_cycle_months / 12) + 12;
    } else {
      kind_ = kind::fixed;
      start_ = ev;
      step_ = static_cast<long double>(count_) * unit_step(d.recurr_unit);
      step_minutes_ = count_ * unit_minutes(d.recurr_unit);
      cycle_ = week_minutes / std::gcd(step_minutes_, week_minutes);
    }
  }

  bool can_step() const { return kind_ != kind::none; }
  double value() const { return current_; }
  std::int64_t index() const { return index_; }
  // Steps after which the weekday and time of day of the occurrences repeat.
  std::int64_t cycle() const { return cycle_; }
  bool same_time_of_day() const { return kind_ != kind::fixed || step_minutes_ % day_minutes == 0; }
  bool same_weekday() const {
    return (kind_ == kind::fixed && step_minutes_ % week_minutes == 0) ||
           (kind_ == kind::monthly && nth_ != 7);
  }

  // One occurrence on; false when it would lie past the calendar.
  bool next() {
    switch (kind_) {
      case kind::fixed: return go_to(index_ + 1);
      case kind::calendar: try { current_ = add_period(count_, unit_, current_);
        } catch (const rt::convert_error&) {
          return false;
        }
        ++index_;
        return true;
      case kind::monthly: return next_monthly();
      case kind::none: break;
    }
    return false;
  }

  // At least one step, then on to the first occurrence at or after threshold. Only a
  // fixed step jumps; the others step once.
  bool skip_to(double threshold) {
    if (kind_ != kind::fixed) return next();
    if (threshold > rt::max_date_time + 1) return false;
    std::int64_t k = index_ + 1;
    const long double need = std::ceil((static_cast<long double>(threshold) - start_) / step_);
    if (need > k) k = static_cast<std::int64_t>(need);
    while (k > index_ + 1 && at(k - 1) >= threshold) --k;
    while (at(k) < threshold) ++k;
    return go_to(k);
  }

  // At least one step, then on to the first occurrence after `after`.
  bool first_after(double after) {
    if (kind_ != kind::fixed) {
      do {
        if (!next()) return false;
      } while (current_ <= after);
      return true;
    }
    if (after > rt::max_date_time + 1) return false;
    std::int64_t k = 1;
    const long double need = std::floor((static_cast<long double>(after) - start_) / step_) + 1;
    if (need > k) k = static_cast<std::int64_t>(need);
    while (k > 1 && at(k - 1) > after) --k;
    while (at(k) <= after) ++k;
    return go_to(k);
  }

 private:
  enum class kind { none, fixed, calendar, monthly };

  double at(std::int64_t k) const {
    return static_cast<double>(start_ + static_cast<long double>(k) * step_);
  }

  bool go_to(std::int64_t k) {
    const double v = at(k);
    if (!(v <= rt::max_date_time)) return false;
    current_ = v;
    index_ = k;
    return true;
  }

  // The rule's day in the next month of the series that has one.
  bool next_monthly() {
    for (std::int64_t tries = 0; tries < calendar_cycle_months; ++tries) {
      month_index_ += count_;
      ++index_;
      const std::int64_t year = month_index_ / 12;
      const int month = static_cast<int>(month_index_ % 12) + 1;
      if (year > rt::max_year) return false;
      const auto y = static_cast<std::uint16_t>(year);
      const auto m = static_cast<std::uint16_t>(month);
      if (nth_ == 5 && count_weekday_in_month(weekday_, y, m) < 5) continue;
      current_ = add_monthly_special(0, weekday_, nth_,
                                     rt::combine(rt::encode_date(y, m, 1), time_of_day_));
      return true;
    }
    return false;
  }

  kind kind_ = kind::none;
  double current_;
  std::int64_t index_ = 0;
  std::int64_t cycle_ = 0;
  std::int32_t count_;
  // fixed
  long double start_ = 0;
  long double step_ = 0;
  std::int64_t step_minutes_ = 0;
  // calendar
  std::uint8_t unit_ = 0;
  // monthly
  std::int32_t weekday_ = 0;
  std::int32_t nth_ = 0;
  std::int64_t month_index_ = 0;
  double time_of_day_ = 0;
};

bool past_until(const t_event_data& d, double occurrence) {
  return std::trunc(occurrence) > d.until_date + tolerance;
}

bool search(const t_event_data& d, const exception_filter& ex, double after, bool include_start,
            double& ev) {
  if (include_start && ex.allows(ev)) return true;
  series s(d, ev);
  if (!s.can_step() || ex.refuses_every_weekday() || ex.refuses_every_minute()) return false;
  if (!s.first_after(after)) return false;
  // Date tokens apply to one year only; from the next year on, the weekday and time of day
  // alone decide, and they repeat after one cycle of the series.
  double free_from = -std::numeric_limits<double>::infinity();
  if (ex.has_dates()) {
    free_from = ex.year() < rt::max_year ? rt::encode_date(ex.year() + 1, 1, 1)
                                         : std::numeric_limits<double>::infinity();
  }
  std::int64_t free_start = -1;
  for (;;) {
    const double v = s.value();
    if (past_until(d, v)) return false;
    if (v >= free_from) {
      if (free_start < 0) free_start = s.index();
      if (s.index() - free_start >= s.cycle()) return false;
    }
    const int minute = minute_of_day(v);
    const bool day_refused = ex.refuses_day(v);
    if (!day_refused && !ex.refuses_minute(minute)) {
      ev = v;
      return true;
    }
    if (s.same_time_of_day() && ex.refuses_minute(minute)) return false;
    if (s.same_weekday() && ex.refuses_weekday(rt::day_of_week(v))) return false;
    const double day = std::trunc(v);
    const double threshold =
        day_refused ? day + 1 - half_ms : day + ex.next_free_minute(minute) * one_minute - half_ms;
    if (!s.skip_to(threshold)) return false;
  }
}

// The next repetition of the early warning after now, counted from the
// trigger just announced, never later than the occurrence ev (which lies after now).
void repeat_warning(t_event_data& d, double now, double ev) {
  const double limit = now + tolerance;
  double trigger = d.trigger_datetime;
  if (d.rewarn_count < 0 || !(trigger >= rt::min_date_time)) {
    trigger = ev;  // a repetition that goes backwards, or from nowhere, never comes
  } else if (trigger > ev + tolerance) {
    trigger = ev;  // every repetition would fall after the occurrence
  } else if (d.rewarn_unit == unit_month || d.rewarn_unit == unit_year) {
    do {
      trigger = add_period(d.rewarn_count, d.rewarn_unit, trigger);
    } while (trigger <= limit);
  } else {
    const long double step = static_cast<long double>(d.rewarn_count) * unit_step(d.rewarn_unit);
    const long double from = trigger;
    auto at = [&](std::int64_t n) { return static_cast<double>(from + n * step); };
    std::int64_t k = 1;
    const long double need = std::floor((static_cast<long double>(limit) - from) / step) + 1;
    if (need > k) k = static_cast<std::int64_t>(need);
    while (k > 1 && at(k - 1) > limit) --k;
    while (at(k) <= limit) ++k;
    trigger = at(k);
  }
  d.trigger_datetime = trigger > ev + tolerance ? ev : trigger;
}

// An event that does not recur.
void single_event(t_event_data& d, double now, double ev) {
  if (d.warn_count == 0) {
    d.trigger_datetime = no_date;
  } else if (ev - tolerance <= now) {
    d.trigger_datetime = no_date;
  } else if (d.rewarn_count == 0) {
    d.trigger_datetime = ev;
  } else {
    repeat_warning(d, now, ev);
  }
}

// A recurring event. Moves ev to the next allowed occurrence when the
// occurrence itself was announced; returns the new occurrence, or 0.
double recurring_event(t_event_data& d, double now, double& ev) {
  if (d.warn_count != 0 && ev - tolerance > now) {
    // The announcement was the early warning or one of its repetitions.
    if (d.rewarn_count == 0) {
      d.trigger_datetime = ev;
    } else {
      repeat_warning(d, now, ev);
    }
    return 0;
  }
  double next = ev;
  if (!find_allowed_occurrence(d, exception_filter(d.exceptions), now + tolerance, false, next)) {
    d.trigger_datetime = no_date;
    return 0;
  }
  d.trigger_datetime = subtract_period(d.warn_count, d.warn_unit, next);
  ev = next;
  return next;
}

}  // namespace

bool find_allowed_occurrence(const t_event_data& d, const exception_filter& exceptions,
                             double after, bool include_start, double& ev) {
  try {
    return search(d, exceptions, after, include_start, ev);
  } catch (const rt::convert_error&) {
    return false;
  }
}

double t_event::update_trigger_datetime(double now) {
  t_event_data& d = data;
  if (d.put_off_datetime > tolerance) {
    d.trigger_datetime = d.put_off_datetime;
    return d.put_off_datetime;
  }
  try {
    double ev = d.date + d.time;
    if (d.recurr_count == 0) {
      single_event(d, now, ev);
      return 0;
    }
    const double result = recurring_event(d, now, ev);
    if (result != 0) {
      d.date = std::trunc(ev);
      d.time = ev - d.date;
    }
    return result;
  } catch (const rt::convert_error&) {
    // A trigger that cannot be formed: nothing more to announce, rather than an event
    // that is due again at every scan.
    d.trigger_datetime = no_date;
    return 0;
  }
}

}  // namespace engine
