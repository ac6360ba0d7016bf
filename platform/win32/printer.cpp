#include "platform/win32/printer.h"

#include "platform/win32/system_libraries.h"

namespace ui {

printer::~printer() {
  if (printing_) abort();
  if (dc_) DeleteDC(dc_);
}

HDC printer::dc() {
  if (dc_) return dc_;
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (!print_dlg(&pd) || !pd.hDC)
    throw printer_error("There is no default printer currently selected");
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  dc_ = pd.hDC;
  return dc_;
}

int printer::page_width() { return GetDeviceCaps(dc(), HORZRES); }
int printer::page_height() { return GetDeviceCaps(dc(), VERTRES); }
int printer::pixels_per_inch_x() { return GetDeviceCaps(dc(), LOGPIXELSX); }
int printer::pixels_per_inch_y() { return GetDeviceCaps(dc(), LOGPIXELSY); }

void printer::begin_doc(const std::string& title) {
  if (printing_) throw printer_error("Printing in progress");
  DOCINFOA di{};
  di.cbSize = sizeof di;
  di.lpszDocName = title.c_str();
  if (StartDocA(dc(), &di) <= 0) throw printer_error("Printer selected is not valid");
  printing_ = true;
  page_ = 1;
  start_page();
}

void printer::start_page() {
  StartPage(dc_);
  canvas_ = std::make_unique<gdi_canvas>(dc_);
}

void printer::end_page() {
  canvas_.reset();
  EndPage(dc_);
}

void printer::new_page() {
  if (!printing_) throw printer_error("Printer is not currently printing");
  end_page();
  ++page_;
  start_page();
}

void printer::end_doc() {
  if (!printing_) throw printer_error("Printer is not currently printing");
  end_page();
  EndDoc(dc_);
  printing_ = false;
  page_ = 0;
}

void printer::abort() {
  if (!printing_) return;
  canvas_.reset();
  AbortDoc(dc_);
  // Some drivers refuse a new document on a context whose job was aborted.
  DeleteDC(dc_);
  dc_ = nullptr;
  printing_ = false;
  page_ = 0;
}

gdi_canvas& printer::canvas() {
  if (!canvas_) throw printer_error("Printer is not currently printing");
  return *canvas_;
}

}  // namespace ui
