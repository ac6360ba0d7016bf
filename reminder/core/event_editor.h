// The event editor's decisions: each field's text read into the working record as it is
// typed, the summary line that says what the program understood, the texts that loading
// an event puts into the fields, and what OK stores. The dialog (TSchedEvForm) only wires
// these to its controls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/event.h"
#include "engine/free_text.h"
#include "engine/ini_data.h"
#include "reminder/core/event_validation.h"
#include "reminder/core/program_run.h"
#include "reminder/core/sound_page.h"

namespace reminder {

constexpr const char* full_path_warning = "Enter a full pathname e.g. C:\\mydir\\myprog.exe";
// Added to the exceptions by a recurrence of "weekend" and of "weekday".
constexpr const char* weekend_exceptions = " Mon Tue Wed Thu Fri";
constexpr const char* weekday_exceptions = " Sat Sun";

// A day, month and year as the date parser leaves them.
struct day_month_year {
  std::uint16_t day = 0, month = 0, year = 0;
  bool operator==(const day_month_year&) const = default;
};
// The next day: past the month's length the first of the next month, after December the
// next year. A day of 0, or one already beyond its month, is left as it is.
day_month_year advance_one_day(day_month_year d);

// The Time field read: the time of day, whether it could be read, and whether the parser
// put it on the day after today.
struct time_reading {
  double time = 0;
  bool readable = false;
  bool next_day = false;
};
time_reading parse_time_edit(const std::string& text);

// The line under the scheduling fields.
std::string update_schedule_summary(const schedule_summary& s);

// The texts that loading an event writes into the dialog's fields.
struct editor_texts {
  std::string text, startup_dir;
  bool confirm = false;
  std::string date, time, recurr, until, warning, rewarn, reserved;
  std::string exceptions;
  std::string sound_path, sound_count, sound_spacing;
};

// What a change of the event text asks of the dialog.
struct text_change {
  bool warn_full_path = false;  // show full_path_warning
  bool startup_dir_changed = false;
};

class sched_ev_editor {
 public:
  // today: the date the parsers count from (tomorrow is the default date of new events).
  explicit sched_ev_editor(double today);

  engine::t_event_data edit_ev_data;
  schedule_summary summary;
  std::string added_exceptions;
  sound_page sound;

  double today() const { return today_; }
  double tomorrow() const { return today_ + 1; }

  // An empty record for an event of the kind with the default sound; the fields start
  // empty.
  editor_texts init_new_event(engine::event_kind kind, const engine::t_ini_data& settings);
  // The record of the event to edit; returns the fields' texts, which the working record
  // has been read from as typing them would.
  editor_texts load_event_for_edit(const engine::t_event_data& d);

  // The scheduling fields.
  void date_changed(const std::string& text);
  void time_changed(const std::string& text);
  void recurr_changed(const std::string& text);
  void until_changed(const std::string& text);
  void warning_changed(const std::string& text);
  void rewarn_changed(const std::string& text);
  void reserved_changed(const std::string& text);
  std::string summary_line() const { return update_schedule_summary(summary); }
  void field_changed(editor_field f, const std::string& text);

  // The Until field takes input only with a recurrence, Warning Recurr only with a warning.
  bool until_enabled() const { return edit_ev_data.recurr_count > 0; }
  bool rewarn_enabled() const { return edit_ev_data.warn_count > 0; }

  // The event text changed (its whole new text). A text whose second character is a colon
  // sets the startup folder: the folder of its program part.
  text_change text_changed(const std::string& text, engine::event_kind kind,
                           const exists_fn& exists);
  // Leaving the text: the event text stored; an empty one as no_text_entered.
  void text_left(const std::string& memo_text);
  // The folder chosen in the picker, which gives a root with its backslash ("C:\") and any
  // other folder without one: stored ending in exactly one.
  void startup_dir_chosen(const std::string& dir) {
    edit_ev_data.startup_dir = dir.empty() || dir.back() != '\\' ? dir + '\\' : dir;
  }
  void confirm_clicked(bool checked) { edit_ev_data.confirm = checked; }
  // Leaving the exceptions memo: returns its new text.
  std::string exceptions_left(const std::string& memo_text);

  // OK and And Again: reads the memos as leaving them does (the recurrence's added words
  // appended to the exceptions first) and validates. On 0 the default sound is stored into
  // settings and the record is ready to hand over.
  struct confirm_result {
    int code = 0;
    std::string exceptions_memo;  // the exceptions memo's new text
  };
  confirm_result confirm(const std::string& text_memo, const std::string& exceptions_memo,
                         engine::t_ini_data& settings);

  int validate() const;

 private:
  void apply_date();
  void period_changed(const std::string& text, std::int32_t& count, std::uint8_t& unit,
                      std::string& part, const char* fmt);

  double today_;
  // The Date field's last reading, before a time on the next day moves it.
  double date_typed_ = 0;
  // None while the Date field is untouched (the date stays tomorrow).
  std::optional<engine::parse_status> date_status_ = engine::parse_status::empty_or_none;
  day_month_year date_parts_;
  bool time_next_day_ = false;
  // The loaded event's Date text and monthly rule, kept while that text stays.
  std::string loaded_date_text_;
  std::int32_t loaded_month_weekday_ = 0;
  std::int32_t loaded_month_nth_ = 0;
};

// The folder where a file event starts: that of the program part of its text, with its
// trailing backslash (or colon).
std::string startup_folder_of(const std::string& text, const exists_fn& exists);

}  // namespace reminder
