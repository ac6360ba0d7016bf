#include "reminder/core/options_form.h"

#include <algorithm>

#include "platform/portable/strings.h"
#include "reminder/core/settings.h"

namespace reminder {

bool list_layout_changed = false;

namespace {

constexpr engine::color sys(int index) { return static_cast<engine::color>(0x80000000u | index); }
// The Windows system colours' indexes.
constexpr engine::color menu = sys(4), menu_text = sys(7), inactive_caption = sys(3),
                        highlight = sys(13), highlight_text = sys(14);

struct scheme_colours {
  engine::color event_text, event_text_hi, tablet_face, tablet_face_hi, old_message, today_message,
      future_message, old_file_run, today_file_run, future_file_run, bevel_hi;
};

constexpr scheme_colours default_scheme = {0,        0xFF0000, 0xFFFFFF, 0x00FFFF,
                                           0x808080, 0xC0C0C0, 0xFFFFFF, 0x800000,
                                           0xFF0000, 0xFFFF00, 0x00FFFF};
constexpr scheme_colours system_scheme = {menu_text,        highlight_text,   menu,
                                          highlight,        0x808080,         0xC0C0C0,
                                          0xFFFFFF,         inactive_caption, inactive_caption,
                                          inactive_caption, highlight};

void set_scheme(engine::t_ini_data& d, const scheme_colours& s) {
  d.event_text_color = s.event_text;
  d.event_text_hi_color = s.event_text_hi;
  d.tablet_face_color = s.tablet_face;
  d.tablet_face_hi_color = s.tablet_face_hi;
  d.old_message_color = s.old_message;
  d.today_message_color = s.today_message;
  d.future_message_color = s.future_message;
  d.old_file_run_color = s.old_file_run;
  d.today_file_run_color = s.today_file_run;
  d.future_file_run_color = s.future_file_run;
  d.bevel_hi_color = s.bevel_hi;
}

}  // namespace

expiry_reading read_expiry(const std::string& text) {
  if (text.empty()) return {-1, "No expiry - keep events indefinitely"};
  std::int32_t n = 0;
  if (!rt::try_str_to_int(text, n)) return {-1, options_unreadable};
  if (n == 0) return {0, "Delete event 1 minute after occurrence"};
  if (n >= 1 && n <= 365)
    return {n, rt::format("Keep events for %d %s after occurrence", n, n == 1 ? "day" : "days")};
  return {n, options_unreadable};
}

backups_reading read_backups(const std::string& text) {
  std::int32_t n = 0;
  if (!rt::try_str_to_int(text, n)) return {false, 0, options_unreadable};
  return {true, n, n >= 0 && n <= 31 ? "" : options_unreadable};
}

std::int32_t curr_backup_after_ok(std::int32_t backups, std::int32_t curr_backup,
                                  std::int32_t new_backups) {
  return new_backups == backups ? curr_backup : 0;
}

int validate_options(const std::string& expiry_label, const std::string& backups_label) {
  if (expiry_label == options_unreadable) return 1;
  if (backups_label == options_unreadable) return 2;
  return 0;
}

std::int32_t average_char_width(int sample_width) {
  // w / 50 * 1.05 = w * 21 / 1000, in integers so that halves are exact.
  const std::int64_t scaled = std::int64_t{sample_width} * 21;
  std::int64_t q = scaled / 1000, r = scaled % 1000;
  if (r < 0) {
    r += 1000;
    --q;
  }
  if (r > 500 || (r == 500 && q % 2 != 0)) ++q;
  return static_cast<std::int32_t>(q);
}

int clamp_bevel_width(int width) { return std::clamp(width, min_bevel_width, max_bevel_width); }

void apply_colour_scheme(engine::t_ini_data& d, std::uint8_t mode) {
  d.color_mode = mode;
  if (mode == 0) set_scheme(d, default_scheme);
  if (mode == 1) set_scheme(d, system_scheme);
}

engine::color* colour_of_button(engine::t_ini_data& d, int tag) {
  engine::color* colours[13] = {
      &d.data_color,          &d.data_hi_color,        &d.event_text_color,
      &d.event_text_hi_color, &d.tablet_face_color,    &d.tablet_face_hi_color,
      &d.old_message_color,   &d.today_message_color,  &d.future_message_color,
      &d.old_file_run_color,  &d.today_file_run_color, &d.future_file_run_color,
      &d.bevel_hi_color};
  return tag >= 1 && tag <= 13 ? colours[tag - 1] : nullptr;
}

void reset_all(engine::t_ini_data& d) {
  engine::t_ini_data r;
  reset_settings(r);
  r.curr_backup = d.curr_backup;
  r.effect_files = d.effect_files;
  r.list_left = d.list_left;
  r.list_top = d.list_top;
  r.list_width = d.list_width;
  r.list_height = d.list_height;
  d = r;
}

}  // namespace reminder
