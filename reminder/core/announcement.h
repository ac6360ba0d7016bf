// The announcement of a due event, apart from its window: what the dialog shows for the
// event (early warning or due, message or file, which buttons), the event's sound, and
// what each button does to the event and the store.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/event.h"
#include "reminder/core/event_store.h"
#include "reminder/core/overlap.h"
#include "reminder/core/program_run.h"

namespace reminder {

// The event editor's Cancel sets it: the announcement then refuses one close and stays
// open after a cancelled edit.
extern bool editor_cancelled;

// A text whose first colon is its second character names a file or program.
bool is_file_event(const std::string& text);

constexpr const char* warning_caption = "Early Warning!";
constexpr const char* due_caption = "Event Due - ";
constexpr const char* put_off_note = " (but put off until now)";
constexpr const char* bad_sound_message = "This should never appear - contact Norvane PC Utilities";

// What the dialog shows for an event.
struct announcement_view {
  bool is_warning = false;  // the occurrence still lies ahead: an early warning
  bool is_message = false;
  bool auto_run = false;  // a due file event without confirmation: no dialog at all
  bool put_off_visible = false;
  bool edit_visible = false;
  bool delete_visible = false;
  bool skip_visible = false;
  std::string caption;
  std::string text;
  std::string sched_date_time;  // "Tue 3/5/2024, at 9:00 AM", noted when put off
  std::string recurr_period;    // "every 2 wks" or "none"
};

announcement_view describe_announcement(const engine::t_event_data& d, double now);

// The sound devices an event's sound is played on.
struct sound_output {
  std::function<void()> beep;
  std::function<void(const std::string& path)> play_wave;  // returns when the sound ended
  std::function<void(int ms)> wait_ms;
  std::function<void(const char* text)> message;  // a plain message box
};

// type 0 silence, 1 count beeps, 2 count plays of the wave file; wait_ms(spacing) before
// every play but the first. Another type only shows bad_sound_message.
void play_event_sound(std::uint8_t type, const std::string& path, std::int32_t count,
                      std::int32_t spacing, const sound_output& out);

// wait_ms's steps: each lasts a little over 250 ms and ends by handling the window
// messages; the wait ends with the first step that began more than ms after the start.
struct wait_clock {
  std::function<std::uint32_t()> tick_count;
  // Blocks (without spinning) until the tick count has moved more than ms_after past t,
  // handling window messages as they come.
  std::function<void(std::uint32_t t, std::uint32_t ms_after)> pause_until;
  std::function<void()> process_messages;
};
constexpr std::uint32_t wait_step_ms = 250;
void wait_ms(std::int32_t ms, const wait_clock& clock);

// What the announcement reaches outside itself.
struct announcement_hooks {
  std::function<void(std::uint8_t type, const std::string& path, std::int32_t count,
                     std::int32_t spacing)>
      play_event_sound;
  std::function<void(int effect)> play_effect;  // engine::effect_ok ..
  // Shows the dialog modally for the view; returns when it has closed.
  std::function<void(const announcement_view& view)> show_modal;
  std::function<void()> close;  // close the dialog (it asks close_query)
  std::function<long long(const std::string& file, const std::string& parameters,
                          const std::string& folder)>
      run_program;
  exists_fn exists;
  std::function<void(const char* text)> error;
  overlap_view overlap;
  // The put-off dialog for the event at the index; true when it stored a put-off.
  std::function<bool(int index)> put_off_dialog;
  // The editor on the event at index, opened for its kind: 0 message, 1 file or program.
  std::function<void(int index, int kind)> edit_event;
  std::function<void(int index)> delete_event;
  std::function<void(bool on_top)> set_stay_on_top;
};

// Advances the event at index to its next trigger after now, checks its reserved period
// when it moved to a new occurrence or put-off time, and moves it to its place by its new
// key. Nothing is written to the event file.
void advance_event(event_store& store, int index, double now, const overlap_view& view);

// One announcement at a time, of the event at index (the dialog's Tag).
class due_announcement {
 public:
  due_announcement(event_store& store, announcement_hooks hooks)
      : store_(store), hooks_(std::move(hooks)) {}

  // Plays the sound, then shows the event, or for auto_run starts it at once. Returns
  // when the announcement is over. Reads engine::curr_date_time.
  void start(int index);

  // The buttons. ok() is also Alt+F4 and the auto-run; it acts only while an
  // announcement is active.
  void ok();
  void skip();
  void put_off();
  void edit();
  void remove();
  // The dialog asks before it closes: false refuses one close after a cancelled edit.
  bool close_query();

  // advance_event at the current minute, then the dialog closes.
  void update_ev_and_list(int index);

  int index() const { return index_; }
  const announcement_view& view() const { return view_; }

 private:
  void close_unless_auto_run();

  event_store& store_;
  announcement_hooks hooks_;
  int index_ = 0;
  announcement_view view_;
};

}  // namespace reminder
