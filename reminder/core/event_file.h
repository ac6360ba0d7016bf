// The event file "PlimPro.evs" and its rotating backups "Plim<n>.evs" in the same layout:
// writing, reading and keeping them (the layout itself is event_format.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "platform/portable/files.h"
#include "reminder/core/event_format.h"
#include "reminder/core/event_store.h"

namespace reminder {

constexpr const char* event_file_name = "PlimPro.evs";
constexpr const char* backup_prefix = "Plim";
constexpr const char* damaged_event_file_message =
    "Event file is wrong version or corrupt! List may be missing or incomplete.";

// Writes the whole store to the file, through a temporary file beside it that takes the
// old file's place only when complete; an empty store deletes the file instead. False
// when the file could not be written (or deleted, or memory ran out); it is then unchanged.
bool save_event_file(const event_store& store, const std::string& file_name);

struct load_result {
  bool found = false;         // the event file exists
  bool read = false;          // its bytes could be read
  bool damaged = false;       // reading stopped early: show damaged_event_file_message
  std::string kept_copy;      // a damaged file's bytes were kept under this path; empty when
                              // keeping them failed
  int events = 0;             // events added to the store
  std::string backup_failed;  // the start-up backup that could not be written, or empty
  // Every event of the file reached the store and there was at least one.
  bool complete() const { return read && !damaged && events > 0; }
  // The file holds events that are neither in the store nor kept in a copy, or none of
  // its events could be read: writing it during this run (an empty store deletes it)
  // would lose them.
  bool keep_file() const {
    return found && (!read || (damaged && (kept_copy.empty() || events == 0)));
  }
};

// What the user is told after the start-up load, in this order.
struct start_up_notice {
  bool error = false;  // else a warning
  std::string text;
};
std::vector<start_up_notice> start_up_notices(const load_result& r, const std::string& path);

// Reads program_dir + "PlimPro.evs" and adds its events to the store. A damaged file is
// first kept, unchanged, as "PlimPro.evs.damaged" (or ".damaged2", ... when that name
// holds other bytes), so that no later write loses the events after the damage. A file of
// more than largest_file bytes, or one whose events do not fit in memory (with what the
// store's views make of them), is not read: the store, empty before, is left empty.
load_result load_event_file(event_store& store, const std::string& program_dir,
                            std::size_t largest_file = rt::file_view::largest);

// The name of backup number n: program_dir + "Plim<n>.evs".
std::string backup_file_name(const std::string& program_dir, int n);

// Writes one rotating backup of the store unless settings.backups is 0, and then moves
// settings.curr_backup on. False when the backup could not be written; curr_backup then
// stays, so that the next start tries the same number again.
bool write_backup(const event_store& store, const std::string& program_dir,
                  engine::t_ini_data& settings);

// Removes the temporary files that a write killed half-way left in program_dir: those of
// the event file, its backups, its damaged copies and the INI file.
void remove_stale_temporaries(const std::string& program_dir);

// Start-up in two steps, so that the list can show before the backup is written:
// load_start_up_events removes stale temporary files and loads the event file when it
// exists; after a complete load, write_start_up_backup then writes one rotating backup of
// the events as loaded. A damaged, unreadable or empty load writes no backup (and leaves
// curr_backup as it was), so no backup is replaced by a part of the events.
load_result load_start_up_events(event_store& store, const std::string& program_dir);

// The backup still to be written, formatted in steps while the program waits for input.
// Drawing the list records each drawn event's item_height in the store, so the heights as
// loaded are kept for the backup.
struct start_up_backup {
  load_result load;
  std::vector<std::int32_t> item_heights;  // in store order
  std::string text;                        // the backup's bytes formatted so far
  int formatted = 0;                       // the events in text
  bool out_of_memory = false;              // the bytes did not fit: none is written
};
// Nothing unless the load was complete.
std::optional<start_up_backup> backup_of_load(const load_result& r, const event_store& store);
// Formats up to max_events more events of the store, which holds the same events in the
// same order as at the load, with their heights as loaded; true once all are formatted, or
// once memory ran out for them (the backup is then not written, and said to have failed).
bool format_start_up_backup(const event_store& store, start_up_backup& backup, int max_events);
// Formats what is left and writes the backup. The result is the load's with backup_failed
// set when the backup could not be written.
load_result write_start_up_backup(const event_store& store, const std::string& program_dir,
                                  engine::t_ini_data& settings, start_up_backup& backup);
// Both steps at once.
load_result load_events_at_start(event_store& store, const std::string& program_dir,
                                 engine::t_ini_data& settings);

}  // namespace reminder
