// The print dialog's days and the print job's pages, on a printer that records what it is
// asked to print.
#include "reminder/core/print_job.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "engine/list_item.h"
#include "engine/parser_clock.h"
#include "platform/portable/datetime.h"

namespace {

using engine::t_event_data;
using reminder::print_day;
using reminder::print_range;

const double today = rt::encode_date(2024, 3, 5);  // a Tuesday

struct page {
  std::vector<std::string> texts;
  std::vector<rt::point> text_at;
  std::vector<rt::rect> round_rects;
};

// Every character is 7 pixels wide and 12 high, whatever the font.
class paper : public reminder::print_device, public rt::canvas {
 public:
  int width = 3000, height = 1332;  // 500 by 222 screen units at scale 6
  int ppi_x = 600, ppi_y = 600;
  int fail_at_page = 0;                   // new_page throws when it would start this page
  bool out_of_memory = false;             // what it throws: std::bad_alloc, else no paper
  std::function<void(int page)> on_page;  // runs as each new page starts
  std::vector<page> pages;
  bool ended = false, aborted = false;

  // The printer.
  int page_width() override { return width; }
  int page_height() override { return height; }
  int pixels_per_inch_x() override { return ppi_x; }
  int pixels_per_inch_y() override { return ppi_y; }
  void begin_doc(const std::string&) override { pages.emplace_back(); }
  void new_page() override {
    if (static_cast<int>(pages.size()) + 1 == fail_at_page) {
      if (out_of_memory) throw std::bad_alloc();
      throw std::runtime_error("Out of paper");
    }
    pages.emplace_back();
    if (on_page) on_page(page_number());
  }
  void end_doc() override { ended = true; }
  void abort() override { aborted = true; }
  int page_number() const override { return static_cast<int>(pages.size()); }
  rt::canvas& canvas() override { return *this; }
  void round_rect(const rt::rect& r, int, int) override { pages.back().round_rects.push_back(r); }
  int points_to_pixels(int points) override { return points * ppi_y / 72; }

  // The canvas.
  void set_brush_color(rt::color) override {}
  void set_brush_style(rt::brush_style) override {}
  void set_pen_color(rt::color) override {}
  void set_pen_width(int) override {}
  void set_font(const rt::font& f) override { font_ = f; }
  void set_font_color(rt::color c) override { font_.text_color = c; }
  rt::font current_font() const override { return font_; }
  void polygon(std::span<const rt::point>) override {}
  void rectangle(const rt::rect&) override {}
  void text_out(int x, int y, std::string_view t) override {
    pages.back().texts.emplace_back(t);
    pages.back().text_at.push_back({x, y});
  }
  int text_width(std::string_view t) override { return 7 * static_cast<int>(t.size()); }
  int text_height(std::string_view) override { return 12; }
  rt::color to_rgb(rt::color c) const override { return c; }

  // The texts of the events, page by page ("ev" and the day).
  std::vector<std::vector<std::string>> event_texts() const {
    std::vector<std::vector<std::string>> out;
    for (const page& p : pages) {
      out.emplace_back();
      for (const std::string& t : p.texts)
        if (t.rfind("ev", 0) == 0) out.back().push_back(t);
    }
    return out;
  }

 private:
  rt::font font_;
};

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::ini_data;
    engine::t_ini_data& s = engine::ini_data;
    s.font_name = "Arial";
    s.font_height = 12;
    s.av_char_width = 7;
    s.bevel_width = 4;
    s.full_text_display = false;
    s.event_list_flags = {};
    engine::set_parser_clock([] { return today + rt::encode_time(10, 0); });
  }
  void TearDown() override {
    engine::ini_data = saved_;
    engine::set_parser_clock({});
  }

  // One event at 9:00 on each of the days (from today), named "ev" and the day.
  void add_days(const std::vector<int>& days) {
    for (int day : days) {
      t_event_data d;
      d.text = "ev" + std::to_string(day);
      d.date = today + day;
      d.time = rt::encode_time(9, 0);
      d.trigger_datetime = d.date + d.time;
      store.add(engine::t_event::create(d, false));
    }
  }
  reminder::print_outcome print(int first_day, int last_day) {
    reminder::t_print_job job(printer, store, today + first_day - engine::tolerance,
                              today + last_day + engine::tolerance, 96, 96);
    return job.print_events();
  }

  reminder::event_store store;
  paper printer;
  engine::t_ini_data saved_;
};

using pages_t = std::vector<std::vector<std::string>>;

TEST_F(Printing, PagesHoldTheEventsOfTheRange) {
  // One-line items are 34 units tall; pages hold 222 units, the events start at 120.
  struct row {
    const char* what;
    std::vector<int> days;
    int from, to;
    int ppi, page_units;
    bool full_text;
    pages_t want;
  };
  const row rows[] = {
      {"both ends of the range included", {-1, 0, 1, 2}, 0, 1, 600, 222, false, {{"ev0", "ev1"}}},
      {"one day", {-1, 0, 1}, 0, 0, 600, 222, false, {{"ev0"}}},
      {"outside skipped, three to a page",
       {-2, 0, 1, 3, 5, 4, 8},
       0,
       5,
       600,
       222,
       false,
       {{"ev0", "ev1", "ev3"}, {"ev4", "ev5"}}},
      {"no event in range: the header page", {0, 1}, 3, 9, 600, 222, false, {{}}},
      {"empty list: the header page", {}, 0, 6, 600, 222, false, {{}}},
      {"printer coarser than the screen prints at scale 1",
       {0, 1, 2, 3},
       0,
       6,
       72,
       222,
       false,
       {{"ev0", "ev1", "ev2"}, {"ev3"}}},
      {"an item taller than a page gets a page of its own",
       {0, 1, 2},
       0,
       6,
       600,
       140,
       false,
       {{"ev0"}, {"ev1"}, {"ev2"}}},
      {"full-text items measured on the printer: 51 units",
       {0, 1, 2},
       0,
       6,
       600,
       222,
       true,
       {{"ev0", "ev1"}, {"ev2"}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    store.clear();
    add_days(r.days);
    printer = paper{};
    printer.ppi_x = printer.ppi_y = r.ppi;
    const int scale = std::max(1, r.ppi / 96);
    printer.height = r.page_units * scale;
    printer.width = 500 * scale;
    engine::ini_data.full_text_display = r.full_text;
    const reminder::print_outcome out = print(r.from, r.to);
    EXPECT_TRUE(out.printed);
    EXPECT_TRUE(printer.ended);
    EXPECT_EQ(printer.event_texts(), r.want);
    EXPECT_EQ(out.pages, static_cast<int>(r.want.size()));
    for (std::size_t p = 0; p < printer.pages.size(); ++p) {
      const std::vector<std::string>& t = printer.pages[p].texts;
      ASSERT_GE(t.size(), 4u);
      EXPECT_EQ(t[0], "Page " + std::to_string(p + 1));
      EXPECT_EQ(t[1].rfind("Printed: ", 0), 0u) << t[1];
      EXPECT_EQ(t[2], "Plimora Pro Event List");
      EXPECT_EQ(t[3], "Plimora Pro Event List");
    }
  }
  // The measuring left the printed events' heights as measured.
  for (int i = 0; i < store.count(); ++i) EXPECT_EQ(store.at(i).data.item_height, 51);
}

TEST_F(Printing, ScaledFromScreenToPrinterPixels) {
  add_days({0, 1});
  reminder::t_print_job job(printer, store, today - 1, today + 7, 96, 96);
  ASSERT_TRUE(job.print_events().printed);
  EXPECT_EQ(job.scale_x(), 6);  // 600 / 96 is 6.25
  EXPECT_EQ(job.scale_y(), 6);
  const page& p = printer.pages.at(0);
  // The header's bands, and its texts centred on the page (7 pixels a character).
  EXPECT_EQ(p.round_rects, (std::vector<rt::rect>{{90, 90, 2911, 630}, {90, 90, 2911, 720}}));
  EXPECT_EQ(p.text_at.at(0), (rt::point{1500 - 21, 90 - 6}));    // "Page 1"
  EXPECT_EQ(p.text_at.at(2), (rt::point{1500 - 77, 228}));       // the title in silver
  EXPECT_EQ(p.text_at.at(3), (rt::point{1500 - 77 + 12, 240}));  // and in black
  // Each item's text one bevel and 0.2 of a line into its place: 120 + 4 + 2, then 34 on.
  EXPECT_EQ(p.text_at.at(4), (rt::point{(6 + 4 + 7) * 6, 126 * 6}));
  EXPECT_EQ(p.text_at.at(5), (rt::point{(6 + 4 + 7) * 6, 160 * 6}));
}

TEST_F(Printing, EventsRemovedWhilePrintingAreNotRead) {
  add_days({0, 1, 2, 3, 4, 5, 6});
  printer.on_page = [&](int) {
    while (store.count() > 4) store.remove(store.count() - 1);
  };
  const reminder::print_outcome out = print(0, 6);
  EXPECT_TRUE(out.printed);
  EXPECT_EQ(printer.event_texts(), (pages_t{{"ev0", "ev1", "ev2"}, {"ev3"}}));
}

TEST_F(Printing, AnErrorAbortsTheDocumentAndIsHandedBack) {
  add_days({0, 1, 2, 3});
  printer.fail_at_page = 2;
  for (const bool out_of_memory : {false, true}) {
    printer.out_of_memory = out_of_memory;
    printer.pages.clear();
    printer.aborted = false;
    const reminder::print_outcome out = print(0, 6);
    EXPECT_FALSE(out.printed);
    EXPECT_EQ(out.error,
              out_of_memory ? "There is not enough memory to print the events." : "Out of paper");
    EXPECT_TRUE(printer.aborted);
    EXPECT_FALSE(printer.ended);
    EXPECT_FALSE(engine::measure_only);
  }
}

TEST_F(Printing, DaysOfTheDialog) {
  struct row {
    const char* text;
    bool end_day;
    const char* shown;
    double bound;
  };
  const row rows[] = {
      {"Today", false, "Tue 3/5/2024", today - engine::tolerance},
      {"In 6 days time", true, "Mon 3/11/2024", today + 6 + engine::tolerance},
      {"2nd tuesday", false, "Tue 3/12/2024", today + 7 - engine::tolerance},
      {"", false, "???", 0},
      {"none", true, "???", 0},
      {"sometime soon", false, "???", 0},
  };
  for (const row& r : rows) {
    const print_day d = reminder::read_print_day(r.text, r.end_day);
    EXPECT_EQ(d.text, r.shown) << r.text;
    EXPECT_DOUBLE_EQ(d.bound, r.bound) << r.text;
  }
}

TEST_F(Printing, RangeCodesAndTheirMessages) {
  const auto range = [](const char* from, const char* to) {
    return print_range{reminder::read_print_day(from, false), reminder::read_print_day(to, true)};
  };
  EXPECT_EQ(range("Today", "In 6 days time").confirm_text(),
            "Confirmed: from Tue 3/5/2024 to Mon 3/11/2024");
  EXPECT_EQ(range("nonsense", "Today").confirm_text(), "Confirmed: from ??? to Tue 3/5/2024");
  struct row {
    const char *from, *to;
    int code;
    const char* message;
  };
  const row rows[] = {
      {"Today", "In 6 days time", 0, ""},
      {"Today", "Today", 0, ""},
      {"nonsense", "Today", 1, "Invalid value"},
      {"nonsense", "nonsense", 1, "Invalid value"},
      {"Today", "", 2, "Invalid value"},
      {"Tomorrow", "Today", 3, "End Day must be greater than or equal to Start Day"},
  };
  for (const row& r : rows) {
    const int code = range(r.from, r.to).validate();
    EXPECT_EQ(code, r.code) << r.from << " - " << r.to;
    EXPECT_EQ(reminder::print_range_message(code), r.message);
  }
}

}  // namespace
