// Taking over the events of two earlier versions: the event file that the outside
// converter writes from a version 1.62 queue (read from "PlimPro.evs", replacing the
// events) and a version 2.02 event file renamed "Plimpro202.evs" (its events added).
// Nothing changes unless the whole file was read and the event file written.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "reminder/core/event_file_reader.h"
#include "reminder/core/event_store.h"
#include "reminder/core/program_run.h"

namespace reminder {

constexpr const char* converter_file_name = "Plimconv.exe";
constexpr const char* v202_file_name = "Plimpro202.evs";

constexpr const char* plimconv_question =
    "This is only relevant if you are converting from V1.62. Do you wish to continue?";
constexpr const char* conv162_question =
    "You need to run Plimconv.exe first (see menu). Have you done this?";
constexpr const char* conv202_question =
    "This will overwrite your current PlimPro.evs file, if any. Do you wish to continue?";

enum class old_layout { v162, v202 };

// What reading an older event file gave.
struct old_events {
  std::vector<std::unique_ptr<engine::t_event>> events;  // in file order
  bool current_format = false;  // the header is the current one: not an older file
  bool damaged = false;         // a block could not be read whole, or its values are impossible
};

// One version 2.02 event into ev_data: three lines that are not used, then lines 1 to 17
// of the current block. False when the block was not read whole.
bool read_v202_event(event_file_reader& r, engine::t_event_data& ev_data);

// The events of a file in that layout. A version 1.62 event takes its sound from the
// settings' defaults, and a file event its startup folder from the program part of its
// text (exists tells which words of it name a file, as for the editor's Browse).
old_events read_old_events(old_layout layout, const std::string& bytes,
                           const engine::t_ini_data& settings, const exists_fn& exists);

// The program's own write of the event file, which refuses to replace a file whose events
// did not all reach the store.
class event_file_host {
 public:
  virtual ~event_file_host() = default;
  // Writes the store to the event file. read_whole: the file's events were all just read
  // into the store, so replacing it loses none. False when it was not written (the user
  // has been told why when the write itself failed).
  virtual bool write_event_file(bool read_whole) = 0;
};

enum class conversion_status {
  no_file,         // the file to convert does not exist
  unreadable,      // it could not be read
  current_format,  // it is in the current format already
  damaged,         // it is not whole or not of that version
  no_events,       // it holds no event
  not_written,     // the event file could not be written: the store is as it was
  no_memory,       // its events did not fit in memory: the store is as it was
  converted,
};

struct conversion_result {
  conversion_status status = conversion_status::no_file;
  int events = 0;  // events taken over
};

// Reads the file of that layout from program_dir and, when it was read whole, puts its
// events into the store (version 1.62 in place of the store's, version 2.02 beside them)
// and writes the event file. When anything fails the store is given back as it was.
conversion_result convert_old_events(old_layout layout, event_store& store,
                                     const std::string& program_dir,
                                     const engine::t_ini_data& settings, event_file_host& host,
                                     const exists_fn& exists);

struct conversion_notice {
  bool error = false;  // else information
  std::string text;
};
// What the user is told after a conversion; nothing for a missing version 1.62 file.
std::optional<conversion_notice> conversion_message(old_layout layout, const conversion_result& r);

}  // namespace reminder
