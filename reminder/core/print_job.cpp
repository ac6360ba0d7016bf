#include "reminder/core/print_job.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "engine/date_parser.h"
#include "engine/event.h"
#include "engine/ini_data.h"
#include "engine/list_item.h"
#include "platform/portable/date_format.h"
#include "platform/portable/strings.h"

namespace reminder {

namespace {

constexpr const char* day_pattern = "ddd ddddd";
constexpr int events_top = 120;  // screen units: inside the header's bottom band
constexpr int item_margin = 6;

// Measuring draws nothing; the flag must not stay set when drawing throws.
class measuring {
 public:
  measuring() { engine::measure_only = true; }
  ~measuring() { engine::measure_only = false; }
  measuring(const measuring&) = delete;
  measuring& operator=(const measuring&) = delete;
};

}  // namespace

int nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

int print_scale(int printer_ppi, int screen_ppi) {
  if (screen_ppi <= 0) return 1;
  return std::max(1, printer_ppi / screen_ppi);
}

print_day read_print_day(const std::string& text, bool end_day) {
  std::uint16_t day, month, year;
  std::int32_t weekday, nth;
  engine::parse_status status;
  const double d = engine::date_text_to_date(text, day, month, year, weekday, nth, status);
  print_day r;
  r.bound = d;
  if (status != engine::parse_status::recognised && status != engine::parse_status::monthly_special)
    return r;
  try {
    r.text = rt::format_date_time(day_pattern, d);
  } catch (const std::exception&) {
    return r;  // a day the calendar cannot show stays unreadable
  }
  r.bound = end_day ? d + engine::tolerance : d - engine::tolerance;
  return r;
}

std::string print_range::confirm_text() const {
  return rt::format(print_confirm_format, from.text.c_str(), to.text.c_str());
}

int print_range::validate() const {
  if (from.text == print_unreadable) return 1;
  if (to.text == print_unreadable) return 2;
  if (from.bound - engine::tolerance > to.bound) return 3;
  return 0;
}

std::string print_range_message(int code) {
  switch (code) {
    case 0: return "";
    case 3: return "End Day must be greater than or equal to Start Day";
    default: return "Invalid value";
  }
}

t_print_job::t_print_job(print_device& printer, event_store& store, double print_from,
                         double print_to, int screen_ppi_x, int screen_ppi_y)
    : printer_(printer),
      store_(store),
      from_(print_from),
      to_(print_to),
      screen_ppi_x_(screen_ppi_x),
      screen_ppi_y_(screen_ppi_y) {}

print_outcome t_print_job::print_events() {
  print_outcome out;
  bool begun = false;
  try {
    scale_x_ = print_scale(printer_.pixels_per_inch_x(), screen_ppi_x_);
    scale_y_ = print_scale(printer_.pixels_per_inch_y(), screen_ppi_y_);
    printer_.begin_doc(print_document_name);
    begun = true;
    next_index_ = 0;
    drawn_ = 0;
    do {
      if (next_index_ > 0) printer_.new_page();
      ++out.pages;
      print_page_header();
      print_page_events();
    } while (next_index_ < store_.count());
    printer_.end_doc();
    out.printed = true;
  } catch (const std::exception& e) {
    // Running out of memory is said in words a user reads.
    out.error = dynamic_cast<const std::bad_alloc*>(&e)
                    ? "There is not enough memory to print the events."
                    : e.what();
    if (out.error.empty()) out.error = "Printing failed";
    // A job that failed half-way is thrown away, not handed to the printer as complete.
    if (begun) {
      try {
        printer_.abort();
      } catch (const std::exception&) {
      }
    }
  }
  out.events = drawn_;
  return out;
}

void t_print_job::print_page_header() {
  rt::canvas& c = printer_.canvas();
  const int sx = scale_x_, sy = scale_y_;
  const int pw = printer_.page_width();
  const int ph = printer_.page_height();

  c.set_brush_style(rt::brush_style::clear);
  c.set_pen_color(rt::black);
  c.set_pen_width(30 * sx);
  printer_.round_rect({15 * sx, 15 * sy, pw - 15 * sx + 1, 105 * sy}, 30 * sx, 30 * sy);
  printer_.round_rect({15 * sx, 15 * sy, pw - 15 * sx + 1, 120 * sy}, 30 * sx, 30 * sy);
  c.set_pen_width(6 * sx);
  c.rectangle({3 * sx, 105 * sy, pw - 3 * sx + 1, ph - 3 * sy});

  rt::font f;
  f.name = "Arial";
  f.height = printer_.points_to_pixels(14);
  c.set_font(f);
  c.set_font_color(rt::white);
  const auto centred = [&](const std::string& text, int middle_y) {
    c.text_out(nearest(pw / 2.0) - nearest(c.text_width(text) / 2.0),
               middle_y - nearest(c.text_height(text) / 2.0), text);
  };
  centred("Page " + std::to_string(printer_.page_number()), 15 * sy);
  centred("Printed: " + rt::format_date_time("c", engine::system_local_now()), 105 * sy);

  f.height = printer_.points_to_pixels(24);
  f.bold = true;
  f.italic = true;
  c.set_font(f);
  const std::string title = print_title;
  const int x = nearest(pw / 2.0) - nearest(c.text_width(title) / 2.0);
  c.set_font_color(rt::silver);
  c.text_out(x, 38 * sy, title);
  c.set_font_color(rt::black);
  c.text_out(x + 2 * sx, 38 * sy + 2 * sy, title);
}

void t_print_job::print_page_events() {
  rt::canvas& c = printer_.canvas();
  const engine::t_ini_data& s = engine::ini_data;
  rt::font f;
  f.name = s.font_name;
  f.height = printer_.points_to_pixels(s.font_height);
  f.bold = s.font_bold;
  f.italic = s.font_italic;
  c.set_font(f);
  c.set_font_color(s.event_text_color);

  const int right = nearest(printer_.page_width() / static_cast<double>(scale_x_)) - item_margin;
  const int bottom = nearest(printer_.page_height() / static_cast<double>(scale_y_));
  int y = events_top;
  for (;;) {
    while (next_index_ < store_.count()) {
      const double date = store_.at(next_index_).data.date;
      if (date > from_ && date < to_) break;
      ++next_index_;
    }
    if (next_index_ >= store_.count()) return;
    engine::t_event& ev = store_.at(next_index_);
    int h;
    if (s.full_text_display) {
      measuring m;
      ev.draw_list_itm(c, false, {item_margin, y, right, y + 10}, scale_x_, scale_y_);
      h = ev.data.item_height;
    } else {
      h = engine::fixed_item_height(1);
    }
    // An item taller than an empty page is printed cut off on a page of its own; were it
    // carried over, every page would carry it again.
    if (bottom < y + h && y > events_top) return;
    ev.draw_list_itm(c, false, {item_margin, y, right, y + h}, scale_x_, scale_y_);
    ++drawn_;
    y += h;
    ++next_index_;
  }
}

}  // namespace reminder
