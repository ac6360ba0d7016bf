#include "reminder/core/event_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "platform/portable/files.h"
#include "platform/portable/strings.h"
#include "reminder/core/event_file_reader.h"
#include "reminder/core/settings.h"

namespace reminder {
namespace {

constexpr int damaged_copies_max = 99;

// Keeps a damaged event file's bytes beside it; returns the copy's path, or "".
std::string keep_damaged_copy(const std::string& path, std::string_view bytes) {
  for (int n = 1; n <= damaged_copies_max; ++n) {
    const std::string name = path + ".damaged" + (n == 1 ? std::string() : rt::int_to_str(n));
    if (rt::file_exists(name)) {
      const auto old = rt::read_file(name);
      if (old && *old == bytes) return name;
      continue;
    }
    if (rt::write_file_replacing(name, bytes)) return name;  // else the name is taken otherwise
  }
  return std::string();
}

// The bytes of a store that holds events, through the temporary file.
bool write_event_file(const event_store& store, const std::string& file_name) {
  // The blocks go to the file a piece at a time through one buffer, which the processor's
  // cache holds: the file's size is never held in memory, nor touched fresh. Every piece is
  // whole and at a multiple of its size into the file, so that a system that caches files
  // in pages larger than 4 KiB (Linux does) keeps it in such pages, which the next load
  // maps faster. Not larger: pages of 2 MiB can stall a large save while the system makes
  // room for them. The room beyond a piece holds the block that crosses its end.
  constexpr std::size_t piece = 256 * 1024;
  constexpr std::size_t room = 64 * 1024;
  const auto buffer = std::make_unique_for_overwrite<char[]>(piece + room);
  char* const begin = buffer.get();
  char* const end = begin + piece + room;
  rt::replacing_file file(file_name);
  bool ok = true;
  char* p = begin;
  const auto put = [&](std::string_view bytes) {
    std::memcpy(p, bytes.data(), bytes.size());
    p += bytes.size();
  };
  // A whole piece out, and what followed it to the front.
  const auto write_full_piece = [&] {
    if (static_cast<std::size_t>(p - begin) < piece) return;
    ok = file.write(std::string_view(begin, piece));
    const auto rest = static_cast<std::size_t>(p - begin) - piece;
    std::memmove(begin, begin + piece, rest);
    p = begin + rest;
  };
  put(event_file_header);
  put(detail::crlf);
  store.for_each([&](int, const engine::t_event& ev) {
    if (!ok) return;
    if (event_block_bound(ev.data) > room) {  // a text of many kilobytes
      const std::string block = format_event_block(ev.data);
      for (std::string_view left = block; ok && !left.empty();) {
        const std::size_t n = std::min(left.size(), static_cast<std::size_t>(end - p));
        put(left.substr(0, n));
        left.remove_prefix(n);
        write_full_piece();
      }
      return;
    }
    p = write_event_block(p, ev.data, ev.data.item_height);
    write_full_piece();
  });
  ok = ok && file.write(std::string_view(begin, static_cast<std::size_t>(p - begin)));
  return ok && file.commit();
}

}  // namespace

bool save_event_file(const event_store& store, const std::string& file_name) {
  if (store.empty()) return rt::delete_file(file_name);
  try {
    return write_event_file(store, file_name);
  } catch (const std::bad_alloc&) {
    return false;  // the temporary file is gone and the old file as it was
  }
}

load_result load_event_file(event_store& store, const std::string& program_dir,
                            std::size_t largest_file) {
  load_result result;
  const std::string path = program_dir + event_file_name;
  result.found = rt::file_exists(path);
  try {
    auto file = rt::file_view::open(path, largest_file);
    if (!file) return result;
    parsed_store_items parsed = parse_event_file_for_store(file->bytes());
    std::string kept;
    if (parsed.damaged) kept = keep_damaged_copy(path, file->bytes());
    // The events hold all they need of the bytes: they go before the store fills.
    file.reset();
    const auto events = static_cast<int>(parsed.items.size());
    store.add_all(std::move(parsed.items), parsed.order);
    result.read = true;
    result.damaged = parsed.damaged;
    result.kept_copy = std::move(kept);
    result.events = events;
  } catch (const std::bad_alloc&) {
    // A file too large for this process's memory, read or not, or whose events the store's
    // views (the list window) could not take: it is left as it is and never written over in
    // this run, and the program goes on with an empty list. What the store took goes, and
    // its views with it: an event in the store that its views lack would be drawn from
    // nothing.
    store.clear();
    result = load_result{};
    result.found = true;
  }
  return result;
}

std::string backup_file_name(const std::string& program_dir, int n) {
  return program_dir + rt::format("%s%d.evs", backup_prefix, n);
}

namespace {

// Writes backup number curr_backup through write(name) unless backups is 0, and moves
// curr_backup on when it was written.
template <class Write>
bool write_next_backup(const std::string& program_dir, engine::t_ini_data& settings, Write write) {
  if (settings.backups == 0) return true;
  if (!write(backup_file_name(program_dir, settings.curr_backup))) return false;
  settings.curr_backup =
      static_cast<std::int32_t>((std::int64_t{settings.curr_backup} + 1) % settings.backups);
  return true;
}

}  // namespace

bool write_backup(const event_store& store, const std::string& program_dir,
                  engine::t_ini_data& settings) {
  return write_next_backup(program_dir, settings,
                           [&](const std::string& name) { return save_event_file(store, name); });
}

namespace {

// "<digits>" + rest, with an optional minus before the digits when signed.
bool number_then(std::string_view s, std::string_view rest, bool may_be_empty, bool is_signed) {
  std::size_t i = 0;
  if (is_signed && i < s.size() && s[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == digits && !(may_be_empty && i == 0)) return false;
  return s.substr(i) == rest;
}

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The temporary names that rt::write_file_replacing uses for this program's files.
bool is_own_temporary(const std::string& file_name) {
  const std::string name = rt::lower_case(file_name);
  const std::string event_file = rt::lower_case(event_file_name);
  if (name == event_file + ".tmp" || name == rt::lower_case(ini_file_name) + ".tmp") return true;
  const std::string damaged = event_file + ".damaged";
  if (starts_with(name, damaged)) {
    return number_then(std::string_view(name).substr(damaged.size()), ".tmp", true, false);
  }
  const std::string backup = rt::lower_case(backup_prefix);
  return starts_with(name, backup) &&
         number_then(std::string_view(name).substr(backup.size()), ".evs.tmp", false, true);
}

}  // namespace

void remove_stale_temporaries(const std::string& program_dir) {
  for (const std::string& name : rt::file_names_in(program_dir)) {
    if (is_own_temporary(name)) rt::delete_file(program_dir + name);
  }
}

std::vector<start_up_notice> start_up_notices(const load_result& r, const std::string& path) {
  std::vector<start_up_notice> notices;
  if (r.damaged) notices.push_back({true, damaged_event_file_message});
  if (r.keep_file()) {
    std::string why;
    if (!r.read) {
      why = "could not be read";
    } else if (r.kept_copy.empty()) {
      why = "is damaged and could not be kept as a copy";
    } else {
      why = "gave no event that could be read (its bytes are kept in " + r.kept_copy + ")";
    }
    notices.push_back({false, "The event file " + path + " " + why +
                                  ". Plimora Pro will not write it during this run, so that "
                                  "no event in it is lost."});
  }
  if (!r.backup_failed.empty()) {
    notices.push_back({true, "The backup file " + r.backup_failed +
                                 " could not be written. The events are not backed up at "
                                 "this start."});
  }
  return notices;
}

load_result load_start_up_events(event_store& store, const std::string& program_dir) {
  remove_stale_temporaries(program_dir);
  if (!rt::file_exists(program_dir + event_file_name)) return load_result{};
  return load_event_file(store, program_dir);
}

std::optional<start_up_backup> backup_of_load(const load_result& r, const event_store& store) {
  if (!r.complete()) return std::nullopt;
  start_up_backup b{r, {}, {}, 0};
  try {
    b.item_heights.reserve(static_cast<std::size_t>(store.count()));
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // no room for a backup at this start: curr_backup stays
  }
  store.for_each(
      [&](int, const engine::t_event& ev) { b.item_heights.push_back(ev.data.item_height); });
  return b;
}

bool format_start_up_backup(const event_store& store, start_up_backup& backup, int max_events) {
  if (backup.out_of_memory) return true;
  const int n = std::min(store.count(), static_cast<int>(backup.item_heights.size()));
  try {
    if (backup.text.empty()) begin_event_file(backup.text, store);
    const int end = backup.formatted + std::min(std::max(max_events, 0), n - backup.formatted);
    for (int i = backup.formatted; i < end; ++i) {
      append_event_block(backup.text, store.at(i).data,
                         backup.item_heights[static_cast<std::size_t>(i)]);
    }
    backup.formatted = end;
    return end == n;
  } catch (const std::bad_alloc&) {
    // The bytes of a large store did not fit beside it: no backup at this start, and the
    // memory they took is given back.
    backup.out_of_memory = true;
    std::string().swap(backup.text);
    return true;
  }
}

load_result write_start_up_backup(const event_store& store, const std::string& program_dir,
                                  engine::t_ini_data& settings, start_up_backup& backup) {
  load_result r = backup.load;
  format_start_up_backup(store, backup, store.count());
  const std::string name = backup_file_name(program_dir, settings.curr_backup);
  const bool written = write_next_backup(program_dir, settings, [&](const std::string& file) {
    return !backup.out_of_memory && rt::write_file_replacing(file, backup.text);
  });
  if (!written) r.backup_failed = name;
  return r;
}

load_result load_events_at_start(event_store& store, const std::string& program_dir,
                                 engine::t_ini_data& settings) {
  const load_result result = load_start_up_events(store, program_dir);
  auto backup = backup_of_load(result, store);
  return backup ? write_start_up_backup(store, program_dir, settings, *backup) : result;
}

}  // namespace reminder
