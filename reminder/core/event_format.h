// The event file's format: its bytes for a store's events, and the events its bytes hold.
// The layout of a block is one table (event_block.h) that the writer and the readers walk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "reminder/core/event_store.h"

namespace reminder {

constexpr const char* event_file_header = " 210";

// The file's bytes for these events (header and blocks, CR LF line ends).
std::string format_event_file(const event_store& store);
// One event's block.
std::string format_event_block(const engine::t_event_data& d);

// The header at the start of out, with room for the blocks of these events (of their
// size as most events are written: one that is written wider only makes out grow).
void begin_event_file(std::string& out, const event_store& store);
// One event's block at the end of out, with this item height.
void append_event_block(std::string& out, const engine::t_event_data& d, std::int32_t item_height);

// The most bytes the block of d can take, and its writing at p, which has room for them;
// returns the end of the block.
std::size_t event_block_bound(const engine::t_event_data& d);
char* write_event_block(char* p, const engine::t_event_data& d, std::int32_t item_height);

// Whether every value of the record lies in the range this program writes: unit codes
// 0..5, sound type 0..2, counts that fit their fields, whole dates and times of day in
// [0, 1) (negative fractions for dates before 1899), date-times the date-time type can hold (or
// no_date where it means none), a monthly rule the date parser can give. A file holding anything
// else was not written by this program, and reading on would take later values from the wrong
// places.
bool fits_event_file(const engine::t_event_data& d);

// What reading the bytes of an event file gave.
struct parsed_events {
  std::vector<std::unique_ptr<engine::t_event>> events;  // in file order
  // Reading stopped at a block that could not be made an event, or bytes that are not
  // blank were left unread (after a byte 0x1A, or a file that gave no event at all).
  bool damaged = false;
};
// Reads every block; stops at the end of the bytes (a byte 0x1A also ends them, and so
// does white space after the last block). A line ends at CR LF, at a CR or at an LF.
// Nothing is recomputed.
parsed_events parse_event_file(std::string_view bytes);
// The same by the token reading alone, which the faster readings of the writer's layout
// must match in every value and in what counts as damage.
parsed_events parse_event_file_by_tokens(std::string_view bytes);
// The same, each event with its sort key, formed while its record is in the processor's
// cache, ready for the store.
struct parsed_store_items {
  std::vector<event_store::item> items;  // in file order
  // Whether that is the store's order of their keys, as in a file this program wrote.
  event_store::key_order order = event_store::key_order::ascending;
  bool damaged = false;
};
parsed_store_items parse_event_file_for_store(std::string_view bytes);

}  // namespace reminder
