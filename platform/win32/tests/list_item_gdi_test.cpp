// The list-item drawing on a real GDI bitmap: the bevel and the text land where the
// layout puts them.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "engine/list_item.h"
#include "engine/tests/list_settings.h"
#include "platform/portable/datetime.h"
#include "platform/win32/canvas_gdi.h"

namespace {

constexpr int W = 400, H = 34;
constexpr COLORREF text_color = RGB(0, 0, 255);
constexpr COLORREF face_color = RGB(255, 255, 224);

class bitmap {
 public:
  bitmap() {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = W;
    bi.bmiHeader.biHeight = -H;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bmp_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bmp_);
    RECT r{0, 0, W, H};
    FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~bitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bmp_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
  int count(COLORREF c, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += at(x, y) == c;
    return n;
  }

 private:
  HDC dc_;
  HBITMAP bmp_;
  HGDIOBJ old_;
};

class ListItemOnGdi : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::t_ini_data& s = engine::ini_data;
    s.event_list_flags = {true, false, false, false, false, false, false, false, false, false};
    s.event_text_color = static_cast<rt::color>(text_color);
    s.data_color = static_cast<rt::color>(text_color);
    s.tablet_face_color = static_cast<rt::color>(face_color);
    s.old_message_color = 0x808080;
  }
  engine::testing::list_settings settings_{rt::encode_date(2024, 3, 5)};
};

TEST_F(ListItemOnGdi, BevelFaceAndTextLandWhereTheLayoutSays) {
  engine::t_event_data d;
  d.text = "Dentist";
  d.date = rt::encode_date(2024, 3, 4);  // yesterday: grey and black bevels
  engine::t_event ev(d, false);
  bitmap b;
  int text_width = 0;
  {
    ui::gdi_canvas c(b.dc());
    c.set_font({"Tahoma", 12});
    text_width = c.text_width("Dentist");
    ev.draw_list_itm(c, false, {0, 0, W, H}, 1, 1);
  }
  if (std::getenv("PLIM_SAVE_BMP")) {
    // A look at the item: PLIM_SAVE_BMP=1 writes item.bmp into the working folder.
    BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(54 + W * H * 4), 0, 0, 54};
    BITMAPINFOHEADER ih{sizeof ih, W, H, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    if (FILE* f = std::fopen("item.bmp", "wb")) {
      std::fwrite(&fh, sizeof fh, 1, f);
      std::fwrite(&ih, sizeof ih, 1, f);
      for (int y = H - 1; y >= 0; --y)
        for (int x = 0; x < W; ++x) {
          const COLORREF p = b.at(x, y);
          const unsigned char px[4] = {GetBValue(p), GetGValue(p), GetRValue(p), 0};
          std::fwrite(px, 4, 1, f);
        }
      std::fclose(f);
    }
  }
  const COLORREF grey = RGB(128, 128, 128), black = RGB(0, 0, 0);
  EXPECT_EQ(b.at(200, 2), grey);         // top bevel
  EXPECT_EQ(b.at(2, 17), grey);          // left bevel
  EXPECT_EQ(b.at(200, 32), black);       // bottom bevel, darkened
  EXPECT_EQ(b.at(398, 17), face_color);  // no right bevel: the face reaches the edge
  EXPECT_EQ(b.at(4, 17), black);         // the face's outline
  // The text starts at the bevel plus one average character, below the bevel's line.
  const int text_x = 4 + 7, text_y = 4 + 2;
  EXPECT_GT(b.count(text_color, text_x, text_y, text_x + text_width, text_y + 14), 20);
  EXPECT_EQ(b.count(text_color, 0, 0, text_x, H), 0);
  EXPECT_EQ(b.count(text_color, 0, 0, W, text_y), 0);
  // The weekday column follows 21 average characters after the text column.
  const int column_x = text_x + 21 * 7;
  EXPECT_EQ(b.count(text_color, text_x + text_width + 1, 0, column_x, H), 0);
  EXPECT_GT(b.count(text_color, column_x, text_y, column_x + 9 * 7, text_y + 14), 10);
}

TEST_F(ListItemOnGdi, MeasuringLeavesTheBitmapUntouched) {
  engine::t_event_data d;
  d.text = "Dentist";
  engine::t_event ev(d, false);
  bitmap b;
  engine::measure_only = true;
  {
    ui::gdi_canvas c(b.dc());
    ev.draw_list_itm(c, true, {0, 0, W, H}, 1, 1);
  }
  EXPECT_EQ(b.count(RGB(255, 255, 255), 0, 0, W, H), W * H);
  EXPECT_EQ(ev.data.item_height, 6 + 24 + 4);
}

}  // namespace
