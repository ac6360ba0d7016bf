// The event record and the event class: one scheduled reminder and the questions the
// program asks about it (is it due, has it expired, its list key and description, when
// it speaks next).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace rt {
class canvas;
struct rect;
}  // namespace rt

namespace engine {

// Added or subtracted in every comparison of a trigger, occurrence, put-off or until time
// with the current time: 30 seconds.
constexpr double tolerance = 1.0 / 2880;
// As a trigger: nothing more to announce; as an until date: none.
constexpr double no_date = 1e10;
// What the event editor stores for an event whose text was left empty.
extern const char* const no_text_entered;
// Suffixes of the nth-weekday prefix, indexed 1..4 ([0] is empty).
extern const char* const ordinal_suffixes[5];

// The current minute: today plus the hour and minute plus one millisecond; 0 before the
// clock's first tick.
extern double curr_date_time;
// Height in pixels given to the next item added to the full-text list.
extern std::int32_t next_item_height;

// Run once at start-up: next_item_height := 200.
void init_event_unit();

// Longest wave-file path an event holds.
constexpr std::size_t sound_path_max = 80;

// What an event does when it is due: show its text, or open the file or run the program
// that its text names. It is not stored: whoever needs it tells it from the text.
enum class event_kind : std::uint8_t { message = 0, file = 1 };

// How an event is announced, as the event file and the INI file ("Sound Type") store it.
// The record keeps it in a byte, so a damaged file can leave a value above
// sound_wave_file there.
enum sound_type_code : std::uint8_t {
  sound_none = 0,
  sound_beeps = 1,
  sound_wave_file = 2,
};

// The event record. A default record is empty: no recurrence, warning or until date,
// zero date, time and trigger.
struct t_event_data {
  std::int32_t item_height = 0;
  std::string text;
  std::string startup_dir;
  bool confirm = false;
  double date = 0;  // whole days
  double time = 0;  // fraction of a day
  std::int32_t recurr_count = 0;
  std::uint8_t recurr_unit = 0;
  double until_date = no_date;
  std::int32_t warn_count = 0;
  std::uint8_t warn_unit = 0;
  std::int32_t rewarn_count = 0;
  std::uint8_t rewarn_unit = 0;
  std::int32_t reserved_count = 0;
  std::uint8_t reserved_unit = 0;
  double trigger_datetime = 0;
  double put_off_datetime = 0;
  std::int32_t month_weekday = 0;        // 1 = Sunday .. 7; -2 with month_nth 7: last day
  std::int32_t month_nth = 0;            // 1..5, 6 the last such weekday, 7 the last day
  std::uint8_t sound_type = sound_none;  // a sound_type_code
  std::string sound_path;                // at most sound_path_max characters
  std::int32_t sound_count = 0;
  std::int32_t sound_spacing = 0;  // milliseconds
  std::string exceptions;
  bool overlap = false;

  bool operator==(const t_event_data&) const = default;
};

class t_event {
 public:
  // A copy of data (sound_path cut to sound_path_max). With recompute (a new or edited
  // event) the first trigger is set: a recurring event whose entered occurrence its
  // exceptions refuse moves on to its first allowed occurrence; the trigger is the
  // occurrence minus the warning; a monthly rule is kept only with a recurrence in months;
  // a pending put-off is cancelled. Throws rt::convert_error when the warning reaches
  // outside the calendar.
  t_event(t_event_data data, bool recompute);
  // An event with a default record, for a reader to fill in place.
  t_event() = default;
  static std::unique_ptr<t_event> create(t_event_data data, bool recompute);

  // put_off_datetime := curr_date_time moved by count units.
  void put_off(std::int32_t count, std::uint8_t unit);
  // The trigger lies within one day of no_date: nothing more to announce.
  bool expired() const;
  double get_trigger_datetime() const;
  // Sets the next trigger after an announcement and moves a recurring event to its next
  // allowed occurrence after now. Returns the put-off time, the new occurrence, or 0.
  // Never throws: an event whose next trigger cannot be formed gets no_date.
  double update_trigger_datetime(double now);
  // The list key: the first 30 characters of the text when sorting by text, else the
  // occurrence as twelve digits (yyyymmddhhnn).
  void get_sort_str(std::string& key) const;
  std::string get_sort_str() const;
  // The text followed by the one-line description, as searched by the list.
  void get_list_item_str(std::string& s) const;
  std::string get_list_item_str() const;
  // Draws (or, while measure_only is set, measures) the event as a list item.
  void draw_list_itm(rt::canvas& canvas, bool selected, const rt::rect& rect, int scale_x,
                     int scale_y);
  // now + tolerance lies after the trigger.
  bool due(double now) const;

  t_event_data data;
};

// Forms the list keys of many events in turn, as t_event::get_sort_str does. An event file
// holds its events in key order, so a load meets runs of events on one date: the date's
// digits are formed once a run. Each key is also told against the one formed before it,
// so that a load can tell whether its events stand in the store's order without comparing
// the keys again.
class sort_key_maker {
 public:
  // False when the key goes before the last one formed, as the store orders keys, or
  // when that one was formed the other way (by text, or by date).
  bool operator()(const t_event& ev, std::string& key);

 private:
  // The date whose digits date_digits_ and date_number_ hold; none yet (equal to no date).
  double date_ = std::numeric_limits<double>::quiet_NaN();
  std::uint64_t date_digits_ = 0;  // yyyymmdd, the bytes in memory order
  std::uint64_t date_number_ = 0;  // the same as a number
  // How the last key was formed: none yet, from the date, or from the text.
  enum class key_kind : std::uint8_t { none, by_date, by_text };
  key_kind last_kind_ = key_kind::none;
  std::uint64_t last_number_ = 0;  // the last key's digits as a number
  std::string last_text_;          // or the last key by text
};

}  // namespace engine
