#include "engine/list_item.h"

#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "engine/period.h"
#include "platform/portable/date_format.h"
#include "platform/portable/strings.h"

namespace engine {

bool measure_only = false;
std::int32_t wrap_margin = 0;
std::array<int, 10> list_column_widths = column_widths;

namespace {

clock_source& list_clock() {
  static clock_source s;
  return s;
}

double today() {
  const clock_source& s = list_clock();
  return std::trunc(s ? s() : system_local_now());
}

int nearest(double v) { return static_cast<int>(std::lround(v)); }

std::string day_and_date(double dt) {
  return rt::format_date_time("ddd ", dt) + rt::format_date_time("ddddd", dt);
}

std::string file_name(const std::string& path) {
  const std::size_t delimiter = path.find_last_of("\\/:");
  return delimiter == std::string::npos ? path : path.substr(delimiter + 1);
}

std::string column_text(const t_event_data& d, int column, bool dated_today) {
  switch (column) {
    case 1: {
      std::string s;
      if (d.month_weekday > 0 && d.recurr_count > 0) {
        const char* suffix =
            d.month_nth >= 1 && d.month_nth <= 4 ? ordinal_suffixes[d.month_nth] : "";
        s = rt::format("%d%s ", d.month_nth, suffix);
      }
      return s + rt::format_date_time("ddd ", d.date);
    }
    case 2: return dated_today ? "(TODAY)" : rt::format_date_time("ddddd", d.date);
    case 3: return "at " + rt::format_date_time("t", d.time);
    case 4:
      if (d.put_off_datetime <= tolerance) return {};
      return "(put off to " + day_and_date(d.trigger_datetime) + " at " +
             rt::format_date_time("t", d.trigger_datetime) + ")";
    case 5:
      return d.recurr_count > 0 ? format_period(d.recurr_count, d.recurr_unit, "every %d %s") : "";
    case 6: return d.until_date < no_date - tolerance ? "until " + day_and_date(d.until_date) : "";
    case 7:
      return d.warn_count > 0 ? format_period(d.warn_count, d.warn_unit, "warn %d %s before") : "";
    case 8:
      return d.rewarn_count > 0
                 ? format_period(d.rewarn_count, d.rewarn_unit, "re-warn every %d %s")
                 : "";
    case 9:
      return d.reserved_count > 0
                 ? format_period(d.reserved_count, d.reserved_unit, "%d %s reserved")
                 : "";
    default:
      switch (d.sound_type) {
        case sound_none: return "no sound";
        case sound_beeps: return "announced by beeps";
        case sound_wave_file: return "announced by " + file_name(d.sound_path);
        default: return {};  // a sound type that only a damaged file holds: nothing to tell
      }
  }
}

// One call of the drawing: the layout state, in unscaled units.
class item_painter {
 public:
  item_painter(t_event_data& d, rt::canvas& c, const rt::rect& r, int sx, int sy)
      : d_(d), c_(c), r_(r), sx_(sx), sy_(sy), s_(ini_data) {}

  void draw(bool selected) {
    const int bw = s_.bevel_width, cw = s_.av_char_width, fh = s_.font_height;
    const bool full = s_.full_text_display;
    c_.set_brush_style(rt::brush_style::solid);
    c_.set_pen_width(1);
    c_.set_pen_color(rt::black);
    const bool file_run = d_.text.size() > 2 && d_.text[1] == ':';
    const bool dated_today = std::trunc(d_.date) == today();

    rt::color bevel;
    if (d_.overlap) {
      bevel = rt::red;
    } else if (selected) {
      bevel = s_.bevel_hi_color;
    } else if (std::trunc(d_.date) < today()) {
      bevel = file_run ? s_.old_file_run_color : s_.old_message_color;
    } else if (dated_today) {
      bevel = file_run ? s_.today_file_run_color : s_.today_message_color;
    } else {
      bevel = file_run ? s_.future_file_run_color : s_.future_message_color;
    }
    c_.set_brush_color(bevel);

    const int L = r_.left, T = r_.top, R = r_.right, B = r_.bottom;
    if (bw > 1 && !measure_only) {
      polygon({{L, T}, {R - 1, T}, {R - 1, T + bw}, {L + bw, T + bw}});
      polygon({{L, B}, {L, T}, {L + bw, T + bw}, {L + bw, B - bw}});
      if (!selected) c_.set_brush_color(darken_colour(c_, bevel, 128));
      polygon({{R - 1, B}, {L, B}, {L + bw, B - bw}, {R - 1, B - bw}});
      if (full) polygon({{R - 1, B}, {R - 1, T}, {R - bw - 1, T + bw}, {R - bw - 1, B - bw}});
    }

    c_.set_brush_color(selected ? s_.tablet_face_hi_color : s_.tablet_face_color);
    const int e = full ? bw : 0;
    if (!measure_only) c_.rectangle(scaled({L + bw, T + bw, R - e, B - bw + 1}));
    c_.set_brush_style(rt::brush_style::clear);

    wrap_limit_ = (R - L) - wrap_margin;
    x_ = L + bw + cw;
    col_start_ = x_;
    y_ = T + bw + nearest(0.2 * fh);
    line_h_ = fh + nearest(0.4 * fh);

    c_.set_font_color(selected ? s_.event_text_hi_color : s_.event_text_color);
    if (!full) {
      std::size_t n = 17;
      std::string s;
      for (;;) {
        s = d_.text.substr(0, n);
        ++n;
        const int w = width(s);
        if (w + 4 * cw > 21 * cw || n > d_.text.size()) break;
      }
      for (char& ch : s)
        if (ch == '\r' || ch == '\n') ch = ' ';
      if (!measure_only) text_out(x_, y_, s);
      x_ += 21 * cw;
    }

    c_.set_font_color(selected ? s_.data_hi_color : s_.data_color);
    for (int i = 1; i <= 10; ++i) {
      if (!s_.event_list_flags[static_cast<std::size_t>(i - 1)]) continue;
      draw_column(list_column_widths[static_cast<std::size_t>(i - 1)],
                  column_text(d_, i, dated_today));
    }
    if (full) draw_full_text(selected);
  }

 private:
  rt::point scaled(rt::point p) const { return {p.x * sx_, p.y * sy_}; }
  rt::rect scaled(rt::rect r) const {
    return {r.left * sx_, r.top * sy_, r.right * sx_, r.bottom * sy_};
  }

  void polygon(std::initializer_list<rt::point> corners) {
    rt::point pts[4];
    std::size_t n = 0;
    for (const rt::point& p : corners) pts[n++] = scaled(p);
    c_.polygon(std::span<const rt::point>(pts, n));
  }

  void text_out(int x, int y, const std::string& s) { c_.text_out(x * sx_, y * sy_, s); }

  // The measured width in unscaled units.
  int width(const std::string& s) { return nearest(static_cast<double>(c_.text_width(s)) / sx_); }

  // Records the height the item needs down to the current line; false once that reaches
  // the cap.
  bool update_item_height() {
    const int fh = s_.font_height, bw = s_.bevel_width;
    const int h = nearest(1.4 * fh + bw + 0.6 * fh) + (y_ - r_.top);
    if (h < max_item_height) {
      d_.item_height = h;
      return true;
    }
    d_.item_height = max_item_height;
    return false;
  }

  void draw_column(int width_chars, const std::string& text) {
    const int cw = s_.av_char_width;
    int x_draw = x_;
    x_ += width_chars * cw;
    if (x_ > wrap_limit_ && s_.full_text_display) {
      x_draw = col_start_;
      x_ = col_start_ + width_chars * cw;
      y_ += line_h_;
    }
    if (update_item_height() && !measure_only) text_out(x_draw, y_, text);
  }

  void draw_full_text(bool selected) {
    c_.set_font_color(selected ? s_.event_text_hi_color : s_.event_text_color);
    const std::string& text = d_.text;
    std::string line;
    std::size_t i = 0;  // characters of the text taken
    std::size_t k = 0;  // characters in the line
    bool more = true;
    if (!text.empty()) {
      do {
        ++i;
        ++k;
        const char ch = text[i - 1];
        line += (ch == '\r' || ch == '\n') ? ' ' : ch;
        if (width(line) > wrap_limit_) {
          const std::string kept_line = line;
          const std::size_t kept_i = i;
          // Blank out the word that did not fit; it is read again for the next line.
          do {
            line[k - 1] = ' ';
            --i;
            --k;
          } while (k != 0 && line[k - 1] != ' ');
          if (k == 0) {  // one word wider than the line: broken where it overflows
            line = kept_line;
            i = kept_i;
          }
          k = 0;
          y_ += line_h_;
          more = update_item_height();
          if (more && !measure_only) text_out(col_start_, y_, line);
          line.clear();
        }
      } while (i != text.size() && more);
    }
    y_ += line_h_;
    more = update_item_height();
    if (more && !measure_only) text_out(col_start_, y_, line);
  }

  t_event_data& d_;
  rt::canvas& c_;
  rt::rect r_;
  int sx_, sy_;
  const t_ini_data& s_;
  int wrap_limit_ = 0;
  int x_ = 0, col_start_ = 0, y_ = 0, line_h_ = 0;
};

}  // namespace

namespace {

std::string widest(rt::canvas& c, const std::vector<std::string>& texts) {
  std::string best;
  int best_width = -1;
  for (const std::string& t : texts) {
    const int w = c.text_width(t);
    if (w > best_width) {
      best = t;
      best_width = w;
    }
  }
  return best;
}

}  // namespace

std::array<int, 10> fitted_column_widths(rt::canvas& canvas, int av_char_width) {
  std::array<int, 10> widths = column_widths;
  if (av_char_width <= 0) return widths;
  // Every day name, every month (two-digit ones too), every hour of both halves of the
  // day: the locale decides which of them is widest.
  std::vector<std::string> days, dates, times;
  for (int i = 0; i < 7; ++i)
    days.push_back(rt::format_date_time("ddd ", rt::encode_date(2026, 3, 1 + i)));
  for (int m = 1; m <= 12; ++m)
    dates.push_back(rt::format_date_time("ddddd", rt::encode_date(2026, m, 28)));
  for (int h = 0; h < 24; ++h) times.push_back(rt::format_date_time("t", rt::encode_time(h, 58)));
  const std::string day = widest(canvas, days), date = widest(canvas, dates),
                    time = widest(canvas, times);
  std::vector<std::string> prefixed;
  for (int nth = 1; nth <= 6; ++nth) {
    const char* suffix = nth <= 4 ? ordinal_suffixes[nth] : "";
    prefixed.push_back(rt::format("%d%s ", nth, suffix) + day);
  }
  const std::pair<int, std::string> longest[] = {
      {1, widest(canvas, prefixed)},
      {2, widest(canvas, {"(TODAY)", date})},
      {3, "at " + time},
      {4, "(put off to " + day + date + " at " + time + ")"},
      {6, "until " + day + date},
  };
  for (const auto& [column, text] : longest) {
    int& w = widths[static_cast<std::size_t>(column - 1)];
    const int needed = canvas.text_width(text);
    if (needed > w * av_char_width) w = (needed + av_char_width - 1) / av_char_width + 1;
  }
  return widths;
}

std::int32_t time_column_end() {
  const int cw = ini_data.av_char_width;
  int x = ini_data.bevel_width + cw + 21 * cw;
  for (std::size_t i = 0; i < 3; ++i)
    if (ini_data.event_list_flags[i]) x += list_column_widths[i] * cw;
  return x;
}

std::int32_t fixed_item_height(std::int32_t lines) {
  const double fh = ini_data.font_height;
  return nearest((1 + 0.4) * fh * lines + 2.0 * ini_data.bevel_width + 0.6 * fh + 2);
}

rt::color darken_colour(const rt::canvas& canvas, rt::color colour, int amount) {
  const rt::color rgb = canvas.to_rgb(colour);
  rt::color out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int byte = (rgb >> shift) & 0xFF;
    out |= (byte > amount ? byte - amount : 0) << shift;
  }
  return out;
}

void set_list_clock(clock_source now) { list_clock() = std::move(now); }

void t_event::draw_list_itm(rt::canvas& canvas, bool selected, const rt::rect& rect, int scale_x,
                            int scale_y) {
  item_painter(data, canvas, rect, scale_x < 1 ? 1 : scale_x, scale_y < 1 ? 1 : scale_y)
      .draw(selected);
}

}  // namespace engine
