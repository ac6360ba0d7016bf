#include "reminder/core/event_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "engine/period.h"
#include "platform/portable/datetime.h"
#include "platform/portable/errors.h"
#include "platform/portable/strings.h"
#include "reminder/core/event_block.h"
#include "reminder/core/event_file_reader.h"

namespace reminder {

using detail::end_of_file_byte;
using detail::only_blanks;

namespace block {

namespace {

// The blanks before a number of n characters in a field of width, or the one blank between
// two numbers when it fills its field; returns where the number goes. The fields are at most
// 17 wide: constant-size stores do it (the block's room holds what they write beyond).
char* pad(char* p, int n, int width, bool after_another) {
  static constexpr char blanks[17] = "                ";
  if (n < width) {
    std::memcpy(p, blanks, 16);
    if (width - n > 16) std::memcpy(p + 16, blanks, 16);
    return p + (width - n);
  }
  if (after_another) *p++ = ' ';
  return p;
}

// Digits of v, most of them from a table of pairs; a value of 32 bits with 32-bit divisions,
// which a 32-bit target does in one instruction and 64-bit ones in a library call.
template <class Unsigned>
int digit_count(Unsigned v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

template <class Unsigned>
void digits_before(char* end, Unsigned v) {
  while (v >= 100) {
    end -= 2;
    rt::put_two_digits(end, static_cast<unsigned>(v % 100));
    v /= 100;
  }
  if (v >= 10) {
    rt::put_two_digits(end - 2, static_cast<unsigned>(v));
  } else {
    *--end = static_cast<char>('0' + v);
  }
}

template <class Unsigned>
char* put_int(char* p, bool minus, Unsigned magnitude, int width, bool after_another) {
  const int n = digit_count(magnitude) + (minus ? 1 : 0);
  p = pad(p, n, width, after_another);
  if (minus) *p = '-';
  digits_before(p + n, magnitude);
  return p + n;
}

}  // namespace

char* write_int(char* p, std::int64_t value, int width, bool after_another) {
  const bool minus = value < 0;
  const std::uint64_t magnitude = minus ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
  return magnitude <= UINT32_MAX
             ? put_int(p, minus, static_cast<std::uint32_t>(magnitude), width, after_another)
             : put_int(p, minus, magnitude, width, after_another);
}

namespace {

// The characters at [buf, end) right-aligned in width characters.
char* place(char* p, const char* buf, const char* end, int width, bool after_another) {
  const auto n = static_cast<int>(end - buf);
  p = pad(p, n, width, after_another);
  if (n <= 32) {
    // Most reals: a copy of a constant size, from a buffer that holds it.
    std::memcpy(p, buf, 32);
  } else {
    std::memcpy(p, buf, static_cast<std::size_t>(n));
  }
  return p + n;
}

}  // namespace

char* write_real(char* p, double value, int width, int decimals, bool after_another) {
  if (value == 0) value = 0;  // no "-0.0"
  char buf[rt::fixed_chars_max];
  return place(p, buf, rt::fixed_chars(buf, value, decimals), width, after_another);
}

char* write_fraction_of_day(char* p, double value, int width, int decimals, bool after_another) {
  char buf[rt::fixed_chars_max];
  char* end = rt::fixed_chars(buf, value == 0 ? 0 : value, decimals);
  // Within half a last decimal of a whole day the digits would say one day, which no time
  // of day is: the largest the decimals hold below it is written instead.
  const char* digits = buf[0] == '-' ? buf + 1 : buf;
  if (digits[0] == '1' && digits[1] == '.' && std::fabs(value) < 1) {
    char* q = buf + (digits - buf);
    *q++ = '0';
    *q++ = '.';
    q = std::fill_n(q, decimals, '9');
    end = q;
  }
  return place(p, buf, end, width, after_another);
}

namespace {

char* end_line(char* p) {
  *p++ = '\r';
  *p++ = '\n';
  return p;
}

}  // namespace

// A line end inside a line would end it early and shift every later field, and a byte 0x1A
// would end the file there: both are written as blanks.
char* write_line(char* p, std::string_view s) {
  const char* from = s.data();
  const char* const end = from + s.size();
  while (from != end) {
    const char* special = detail::next_line_end(from, end);
    std::memcpy(p, from, static_cast<std::size_t>(special - from));
    p += special - from;
    if (special == end) break;
    *p++ = ' ';
    from = special + 1;
  }
  return end_line(p);
}

char* write_text(char* p, std::string_view text) {
  // The lines as the readers split them (at CR LF, CR or LF). A line that is "~" alone
  // would end the text early; it is written with a blank after it, and reads back as "~ ".
  char* line = p;
  const auto end_text_line = [&] {
    if (p - line == 1 && *line == '~') *p++ = ' ';
    p = end_line(p);
    line = p;
  };
  const char* from = text.data();
  const char* const end = from + text.size();
  for (;;) {
    const char* special = detail::next_line_end(from, end);
    std::memcpy(p, from, static_cast<std::size_t>(special - from));
    p += special - from;
    if (special == end) break;
    if (*special == end_of_file_byte) {
      *p++ = ' ';
    } else {
      if (*special == '\r' && special + 1 < end && special[1] == '\n') ++special;
      end_text_line();
    }
    from = special + 1;
  }
  end_text_line();
  *p++ = '~';
  return end_line(p);
}

}  // namespace block

namespace {

// A block's size as most events are written: every number within its field (a date-time
// with no_date takes 22 characters), and each string's bytes and line ends as they are.
template <class... Numbers>
constexpr std::size_t usual_size(const block::record&, block::line<Numbers...>) {
  return (block::usual_chars<Numbers>(false) + ... + 0) + 2;
}
template <auto Member>
std::size_t usual_size(const block::record& d, block::text_lines<Member>) {
  return (d.*Member).size() + 5;
}
template <auto Member, std::size_t Max>
std::size_t usual_size(const block::record& d, block::whole_line<Member, Max>) {
  return std::min((d.*Member).size(), Max) + 2;
}

std::size_t block_usual_size(const block::record& d) {
  std::size_t n = 0;
  block::walk<block::whole>([&](auto l) {
    n += usual_size(d, l);
    return true;
  });
  return n;
}

}  // namespace

std::size_t event_block_bound(const engine::t_event_data& d) {
  std::size_t n = 0;
  block::walk<block::whole>([&](auto l) {
    n += block::bound(d, l);
    return true;
  });
  return n;
}

char* write_event_block(char* p, const engine::t_event_data& d, std::int32_t item_height) {
  // In its two parts: GCC inlines the writing of one walk over the whole block less well,
  // and a save is slower by a twentieth.
  const auto write = [&](auto l) {
    p = block::write(p, d, item_height, l);
    return true;
  };
  block::walk<block::head>(write);
  block::walk<block::tail>(write);
  return p;
}

void append_event_block(std::string& out, const engine::t_event_data& d, std::int32_t item_height) {
  const std::size_t at = out.size();
  const std::size_t bound = event_block_bound(d);
  if (out.capacity() - at >= bound) {
    out.resize(at + bound);
    out.resize(
        static_cast<std::size_t>(write_event_block(out.data() + at, d, item_height) - out.data()));
    return;
  }
  // Near the end of what was reserved the block is written apart: it may still fit.
  std::string block(bound, '\0');
  block.resize(
      static_cast<std::size_t>(write_event_block(block.data(), d, item_height) - block.data()));
  out += block;
}

void begin_event_file(std::string& out, const event_store& store) {
  std::size_t size = std::strlen(event_file_header) + 2;
  store.for_each([&](int, const engine::t_event& ev) { size += block_usual_size(ev.data); });
  out.reserve(size);
  out += event_file_header;
  out += detail::crlf;
}

std::string format_event_block(const engine::t_event_data& d) {
  std::string out;
  append_event_block(out, d, d.item_height);
  return out;
}

std::string format_event_file(const event_store& store) {
  std::string out;
  begin_event_file(out, store);
  store.for_each([&](int, const engine::t_event& ev) {
    append_event_block(out, ev.data, ev.data.item_height);
  });
  return out;
}

namespace {

// Largest values that keep their fields apart and that the program's own entries give.
constexpr std::int32_t count_max = 99999;
constexpr std::int32_t sound_count_max = 999;
constexpr std::int32_t sound_spacing_max = 99999;
constexpr std::uint8_t unit_max = engine::unit_year;
constexpr std::uint8_t sound_type_max = engine::sound_wave_file;

bool is_date_time(double v) { return v >= rt::min_date_time && v <= rt::max_date_time; }
bool is_date_time_or_none(double v) { return v == engine::no_date || is_date_time(v); }
bool is_count(std::int32_t v) { return v >= 0 && v <= count_max; }

}  // namespace

bool fits_event_file(const engine::t_event_data& d) {
  // Before 30 December 1899 a date-time holds its time as a negative fraction, and the
  // engine splits such an occurrence into a date and a negative time.
  const bool time_ok = d.time < 1 && d.time > -1 && (d.time >= 0 || d.date <= 0);
  return is_date_time(d.date) && d.date == std::trunc(d.date) && time_ok &&
         is_count(d.recurr_count) && d.recurr_unit <= unit_max &&
         is_date_time_or_none(d.until_date) && is_count(d.warn_count) && d.warn_unit <= unit_max &&
         is_count(d.rewarn_count) && d.rewarn_unit <= unit_max && is_count(d.reserved_count) &&
         d.reserved_unit <= unit_max && is_date_time_or_none(d.trigger_datetime) &&
         is_date_time(d.put_off_datetime) &&
         (d.month_weekday == -2 || (d.month_weekday >= 0 && d.month_weekday <= 7)) &&
         d.month_nth >= 0 && d.month_nth <= 7 && d.sound_type <= sound_type_max &&
         d.sound_count >= 0 && d.sound_count <= sound_count_max && d.sound_spacing >= 0 &&
         d.sound_spacing <= sound_spacing_max;
}

namespace {

// Blanks, tabs and line ends. Other control bytes, 0x00 among them (what a crash of the file
// system leaves in a file), are content where the reading finds no event: bytes it passes
// as it skips to a number still hold what it could not read.
bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool only_white_space(std::string_view s) {
  for (char c : s) {
    if (!is_white_space(c)) return false;
  }
  return true;
}

// One block, into a record that is still as default-made. False when it ran past the end of the
// bytes where the file does not end: its numbers after its text was ended (the file was cut short,
// or a line held fewer numbers than it should and every later field was read from the wrong place),
// or its text at a byte 0x1A that more bytes follow.
bool read_block(event_file_reader& r, engine::t_event_data& d) {
  d.overlap = false;
  if (r.read_usual_block(d)) return true;
  const bool text_ended = read_block_head(r, d);
  read_block_tail(r, d);
  return text_ended ? !r.ran_out() : only_blanks(r.after_end());
}

// A block that the end of the bytes cut short (its text, or its last line, has no line end)
// and that holds control bytes other than tabs and line ends: a tail the file system zeroed
// rather than a file cut, which holds what the zeros replaced.
bool zeroed_at_end(event_file_reader& r, std::size_t block_begin) {
  if (!r.at_end()) return false;
  const std::string_view b = r.bytes();
  if (b.empty() || b.back() == '\r' || b.back() == '\n') return false;
  for (const char c : b.substr(block_begin)) {
    if (static_cast<unsigned char>(c) < ' ' && !is_white_space(c)) return true;
  }
  return false;
}

// A file that gave no event holds at most the header number.
bool header_only(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && is_white_space(bytes[i])) ++i;
  std::size_t j = i;
  while (j < bytes.size() && !is_white_space(bytes[j])) ++j;
  std::int32_t header;
  return (i == j || rt::try_str_to_int(bytes.substr(i, j - i), header)) &&
         only_white_space(bytes.substr(j));
}

}  // namespace

namespace {

// Reads every block of the bytes r reads and hands each event to add(event); true when
// damaged.
template <class Add>
bool parse_blocks(event_file_reader& r, Add add) {
  bool damaged = false;
  bool any = false;
  r.read_int();  // the header: its value is not checked
  r.next_line();
  while (!r.only_blanks_left()) {
    const std::size_t block_begin = r.position();
    try {
      // Read in place: the record is large, and a load makes many. Its members start as
      // they are declared, without zeroing the whole object first.
      auto ev = std::make_unique_for_overwrite<engine::t_event>();
      if (!read_block(r, ev->data) || !fits_event_file(ev->data) || zeroed_at_end(r, block_begin)) {
        throw rt::convert_error("Not an event block");
      }
      // Within the ranges above the sort key can always be formed (the date decodes to a
      // year 1..9999, the time to a time of day).
      add(std::move(ev));
      any = true;
    } catch (const std::exception&) {
      damaged = true;
      break;
    }
  }
  // Bytes the reading never reached, or that gave nothing, hold events it cannot see: after
  // the last block only white space may stand (control bytes, 0x00 among them, are what a
  // crash of the file system leaves where events were), and after a byte 0x1A only bytes
  // up to blank.
  if (!damaged && !only_white_space(r.bytes().substr(std::min(r.position(), r.bytes().size())))) {
    damaged = true;
  }
  if (!only_blanks(r.after_end())) damaged = true;
  // A file that gave no event holds at most the header number, white space and bytes 0x1A.
  if (!any) {
    if (!header_only(r.bytes())) damaged = true;
    for (char c : r.after_end()) {
      if (!is_white_space(c) && c != end_of_file_byte) damaged = true;
    }
  }
  return damaged;
}

}  // namespace

namespace {

parsed_events parse_events(std::string_view bytes, event_file_reader::reading how) {
  parsed_events result;
  event_file_reader r(bytes, how);
  result.damaged = parse_blocks(
      r, [&](std::unique_ptr<engine::t_event> ev) { result.events.push_back(std::move(ev)); });
  return result;
}

}  // namespace

parsed_events parse_event_file(std::string_view bytes) {
  return parse_events(bytes, event_file_reader::reading::fastest);
}

parsed_events parse_event_file_by_tokens(std::string_view bytes) {
  return parse_events(bytes, event_file_reader::reading::tokens_only);
}

parsed_store_items parse_event_file_for_store(std::string_view bytes) {
  parsed_store_items result;
  // The items take the store's memory: grown by doubling they could hold twice what the
  // events need, and all of it at the moment of the load's peak. Room for every block of
  // the writer's layout that the bytes can hold, told by their size, costs no pass over
  // them; only blocks in another layout, which can be shorter, can need more, and then the
  // texts' ends are counted.
  event_file_reader r(bytes);
  result.items.reserve(r.usual_blocks_bound());
  engine::sort_key_maker make_key;
  result.damaged = parse_blocks(r, [&](std::unique_ptr<engine::t_event> ev) {
    if (result.items.size() == result.items.capacity()) {
      result.items.reserve(std::max(r.text_ends_bound() + 1, result.items.size() * 3 / 2 + 1));
    }
    // The key in its place, while the event is in the cache, and its order against the
    // one before it.
    event_store::item& item = result.items.emplace_back();
    try {
      if (!make_key(*ev, item.key)) result.order = event_store::key_order::unknown;
    } catch (...) {
      result.items.pop_back();
      throw;
    }
    item.event = std::move(ev);
  });
  return result;
}

}  // namespace reminder
