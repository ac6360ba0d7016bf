// The default printer: its page size and resolution, and printing documents page by
// page on a canvas.
#pragma once

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/win32/canvas_gdi.h"

namespace ui {

struct printer_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class printer {
 public:
  printer() = default;
  printer(const printer&) = delete;
  printer& operator=(const printer&) = delete;
  ~printer();

  // Throws printer_error when there is no default printer.
  int page_width();   // pixels
  int page_height();  // pixels
  int pixels_per_inch_x();
  int pixels_per_inch_y();

  void begin_doc(const std::string& title);
  void new_page();
  void end_doc();
  void abort();
  bool printing() const { return printing_; }
  int page_number() const { return page_; }
  // Valid between begin_doc and end_doc.
  gdi_canvas& canvas();

 private:
  HDC dc();
  // A page's canvas lives exactly while the page is open.
  void start_page();
  void end_page();
  HDC dc_ = nullptr;
  std::unique_ptr<gdi_canvas> canvas_;
  bool printing_ = false;
  int page_ = 0;
};

}  // namespace ui
