// The layer's printer on a file printer of the test's prefix: the pages arrive as
// PostScript in a file of the test's own folder, and Ghostscript reads their text back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/portable/files.h"
#include "platform/win32/printer.h"
#include "testing/gui/file_printer.h"
#include "testing/gui/gui_driver.h"

namespace {

std::string read_file(const std::string& path) { return rt::read_file(path).value_or(""); }

class FilePrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    dir_ = std::string(tmp) + "plim-printer-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir_.c_str(), nullptr);
    out_ = dir_ + "\\out.ps";
    ASSERT_EQ(gui::install_file_printer(dir_, out_), "");
  }
  void TearDown() override {
    for (const char* f : {"\\out.ps", "\\printed.txt", "\\gs.status", "\\generic.ppd"})
      DeleteFileA((dir_ + f).c_str());
    RemoveDirectoryA(dir_.c_str());
  }

  std::string dir_, out_;
};

TEST_F(FilePrinter, PrintsPagesOfTextAndShapesOnTheDefaultPrinter) {
  ui::printer p;
  EXPECT_GT(p.page_width(), 0);
  EXPECT_GT(p.page_height(), p.page_width());  // portrait
  EXPECT_GE(p.pixels_per_inch_x(), 300);
  EXPECT_EQ(p.pixels_per_inch_x(), p.pixels_per_inch_y());
  EXPECT_FALSE(p.printing());

  p.begin_doc("Plim test job");
  EXPECT_TRUE(p.printing());
  EXPECT_EQ(p.page_number(), 1);
  ui::gdi_canvas& c = p.canvas();
  EXPECT_EQ(c.pixels_per_inch_y(), p.pixels_per_inch_y());
  ui::font f;
  f.name = "Arial";
  f.height = c.points_to_pixels(14);
  c.set_font(f);
  EXPECT_NEAR(c.text_height("Page"), f.height * 1.15, f.height * 0.2);  // sized for paper
  c.set_brush_style(rt::brush_style::clear);
  c.set_pen_width(10);
  c.round_rect({50, 50, p.page_width() - 50, 400}, 100, 100);
  c.text_out(100, 100, "First page of the job");
  p.new_page();
  EXPECT_EQ(p.page_number(), 2);
  p.canvas().set_font(f);
  p.canvas().text_out(100, 100, "Second page of the job");
  p.end_doc();
  EXPECT_FALSE(p.printing());
  EXPECT_THROW(p.canvas(), ui::printer_error);
  EXPECT_THROW(p.new_page(), ui::printer_error);

  std::string ps;
  EXPECT_TRUE(gui::wait_until([&] {
    ps = read_file(out_);
    return ps.find("%%EOF") != std::string::npos;
  }));
  EXPECT_EQ(ps.rfind("%!PS", 0), 0u);
  EXPECT_NE(ps.find("%%Pages: 2"), std::string::npos);

  const std::string pages = gui::printed_text(out_, dir_);
  const std::size_t first = pages.find("First page of the job");
  EXPECT_NE(first, std::string::npos) << pages;
  EXPECT_NE(pages.find("Second page of the job", first), std::string::npos) << pages;
}

TEST_F(FilePrinter, AbortedJobLeavesThePrinterReady) {
  ui::printer p;
  ASSERT_NO_THROW(p.begin_doc("Plim aborted job"));
  EXPECT_THROW(p.begin_doc("again"), ui::printer_error);
  p.abort();
  EXPECT_FALSE(p.printing());
  ASSERT_NO_THROW(p.begin_doc("Plim second job")) << GetLastError();
  p.canvas().text_out(100, 100, "After the abort");
  p.end_doc();
  ASSERT_NO_THROW(p.begin_doc("Plim third job")) << GetLastError();
  p.end_doc();
  EXPECT_TRUE(gui::wait_until([&] { return read_file(out_).find("%%EOF") != std::string::npos; }));
}

}  // namespace
