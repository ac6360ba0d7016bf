// The event file side of the comparisons (bench/compare/remind.sh and io.sh):
//   compare_event_files make DIR N [later]
//                                    writes N recurring events (weekly, monthly, every few
//                                    days, each at a time of day) as DIR/PlimPro.evs and
//                                    the same reminders as DIR/reminders.rem for the peer;
//                                    with "later", none falls due before tomorrow
//   compare_event_files varied DIR N writes N events as users write them as DIR/PlimPro.evs:
//                                    texts of 5 to 200 characters (some of two lines, some
//                                    programs with parameters), some with warnings, until
//                                    dates, reserved periods and exceptions
//   compare_event_files today DIR    loads DIR/PlimPro.evs and prints the events that fall
//                                    due today, one "hh:mm text" line each
//   compare_event_files io DIR       the time of one load of DIR/PlimPro.evs into fresh
//                                    memory, as a start-up does, of a second one into
//                                    memory the process holds, and of one save
//   compare_load_memory memory DIR   the most memory a load of it holds, and what the
//                                    store keeps (this build counts every allocation)
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/parser_clock.h"
#include "engine/period.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "reminder/core/event_file.h"
#include "reminder/core/event_store.h"

#ifdef PLIM_COUNT_MEMORY
// Bytes held by operator new, and the most held at once since the last reset, counting
// the files mapped meanwhile (only in the build that measures memory: the counting costs
// time).
namespace {
std::size_t held = 0;
std::size_t peak = 0;
}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n + 16);
  if (!p) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = n;
  held += n;
  // A file the load maps is held as much as one read into the heap.
  peak = std::max(peak, held + rt::file_view::mapped_bytes());
  return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  char* block = static_cast<char*>(p) - 16;
  held -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#else
namespace {
const std::size_t held = 0;
std::size_t peak = 0;
}  // namespace
#endif

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// The best of a few runs: the machine is shared.
template <class F>
double best_seconds(F f, int runs = 5) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = clock_type::now();
    f();
    best = std::min(best, seconds_since(start));
  }
  return best;
}

double local_today() { return rt::date_of(engine::system_local_now()); }

const char* const weekday_names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const month_names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int make(const std::string& dir, int n, bool later) {
  // From tomorrow on, nothing is due at a start today.
  const double today = local_today() + (later ? 1 : 0);
  reminder::event_store store;
  std::string rem;
  std::vector<std::unique_ptr<engine::t_event>> events;
  for (int i = 0; i < n; ++i) {
    engine::t_event_data d;
    d.item_height = 200;
    d.text = "Reminder number " + std::to_string(i);
    const int hour = 6 + i % 14, minute = (i * 7) % 60;
    d.time = rt::encode_time(hour, minute);
    char at[16];
    std::snprintf(at, sizeof at, "%02d:%02d", hour, minute);
    std::string rule;
    switch (i % 3) {
      case 0: {  // weekly, on the weekday of one of the next seven days
        d.date = today + i % 7;
        d.recurr_count = 1;
        d.recurr_unit = engine::unit_week;
        rule = weekday_names[rt::day_of_week(d.date) - 1];
        break;
      }
      case 1: {  // monthly, on a day of the month from 1 to 28
        const rt::date_parts t = rt::decode_date(today);
        const int day = 1 + i % 28;
        d.date = rt::encode_date(t.year, t.month, day);
        if (d.date < today) d.date = engine::add_period(1, engine::unit_month, d.date);
        d.recurr_count = 1;
        d.recurr_unit = engine::unit_month;
        rule = std::to_string(day);
        break;
      }
      default: {  // every 2 to 9 days, from a start in the last few weeks
        const int every = 2 + i % 8;
        const double start = today - (i % 5) * every - i % every;
        const rt::date_parts s = rt::decode_date(start);
        d.date = start;
        while (d.date < today) d.date += every;
        d.recurr_count = every;
        d.recurr_unit = engine::unit_day;
        rule = std::to_string(s.day) + " " + month_names[s.month - 1] + " " +
               std::to_string(s.year) + " *" + std::to_string(every);
        break;
      }
    }
    d.trigger_datetime = d.date + d.time;
    d.sound_type = 1;
    d.sound_count = 1;
    events.push_back(engine::t_event::create(d, false));
    rem += "REM " + rule + " AT " + at + " MSG " + d.text + "\n";
  }
  store.add_all(std::move(events));
  if (!reminder::save_event_file(store, dir + "/" + reminder::event_file_name)) return 1;
  std::ofstream(dir + "/reminders.rem", std::ios::binary) << rem;
  return 0;
}

// Words of the texts users write, to be cut to a length.
const char* const words[] = {"Call",   "the",   "dentist", "about",   "Monday's",  "appointment",
                             "pick",   "up",    "kids",    "from",    "school",    "pay",
                             "rent",   "water", "plants",  "meeting", "with",      "Anna",
                             "report", "due",   "renew",   "car",     "insurance", "and",
                             "bring",  "the",   "forms",   "to",      "office",    "birthday"};

std::string text_of_length(std::mt19937& random, std::size_t length) {
  std::string s;
  while (s.size() < length) {
    if (!s.empty()) s += ' ';
    s += words[random() % std::size(words)];
  }
  s.resize(length);
  return s;
}

// Most texts are short; some are a sentence or two, a few fill the 200 characters.
std::size_t text_length(std::mt19937& random) {
  const unsigned r = random() % 10;
  if (r < 6) return 5 + random() % 36;
  if (r < 9) return 41 + random() % 80;
  return 121 + random() % 80;
}

int varied(const std::string& dir, int n) {
  const double today = local_today();
  std::mt19937 random(2024);
  std::vector<std::unique_ptr<engine::t_event>> events;
  for (int i = 0; i < n; ++i) {
    engine::t_event_data d;
    d.item_height = 17 + static_cast<std::int32_t>(random() % 184);
    const std::size_t length = text_length(random);
    if (random() % 10 == 0) {  // a program with parameters, started in its folder
      d.text = "C:\\Program Files\\Tools\\backup.exe ";
      d.text += text_of_length(random, length > d.text.size() ? length - d.text.size() : 5);
      d.startup_dir = "C:\\Program Files\\Tools\\";
      d.confirm = random() % 2 == 0;
    } else if (random() % 8 == 0 && length > 20) {  // two lines
      d.text = text_of_length(random, length / 2) + "\r\n" + text_of_length(random, length / 2);
    } else {
      d.text = text_of_length(random, length);
    }
    d.date = today + static_cast<double>(random() % 400);
    d.time = static_cast<double>(random() % 1440) / 1440;
    if (random() % 2 == 0) {
      d.recurr_count = 1 + static_cast<std::int32_t>(random() % 3);
      d.recurr_unit = static_cast<std::uint8_t>(engine::unit_day + random() % 4);
      if (random() % 4 == 0) d.until_date = d.date + 30 + static_cast<double>(random() % 700);
    }
    if (random() % 3 == 0) {
      d.warn_count = 5 + static_cast<std::int32_t>(random() % 55);
      d.warn_unit = engine::unit_minute;
    }
    if (random() % 5 == 0) {
      d.reserved_count = 1 + static_cast<std::int32_t>(random() % 3);
      d.reserved_unit = engine::unit_hour;
    }
    d.trigger_datetime = d.date + d.time - d.warn_count / 1440.0;
    if (random() % 20 == 0) d.put_off_datetime = d.trigger_datetime + 10 / 1440.0;
    d.sound_type = static_cast<std::uint8_t>(random() % 3);
    if (d.sound_type == 2) d.sound_path = "C:\\Windows\\Media\\chimes.wav";
    d.sound_count = 1 + static_cast<std::int32_t>(random() % 3);
    d.sound_spacing = 500;
    if (random() % 6 == 0) d.exceptions = random() % 2 ? "SAT SUN" : "25/12 1/1 12:00-13:00";
    events.push_back(engine::t_event::create(d, false));
  }
  reminder::event_store store;
  store.add_all(std::move(events));
  return reminder::save_event_file(store, dir + "/" + reminder::event_file_name) ? 0 : 1;
}

int today(const std::string& dir) {
  reminder::event_store store;
  reminder::load_event_file(store, dir + "/");
  const double tomorrow = local_today() + 1;
  std::string out;
  for (int i = 0; i < store.count(); ++i) {
    const engine::t_event_data& d = store.at(i).data;
    if (d.trigger_datetime >= tomorrow - engine::tolerance) continue;
    const rt::time_parts t = rt::decode_time(d.time);
    char at[16];
    std::snprintf(at, sizeof at, "%02d:%02d ", t.hour, t.minute);
    out += at + d.text + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  // Done: as the peer, the program ends without freeing the events one by one.
  std::_Exit(0);
}

// The best time of reading the file's bytes with read() into a buffer that is ready for
// them: the I/O limit of a load without starting a process.
double read_seconds(const std::string& path, std::size_t size) {
  std::vector<char> buffer(size + 1);
  bool ok = true;
  const double s = best_seconds([&] {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
      ok = false;
      return;
    }
    std::size_t got = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data() + got, buffer.size() - got)) > 0;) {
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    ok = ok && got == size;
  });
  return ok ? s : 0;
}

int io(const std::string& dir) {
  const std::string path = dir + "/" + reminder::event_file_name;
  const std::string copy = dir + "/saved.evs";
  const auto bytes = rt::read_file(path);
  if (!bytes) return 1;
  const double read = read_seconds(path, bytes->size());
  // Freed memory stays with the process, so that the second load below reuses it: every
  // block from the heap, none mapped apart (a block mapped apart goes back to the system
  // when freed, and a million events need blocks larger than any threshold can be set to).
#ifdef __GLIBC__
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
  // A load into memory the process has not used yet, as at a start, where the system's
  // clearing of every fresh page is part of the time; then, with those events freed (not
  // part of the time), a load into memory the process holds, which is the reading itself;
  // and a save of what it loaded.
  double fresh = 0;
  {
    reminder::event_store store;
    const auto start = clock_type::now();
    reminder::load_event_file(store, dir + "/");
    fresh = seconds_since(start);
  }
  reminder::event_store store;
  auto start = clock_type::now();
  reminder::load_event_file(store, dir + "/");
  const double load = seconds_since(start);
  start = clock_type::now();
  const bool saved = reminder::save_event_file(store, copy);
  const double save = seconds_since(start);
  if (!saved) return 1;
  std::printf(
      "events %d\nbytes %zu\nfresh_load_ms %.2f\nload_ms %.2f\nsave_ms %.2f\nread_ms %.2f\n",
      store.count(), bytes->size(), fresh * 1000, load * 1000, save * 1000, read * 1000);
  rt::delete_file(copy);
  std::fflush(stdout);
  std::_Exit(0);
}

// The most memory held while loading, and what the store holds once loaded.
int memory(const std::string& dir) {
  const std::size_t before = held;
  reminder::event_store measured;
  peak = held + rt::file_view::mapped_bytes();
  reminder::load_event_file(measured, dir + "/");
  std::printf("load_peak_bytes %zu\nstore_bytes %zu\n", peak - before, held - before);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 2 ? argv[1] : "";
  if (what == "make" && argc > 3)
    return make(argv[2], std::atoi(argv[3]), argc > 4 && std::string(argv[4]) == "later");
  if (what == "varied" && argc > 3) return varied(argv[2], std::atoi(argv[3]));
  if (what == "today") return today(argv[2]);
  if (what == "io") return io(argv[2]);
  if (what == "memory") return memory(argv[2]);
  std::fprintf(
      stderr,
      "usage: compare_event_files make DIR N [later] | varied DIR N | today DIR | io DIR | "
      "memory DIR\n");
  return 2;
}
