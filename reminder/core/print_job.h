// Printing the event list: the print dialog's reading of its two days, and the print job
// that lays the events of that range out page after page on a printer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/portable/canvas.h"
#include "reminder/core/event_store.h"

namespace reminder {

constexpr const char* print_unreadable = "???";
constexpr const char* print_start_default = "Today";
constexpr const char* print_end_default = "In 6 days time";
constexpr const char* print_confirm_format = "Confirmed: from %s to %s";
constexpr const char* print_now_printing = "Now printing...";
constexpr const char* print_title = "Plimora Pro Event List";
constexpr const char* print_document_name = "Plimora Pro Event List";

// One of the dialog's days as typed: the bound of the range (the day less the tolerance for
// the start, plus it for the end) and the day as the confirmation line shows it.
struct print_day {
  double bound = 0;
  std::string text = print_unreadable;
};
// A date text the date parser reads as a date or a monthly special gives its day; an
// empty, "none" or unreadable one shows "???".
print_day read_print_day(const std::string& text, bool end_day);

struct print_range {
  print_day from;
  print_day to;
  std::string confirm_text() const;
  // 0 valid, 1 start day unreadable, 2 end day unreadable, 3 end day before start day.
  int validate() const;
};
// The message that refuses the close for a validation code other than 0.
std::string print_range_message(int code);

// A printer as the job sees it: its page in its pixels, its resolution, its documents.
// What it cannot do it throws as a std::exception whose text is for the user.
class print_device {
 public:
  virtual ~print_device() = default;
  virtual int page_width() = 0;
  virtual int page_height() = 0;
  virtual int pixels_per_inch_x() = 0;
  virtual int pixels_per_inch_y() = 0;
  virtual void begin_doc(const std::string& title) = 0;
  virtual void new_page() = 0;
  virtual void end_doc() = 0;
  virtual void abort() = 0;
  // 1 on the first page of the document.
  virtual int page_number() const = 0;
  virtual rt::canvas& canvas() = 0;
  // A rectangle with corners rounded by ellipses of that size, outlined and filled.
  virtual void round_rect(const rt::rect& r, int ellipse_width, int ellipse_height) = 0;
  // A font size in points as a character height in the printer's pixels.
  virtual int points_to_pixels(int points) = 0;
};

struct print_outcome {
  bool printed = false;  // the document was ended complete; else it was aborted
  int pages = 0;
  int events = 0;     // events drawn
  std::string error;  // why the document was aborted
};

// One print job over the events of the store whose date lies within the range, in store
// order. The store is read anew at every step, so events removed while printing runs are
// not read.
class t_print_job {
 public:
  t_print_job(print_device& printer, event_store& store, double print_from, double print_to,
              int screen_ppi_x, int screen_ppi_y);

  // The whole job: the header and events of each page until the list is done. An error
  // aborts the document and is handed back, never thrown.
  print_outcome print_events();
  void print_page_header();
  void print_page_events();

  int scale_x() const { return scale_x_; }
  int scale_y() const { return scale_y_; }

 private:
  print_device& printer_;
  event_store& store_;
  double from_, to_;
  int screen_ppi_x_, screen_ppi_y_;
  int scale_x_ = 1, scale_y_ = 1;
  int next_index_ = 0;
  int drawn_ = 0;
};

// The scale from screen to printer pixels: the quotient of the two resolutions without its
// remainder, at least 1 (a printer coarser than the screen prints at screen size).
int print_scale(int printer_ppi, int screen_ppi);

// x rounded to the nearest integer, an exact half to the even neighbour.
int nearest(double x);

}  // namespace reminder
