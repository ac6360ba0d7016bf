// The announcement of a due event, apart from its window: what the dialog shows for the
// event (early warning or due, message or file, which buttons), the event's sound, and
// what each button does to the event and the store.
#pragma once

#include <cstdint>
#include <string>

#include "engine/event.h"
#include "reminder/core/event_store.h"
#include "reminder/core/overlap.h"
#include "reminder/core/program_run.h"
#include "reminder/core/program_state.h"

namespace reminder {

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
class sound_output {
 public:
  virtual ~sound_output() = default;
  virtual void beep() = 0;
  virtual void play_wave(const std::string& path) = 0;  // returns when the sound ended
  virtual void wait_ms(int ms) = 0;
  virtual void message(const char* text) = 0;  // a plain message box
};

// type 0 silence, 1 count beeps, 2 count plays of the wave file; wait_ms(spacing) before
// every play but the first. Another type only shows bad_sound_message.
void play_event_sound(std::uint8_t type, const std::string& path, std::int32_t count,
                      std::int32_t spacing, sound_output& out);

// wait_ms's steps: each lasts a little over 250 ms and ends by handling the window
// messages; the wait ends with the first step that began more than ms after the start.
class wait_clock {
 public:
  virtual ~wait_clock() = default;
  virtual std::uint32_t tick_count() = 0;
  // Blocks (without spinning) until the tick count has moved more than ms_after past t,
  // handling window messages as they come.
  virtual void pause_until(std::uint32_t t, std::uint32_t ms_after) = 0;
  virtual void process_messages() = 0;
};
constexpr std::uint32_t wait_step_ms = 250;
void wait_ms(std::int32_t ms, wait_clock& clock);

// What the announcement reaches outside itself.
class announcement_host {
 public:
  virtual ~announcement_host() = default;
  virtual void play_event_sound(std::uint8_t type, const std::string& path, std::int32_t count,
                                std::int32_t spacing) = 0;
  virtual void play_effect(int effect) = 0;  // engine::effect_ok ..
  // Shows the dialog modally for the view; returns when it has closed.
  virtual void show_modal(const announcement_view& view) = 0;
  virtual void close() = 0;  // close the dialog (it asks close_query)
  virtual long long run_program(const std::string& file, const std::string& parameters,
                                const std::string& folder) = 0;
  // Whether a path names an existing file or folder.
  virtual bool exists(const std::string& path) = 0;
  virtual void error(const char* text) = 0;
  // Where the overlap check shows what it found; null shows nothing.
  virtual overlap_view* overlap() = 0;
  // The put-off dialog for the event at the index; true when it stored a put-off.
  virtual bool put_off_dialog(int index) = 0;
  // The editor on the event at index, opened for its kind.
  virtual void edit_event(int index, engine::event_kind kind) = 0;
  virtual void delete_event(int index) = 0;
  virtual void set_stay_on_top(bool on_top) = 0;
};

// Advances the event at index to its next trigger after now, checks its reserved period
// when it moved to a new occurrence or put-off time, and moves it to its place by its new
// key. Nothing is written to the event file. A null view shows no overlap.
void advance_event(event_store& store, int index, double now, overlap_view* view);

// One announcement at a time, of the event at index (the dialog's Tag).
class due_announcement {
 public:
  // The state's announcement_active and editor_cancelled are read and cleared here.
  due_announcement(event_store& store, program_state& state, announcement_host& host)
      : store_(store), state_(state), host_(host) {}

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
  program_state& state_;
  announcement_host& host_;
  int index_ = 0;
  announcement_view view_;
};

}  // namespace reminder
