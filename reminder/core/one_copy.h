// One running copy to a program folder. Two copies on one folder each write their own
// list and the last to exit wins, so a second start hands over to the copy that runs:
// that copy brings its event list to the front, and the second ends without touching a
// file. Copies in different folders run side by side.
#pragma once

#include <cstdint>
#include <string>

namespace reminder {

// The identity of a program folder, from its path as the system spells it in full with
// long names: any spelling the system turns into that path gives the same key, in either
// case, with or without a trailing backslash, with '/' or '\'.
std::string folder_key(const std::string& full_long_path);
// The lock that the running copy holds for the whole run, in every session of the
// machine, and the message by which a second start asks it for its event list.
std::string copy_lock_name(const std::string& key);
std::string copy_message_name(const std::string& key);

// The running copy's answer to a second start's message.
enum class copy_answer : std::int32_t {
  none = 0,        // no copy of the folder answered: it is starting, hung, or elsewhere
  list_shown = 1,  // its event list (or the dialog it waits on) is in front
  closing = 2,     // it is writing its files and ending: the folder is free soon
};

// What a start reaches: the lock, the running copy and the clock.
class copy_host {
 public:
  virtual ~copy_host() = default;
  // Takes the folder's lock when no running copy holds it (one that ended without giving
  // it back, killed, holds it no longer).
  virtual bool take_lock() = 0;
  virtual copy_answer ask_running_copy() = 0;
  virtual std::uint32_t tick_count() = 0;
  virtual void pause_ms(std::uint32_t ms) = 0;
};

enum class start_decision {
  run,         // this start holds the folder now
  list_shown,  // the running copy shows its list: end without touching a file
  refused,     // the folder stayed held and nobody answered: end without touching a file
};

constexpr std::uint32_t copy_retry_ms = 100;
// A copy that loads or writes a large event file, or waits on a message box while it
// ends, answers late; one that answers nothing this long is hung, or in another session.
constexpr std::uint32_t copy_patience_ms = 30000;

// Takes the folder, or hands over to the copy that holds it. A copy that is starting (it
// holds the lock before its window answers) or closing (it lets go once its files are
// written) is asked again every copy_retry_ms until copy_patience_ms have passed.
start_decision claim_program_folder(copy_host& h);

// Shown by a start that was refused.
constexpr const char* copy_refused =
    "Plimora Pro is already running from this folder and does not answer. This copy ends "
    "without touching its files.";

}  // namespace reminder
