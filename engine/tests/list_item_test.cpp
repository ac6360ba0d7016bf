// The list-item drawing against a canvas that records what it is asked to draw.
#include "engine/list_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "engine/period.h"
#include "engine/tests/list_settings.h"
#include "platform/portable/date_format.h"
#include "platform/portable/datetime.h"

namespace {

using engine::t_event;
using engine::t_event_data;

struct drawn {
  enum kind_t { polygon, rectangle, text_out } kind;
  rt::color brush = 0;
  rt::brush_style style = rt::brush_style::solid;
  rt::color pen = 0;
  rt::color font = 0;
  std::vector<rt::point> points;  // polygon corners, rectangle corners, text position
  std::string text;
};

// Every character is char_width wide, times the scale a printer would measure in.
class recording_canvas : public rt::canvas {
 public:
  int char_width = 7;
  int digit_width = 0;  // 0: as wide as the other characters
  int scale = 1;
  std::vector<drawn> calls;

  void set_brush_color(rt::color c) override {
    brush_ = c;
    style_ = rt::brush_style::solid;
  }
  void set_brush_style(rt::brush_style s) override { style_ = s; }
  void set_pen_color(rt::color c) override { pen_ = c; }
  void set_pen_width(int) override {}
  void set_font(const rt::font& f) override { font_ = f; }
  void set_font_color(rt::color c) override { font_.text_color = c; }
  rt::font current_font() const override { return font_; }
  void polygon(std::span<const rt::point> corners) override {
    calls.push_back({drawn::polygon,
                     brush_,
                     style_,
                     pen_,
                     font_.text_color,
                     {corners.begin(), corners.end()},
                     ""});
  }
  void rectangle(const rt::rect& r) override {
    calls.push_back({drawn::rectangle,
                     brush_,
                     style_,
                     pen_,
                     font_.text_color,
                     {{r.left, r.top}, {r.right, r.bottom}},
                     ""});
  }
  void text_out(int x, int y, std::string_view t) override {
    calls.push_back(
        {drawn::text_out, brush_, style_, pen_, font_.text_color, {{x, y}}, std::string(t)});
  }
  int text_width(std::string_view t) override {
    int w = 0;
    for (char c : t) {
      if (c == 'W')
        w += 2 * char_width;
      else if (c >= '0' && c <= '9' && digit_width)
        w += digit_width;
      else
        w += char_width;
    }
    return w * scale;
  }
  int text_height(std::string_view) override { return 12 * scale; }
  rt::color to_rgb(rt::color c) const override { return rt::is_system_color(c) ? 0xC0C0C0 : c; }

  std::vector<drawn> of(drawn::kind_t k) const {
    std::vector<drawn> out;
    for (const drawn& d : calls)
      if (d.kind == k) out.push_back(d);
    return out;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const drawn& d : of(drawn::text_out)) out.push_back(d.text);
    return out;
  }

 private:
  rt::color brush_ = 0, pen_ = 0;
  rt::brush_style style_ = rt::brush_style::solid;
  rt::font font_;
};

const double today = rt::encode_date(2024, 3, 5);  // a Tuesday

class ListItemDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::t_ini_data& s = engine::ini_data;
    s.event_list_flags = {true, true, true, false, true, false, false, false, false, false};
    s.data_color = 0x000001;
    s.data_hi_color = 0x000002;
    s.event_text_color = 0x000003;
    s.event_text_hi_color = 0x000004;
    s.tablet_face_color = 0x000005;
    s.tablet_face_hi_color = 0x000006;
    s.old_message_color = 0x808080;
    s.today_message_color = 0xC0C0C0;
    s.future_message_color = 0x00FF00;
    s.old_file_run_color = 0x800000;
    s.today_file_run_color = 0xFF0000;
    s.future_file_run_color = 0xFFFF00;
    s.bevel_hi_color = 0x00FFFF;
    d.text = "Dentist";
    d.date = today;
    d.time = 0.6;  // 14:24
  }
  // Draws the event into (0, 0)-(width, height) and returns the event's record afterwards.
  t_event_data draw(bool selected = false, int width = 600, int height = 34, int scale = 1) {
    t_event ev(d, false);
    c.scale = scale;
    ev.draw_list_itm(c, selected, {0, 0, width, height}, scale, scale);
    return ev.data;
  }

  t_event_data d;
  recording_canvas c;
  engine::testing::list_settings settings_{today + 0.5};
};

TEST_F(ListItemDrawing, FixedItemHeight) {
  struct {
    int fh, bw, lines, height;
  } cases[] = {{12, 4, 1, 34}, {10, 2, 1, 26}, {12, 4, 2, 51}, {8, 0, 3, 40}};
  for (const auto& k : cases) {
    engine::ini_data.font_height = k.fh;
    engine::ini_data.bevel_width = k.bw;
    EXPECT_EQ(engine::fixed_item_height(k.lines), k.height)
        << k.fh << " " << k.bw << " " << k.lines;
  }
}

TEST_F(ListItemDrawing, DarkenSubtractsFromEachByte) {
  EXPECT_EQ(engine::darken_colour(c, 0x808080, 128), 0x000000);
  EXPECT_EQ(engine::darken_colour(c, 0xC0C0C0, 128), 0x404040);
  EXPECT_EQ(engine::darken_colour(c, 0xFFFFFF, 128), 0x7F7F7F);
  EXPECT_EQ(engine::darken_colour(c, 0x00FFFF, 128), 0x007F7F);
  EXPECT_EQ(engine::darken_colour(c, rt::system_color_flag | 15, 128), 0x404040);  // resolved first
}

TEST_F(ListItemDrawing, BevelGeometryAndColoursByKindDateSelectionAndOverlap) {
  struct {
    const char* text;
    double date;
    bool selected, overlap;
    rt::color top_left, bottom;
  } cases[] = {
      {"Dentist", today - 1, false, false, 0x808080, 0x000000},
      {"Dentist", today, false, false, 0xC0C0C0, 0x404040},
      {"C:\\run.exe", today + 1, false, false, 0xFFFF00, 0x7F7F00},
      {"C:\\run.exe", today - 3, false, false, 0x800000, 0x000000},
      {"C:", today + 1, false, false, 0x00FF00, 0x007F00},  // two characters: a message
      {"Dentist", today, true, false, 0x00FFFF, 0x00FFFF},
      {"Dentist", today, false, true, 0x0000FF, 0x00007F},
      {"Dentist", today, true, true, 0x0000FF, 0x0000FF},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text + std::to_string(k.date - today) + (k.selected ? " selected" : "") +
                 (k.overlap ? " overlap" : ""));
    d.text = k.text;
    d.date = k.date;
    d.overlap = k.overlap;
    c.calls.clear();
    draw(k.selected, 300, 34);
    const auto polys = c.of(drawn::polygon);
    ASSERT_EQ(polys.size(), 3u);  // no right bevel without the full-text display
    EXPECT_EQ(polys[0].points, (std::vector<rt::point>{{0, 0}, {299, 0}, {299, 4}, {4, 4}}));
    EXPECT_EQ(polys[1].points, (std::vector<rt::point>{{0, 34}, {0, 0}, {4, 4}, {4, 30}}));
    EXPECT_EQ(polys[2].points, (std::vector<rt::point>{{299, 34}, {0, 34}, {4, 30}, {299, 30}}));
    EXPECT_EQ(polys[0].brush, k.top_left);
    EXPECT_EQ(polys[1].brush, k.top_left);
    EXPECT_EQ(polys[2].brush, k.bottom);
    EXPECT_EQ(polys[0].pen, rt::black);
    const auto face = c.of(drawn::rectangle);
    ASSERT_EQ(face.size(), 1u);
    EXPECT_EQ(face[0].points, (std::vector<rt::point>{{4, 4}, {300, 31}}));
    EXPECT_EQ(face[0].brush, k.selected ? 0x000006 : 0x000005);
    for (const drawn& t : c.of(drawn::text_out)) EXPECT_EQ(t.style, rt::brush_style::clear);
  }
}

TEST_F(ListItemDrawing, NarrowBevelsDrawOnlyTheFaceAndFullTextAddsTheRightBevel) {
  for (int bw : {0, 1}) {
    engine::ini_data.bevel_width = bw;
    c.calls.clear();
    draw(false, 300, 30);
    EXPECT_TRUE(c.of(drawn::polygon).empty());
    ASSERT_EQ(c.of(drawn::rectangle).size(), 1u);
    EXPECT_EQ(c.of(drawn::rectangle)[0].points,
              (std::vector<rt::point>{{bw, bw}, {300, 30 - bw + 1}}));
  }
  engine::ini_data.bevel_width = 4;
  engine::ini_data.full_text_display = true;
  c.calls.clear();
  draw(false, 300, 60);
  const auto polys = c.of(drawn::polygon);
  ASSERT_EQ(polys.size(), 4u);
  EXPECT_EQ(polys[3].points, (std::vector<rt::point>{{299, 60}, {299, 0}, {295, 4}, {295, 56}}));
  EXPECT_EQ(polys[3].brush, 0x404040);
  EXPECT_EQ(c.of(drawn::rectangle)[0].points, (std::vector<rt::point>{{4, 4}, {296, 57}}));
}

TEST_F(ListItemDrawing, TextColumnIsCutAtTheFirstLengthThatOverflows) {
  struct {
    std::string text, shown;
  } cases[] = {
      {"Short text", "Short text"},
      {"Exactly 17 chars!", "Exactly 17 chars!"},
      // 17 characters plus four average ones are 21 exactly; the 18th passes that
      {"A text of more than twenty characters", "A text of more tha"},
      {"WWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWWW"},  // at least 17
      {"Line one\r\nLine two is long", "Line one  Line two"},
  };
  for (const auto& k : cases) {
    d.text = k.text;
    c.calls.clear();
    draw();
    const auto texts = c.of(drawn::text_out);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, k.shown);
    EXPECT_EQ(texts[0].points[0], (rt::point{4 + 7, 4 + 2}));
    EXPECT_EQ(texts[0].font, 0x000003);
  }
}

TEST_F(ListItemDrawing, ColumnsFollowTheTextColumnAtTheirWidths) {
  d.recurr_count = 2;
  d.recurr_unit = engine::unit_week;
  engine::ini_data.event_list_flags = {true, true, true, true, true, true, true, true, true, true};
  d.warn_count = 1;
  d.warn_unit = engine::unit_day;
  d.sound_type = 2;
  d.sound_path = "C:\\SOUNDS\\bell.wav";
  const t_event_data after = draw(true);
  const auto texts = c.of(drawn::text_out);
  ASSERT_EQ(texts.size(), 11u);
  const std::vector<std::string> want = {
      "Dentist",           "Tue ", "(TODAY)", "at 2:24 PM",           "", "every 2 wks", "",
      "warn 1 day before", "",     "",        "announced by bell.wav"};
  EXPECT_EQ(c.texts(), want);
  int x = 4 + 7 + 21 * 7;
  for (std::size_t i = 1; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].points[0], (rt::point{x, 6})) << i;
    EXPECT_EQ(texts[i].font, 0x000002);  // the selected data colour
    x += engine::column_widths[i - 1] * 7;
  }
  EXPECT_EQ(texts[0].font, 0x000004);
  EXPECT_EQ(after.item_height, 6 + 24 + 4);

  // Another day shows the short date; a put-off shows where it goes; a monthly rule
  // on the second Tuesday its ordinal.
  d.date = today + 7;
  d.put_off_datetime = today + 0.75;
  d.trigger_datetime = today + 0.75;
  d.month_weekday = 3;
  d.month_nth = 2;
  c.calls.clear();
  draw();
  EXPECT_EQ(c.texts()[1], "2nd Tue ");
  EXPECT_EQ(c.texts()[2], "3/12/2024");
  EXPECT_EQ(c.texts()[4], "(put off to Tue 3/5/2024 at 6:00 PM)");
}

TEST_F(ListItemDrawing, FullTextWrapsColumnsAndWordsAndStopsAt200Pixels) {
  engine::t_ini_data& s = engine::ini_data;
  s.full_text_display = true;
  s.event_list_flags = {true, true, true, false, false, false, false, false, false, true};
  // 300 wide: wrap_limit 300 - 64 = 236; columns from x = 11: 74, 144, 235, then the
  // sound column (560 wide) moves to the next line.
  d.text = "Call the dentist about Wednesdays appointment";
  const t_event_data after = draw(false, 300, 200);
  const auto texts = c.of(drawn::text_out);
  const int line_h = 12 + 5;
  std::vector<rt::point> where;
  for (const drawn& t : texts) where.push_back(t.points[0]);
  EXPECT_EQ(c.texts(), (std::vector<std::string>{"Tue ", "(TODAY)", "at 2:24 PM", "no sound",
                                                 "Call the dentist about" + std::string(11, ' '),
                                                 "Wednesdays appointment"}));
  EXPECT_EQ(where, (std::vector<rt::point>{{11, 6},
                                           {74, 6},
                                           {144, 6},
                                           {11, 6 + line_h},
                                           {11, 6 + 2 * line_h},
                                           {11, 6 + 3 * line_h}}));
  EXPECT_EQ(after.item_height, 6 + 3 * line_h + 24 + 4);

  // A word wider than the line is broken after the character that overflows it.
  s.event_list_flags = {};
  d.text = std::string(40, 'x');
  c.calls.clear();
  draw(false, 300, 200);
  EXPECT_EQ(c.texts(), (std::vector<std::string>{std::string(34, 'x'), std::string(6, 'x')}));

  // Many lines stop below 200 pixels.
  d.text.clear();
  for (int i = 0; i < 30; ++i) d.text += "word ";
  c.calls.clear();
  const t_event_data capped = draw(false, 100, 200);  // 36 pixels of text per line
  EXPECT_EQ(capped.item_height, 200);
  const auto lines = c.of(drawn::text_out);
  ASSERT_FALSE(lines.empty());
  EXPECT_LT(lines.back().points[0].y + 2 * 12 + 4, 200);
  EXPECT_EQ(lines.size(), 9u);  // line n at 6 + 17 n, and 6 + 17 n + 28 < 200
}

TEST_F(ListItemDrawing, MeasuringDrawsNothingAndGivesTheSameHeight) {
  engine::ini_data.full_text_display = true;
  d.text = "A longer text that needs a few lines in a narrow item to show all of its words";
  for (int width : {150, 300, 600}) {
    c.calls.clear();
    const int drawn_height = draw(false, width, 200).item_height;
    engine::measure_only = true;
    c.calls.clear();
    const int measured = draw(false, width, 200).item_height;
    engine::measure_only = false;
    EXPECT_TRUE(c.calls.empty());
    EXPECT_EQ(measured, drawn_height);
  }
}

TEST_F(ListItemDrawing, PrintingScalesEveryPointButCutsAndWrapsAsOnTheScreen) {
  d.text = "A text of more than twenty characters";
  draw(false, 300, 34, 1);
  const std::vector<drawn> screen = c.calls;
  c.calls.clear();
  draw(false, 300, 34, 4);
  ASSERT_EQ(c.calls.size(), screen.size());
  for (std::size_t i = 0; i < screen.size(); ++i) {
    EXPECT_EQ(c.calls[i].text, screen[i].text);
    ASSERT_EQ(c.calls[i].points.size(), screen[i].points.size());
    for (std::size_t j = 0; j < screen[i].points.size(); ++j) {
      EXPECT_EQ(c.calls[i].points[j],
                (rt::point{screen[i].points[j].x * 4, screen[i].points[j].y * 4}));
    }
  }

  engine::ini_data.full_text_display = true;
  d.text = "Call the dentist about Wednesdays appointment";
  c.calls.clear();
  const int h1 = draw(false, 300, 200, 1).item_height;
  const auto texts1 = c.texts();
  c.calls.clear();
  const int h4 = draw(false, 300, 200, 4).item_height;
  EXPECT_EQ(c.texts(), texts1);
  EXPECT_EQ(h4, h1);
}

}  // namespace

TEST_F(ListItemDrawing, DateAndTimeColumnsWidenToTheirLongestTextInTheLocale) {
  const rt::format_settings saved = rt::locale_settings();
  c.digit_width = 8;  // digits wider than the average character, as in most fonts
  rt::locale_settings().short_day_names = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  struct Case {
    const char* short_date;
    const char* short_time;
    std::array<int, 10> widths;
  };
  auto widened = [](int date, int put_off, int until) {
    std::array<int, 10> w = engine::column_widths;
    w[1] = date;
    w[3] = put_off;
    w[5] = until;
    return w;
  };
  const Case cases[] = {
      // Eight characters: nothing changes.
      {"m/d/yy", "h:nn ampm", engine::column_widths},
      {"dd/mm/yy", "hh:nn", engine::column_widths},
      // "12/28/2026" is 78 pixels: 12 average characters and one more.
      {"m/d/yyyy", "h:nn ampm", widened(13, 41, 22)},
      {"dd/mm/yyyy", "hh:nn", widened(13, 39, 22)},  // the shorter time still fits
  };
  for (const Case& k : cases) {
    rt::locale_settings().short_date_format = k.short_date;
    rt::locale_settings().short_time_format = k.short_time;
    EXPECT_EQ(engine::fitted_column_widths(c, 7), k.widths) << k.short_date;
  }

  // Drawn with the widened widths, the date ends before the time column starts.
  engine::list_column_widths = engine::fitted_column_widths(c, 7);
  d.date = rt::encode_date(2026, 12, 28);
  draw();
  const auto texts = c.of(drawn::text_out);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[2].text, "28/12/2026");
  EXPECT_LT(texts[2].points[0].x + c.text_width(texts[2].text), texts[3].points[0].x);
  engine::list_column_widths = engine::column_widths;
  rt::locale_settings() = saved;
}

TEST_F(ListItemDrawing, TheTimeColumnEndsWhereTheNextShownColumnStarts) {
  d.recurr_count = 2;
  d.recurr_unit = engine::unit_day;
  struct Case {
    std::array<bool, 3> weekday_date_time;
    int end;
  };
  // 4 (bevel) + 7 + 21 x 7 = 158, then 9, 10 and 13 average characters.
  const Case cases[] = {
      {{true, true, true}, 158 + 32 * 7},
      {{false, true, true}, 158 + 23 * 7},
      {{true, false, false}, 158 + 9 * 7},
      {{false, false, false}, 158},
  };
  for (const Case& k : cases) {
    std::copy(k.weekday_date_time.begin(), k.weekday_date_time.end(),
              engine::ini_data.event_list_flags.begin());
    EXPECT_EQ(engine::time_column_end(), k.end);
    c.calls.clear();
    draw();
    const auto texts = c.of(drawn::text_out);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "every 2 days");
    EXPECT_EQ(texts.back().points[0].x, k.end);
  }
  // A widened column moves it.
  engine::ini_data.event_list_flags[2] = true;
  engine::list_column_widths[2] = 20;
  EXPECT_EQ(engine::time_column_end(), 158 + 20 * 7);
  engine::list_column_widths = engine::column_widths;
}
