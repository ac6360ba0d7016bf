// Colours, fonts and bitmaps of the class layer over GDI.
#pragma once

#include <windows.h>

#include <string>

#include "platform/portable/canvas.h"

namespace ui {

using color = rt::color;
using font = rt::font;

constexpr color sys_color(int index) { return rt::system_color_flag | index; }
constexpr color cl_btn_face = sys_color(COLOR_BTNFACE);
constexpr color cl_btn_text = sys_color(COLOR_BTNTEXT);
constexpr color cl_btn_shadow = sys_color(COLOR_BTNSHADOW);
constexpr color cl_btn_highlight = sys_color(COLOR_BTNHIGHLIGHT);
constexpr color cl_window = sys_color(COLOR_WINDOW);
constexpr color cl_window_text = sys_color(COLOR_WINDOWTEXT);
constexpr color cl_highlight = sys_color(COLOR_HIGHLIGHT);
constexpr color cl_highlight_text = sys_color(COLOR_HIGHLIGHTTEXT);
constexpr color cl_active_caption = sys_color(COLOR_ACTIVECAPTION);
constexpr color cl_gray_text = sys_color(COLOR_GRAYTEXT);
constexpr color cl_info_bk = sys_color(COLOR_INFOBK);
// A control whose colour is cl_parent takes its parent's.
constexpr color cl_parent = static_cast<color>(0x1FFFFFFF);

COLORREF to_colorref(color c);
// Brushes and fonts are made once per distinct value and kept for the run.
HBRUSH solid_brush(color c);
HFONT font_handle(const font& f);
// The font's description for GDI and the common dialogs.
LOGFONTA log_font(const font& f);
// A memory DC of the screen's, kept for the run, for measuring text in a font and for the
// screen's resolution: a window's DC would be a round trip to the server each time under
// Wine. Whoever selects into it puts the old object back (selected_object, gdi_canvas).
HDC measuring_dc();
// Points to the character height in pixels on the screen.
int points_to_pixels(int points);
// The screen's pixels per inch (vertical and horizontal are the same on a display).
int screen_pixels_per_inch();

// Loads a bitmap resource of the program; nullptr when there is none.
HBITMAP load_bitmap(const std::string& name);
// The bitmap resource loaded once and kept for the run (for pictures that many windows
// show); nullptr when there is none.
HBITMAP shared_bitmap(const std::string& name);

}  // namespace ui
