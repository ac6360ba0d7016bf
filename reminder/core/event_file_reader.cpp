#include "reminder/core/event_file_reader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/portable/strings.h"

namespace reminder {

using detail::is_blank;
using detail::line_end_at;

namespace {

// Whether a real token says more than the writer's decimals keep.
bool needs_rounding(std::string_view token, int decimals) {
  std::size_t point = std::string_view::npos;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] == 'e' || token[i] == 'E') return true;
    if (token[i] == '.' && point == std::string_view::npos) point = i;
  }
  return point != std::string_view::npos &&
         token.size() - point - 1 > static_cast<std::size_t>(decimals);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

event_file_reader::event_file_reader(std::string_view bytes)
    : s_(bytes.substr(0, bytes.find(detail::end_of_file_byte))),
      after_end_(bytes.size() > s_.size() ? bytes.substr(s_.size() + 1) : std::string_view()) {}

bool event_file_reader::only_blanks_left() const {
  return detail::only_blanks(s_.substr(std::min(pos_, s_.size())));
}

std::int32_t event_file_reader::read_int() {
  const std::string_view t = token();
  // Most tokens are a few digits, as the writer writes them.
  if (!t.empty() && t.size() <= 9) {
    const bool minus = t[0] == '-';
    std::int32_t value = 0;
    std::size_t i = minus ? 1 : 0;
    while (i < t.size() && is_digit(t[i])) value = value * 10 + (t[i++] - '0');
    if (i == t.size() && i > (minus ? 1u : 0u)) return minus ? -value : value;
  }
  std::int32_t v;
  if (rt::try_str_to_int(t, v)) return v;
  return rt::leading_int(t);
}

double event_file_reader::read_real(int decimals) {
  const std::string_view t = token();
  double v;
  if (rt::try_plain_decimal(t, v, decimals)) return v;
  if (t.empty() || !rt::try_str_to_float(t, v)) return 0;
  if (needs_rounding(t, decimals) && std::isfinite(v) && std::fabs(v) < 1e15) {
    rt::try_str_to_float(rt::float_to_fixed(v == 0 ? 0 : v, 0, decimals), v);
  }
  return v;
}

std::string event_file_reader::read_line(std::size_t max) {
  const std::size_t begin = pos_;
  pos_ = detail::end_of_line(s_, pos_);
  std::string line(s_.substr(begin, std::min(pos_ - begin, max)));
  pos_ += line_end_at(s_, pos_);
  return line;
}

void event_file_reader::next_line() {
  pos_ = detail::end_of_line(s_, pos_);
  pos_ += line_end_at(s_, pos_);
}

std::string_view event_file_reader::token() {
  while (pos_ < s_.size() && is_blank(s_[pos_])) ++pos_;
  const std::size_t begin = pos_;
  while (pos_ < s_.size() && !is_blank(s_[pos_])) ++pos_;
  if (begin == pos_) ran_out_ = true;
  return s_.substr(begin, pos_ - begin);
}

bool read_block_head(event_file_reader& r, engine::t_event_data& d) {
  d.item_height = r.read_int();
  r.next_line();
  d.text.clear();
  bool first = true;
  bool text_ended = false;
  while (!r.at_end()) {
    std::string line = r.read_line();
    if (line.size() == 1 && line[0] == '~') {
      text_ended = true;
      break;
    }
    if (first) {
      d.text = std::move(line);
    } else {
      d.text += detail::crlf;
      d.text += line;
    }
    first = false;
  }
  r.clear_ran_out();
  d.startup_dir = r.read_line();
  d.confirm = r.read_byte() != 0;
  r.next_line();
  d.date = r.read_real(date_decimals);
  d.time = r.read_real();
  r.next_line();
  d.recurr_count = r.read_int();
  d.recurr_unit = r.read_byte();
  r.next_line();
  d.until_date = r.read_real();
  r.next_line();
  d.warn_count = r.read_int();
  d.warn_unit = r.read_byte();
  r.next_line();
  d.rewarn_count = r.read_int();
  d.rewarn_unit = r.read_byte();
  r.next_line();
  d.reserved_count = r.read_int();
  d.reserved_unit = r.read_byte();
  r.next_line();
  d.trigger_datetime = r.read_real();
  r.next_line();
  d.put_off_datetime = r.read_real();
  r.next_line();
  d.month_weekday = r.read_int();
  d.month_nth = r.read_int();
  r.next_line();
  d.sound_type = r.read_byte();
  r.next_line();
  d.sound_path = r.read_line(engine::sound_path_max);
  d.sound_count = r.read_int();
  d.sound_spacing = r.read_int();
  r.next_line();
  return text_ended;
}

}  // namespace reminder
