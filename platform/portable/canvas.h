// The drawing surface the portable code draws on: the screen list and the printed page
// hand the same interface to the engine. The Windows build implements it over GDI
// (platform/win32/canvas_gdi.h); tests record the calls.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// 0x00BBGGRR, or a system colour: system_color_flag plus the colour's index.
using color = std::int32_t;
constexpr color system_color_flag = static_cast<color>(0x80000000u);
constexpr bool is_system_color(color c) {
  return (static_cast<std::uint32_t>(c) & 0x80000000u) != 0;
}
constexpr color rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

constexpr color black = 0x000000;
constexpr color maroon = 0x000080;
constexpr color green = 0x008000;
constexpr color olive = 0x008080;
constexpr color navy = 0x800000;
constexpr color purple = 0x800080;
constexpr color teal = 0x808000;
constexpr color gray = 0x808080;
constexpr color silver = 0xC0C0C0;
constexpr color red = 0x0000FF;
constexpr color lime = 0x00FF00;
constexpr color yellow = 0x00FFFF;
constexpr color blue = 0xFF0000;
constexpr color fuchsia = 0xFF00FF;
constexpr color aqua = 0xFFFF00;
constexpr color white = 0xFFFFFF;

struct point {
  int x = 0;
  int y = 0;
  bool operator==(const point&) const = default;
};

struct rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const rect&) const = default;
};

enum class brush_style { solid, clear };

struct font {
  std::string name = "MS Sans Serif";
  int height = 11;  // character height in pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
  color text_color = black;
  bool operator==(const font&) const = default;
};

class canvas {
 public:
  virtual ~canvas() = default;

  virtual void set_brush_color(color c) = 0;
  virtual void set_brush_style(brush_style s) = 0;
  virtual void set_pen_color(color c) = 0;
  virtual void set_pen_width(int w) = 0;
  // Name, height and style; the text colour stays as it is.
  virtual void set_font(const font& f) = 0;
  virtual void set_font_color(color c) = 0;
  virtual font current_font() const = 0;

  // A closed polygon, filled with the brush and outlined with the pen.
  virtual void polygon(std::span<const point> corners) = 0;
  // Outlined with the pen and filled with the brush; right and bottom are exclusive.
  virtual void rectangle(const rect& r) = 0;
  // Text at its top-left corner; with a solid brush its background is the brush colour.
  virtual void text_out(int x, int y, std::string_view text) = 0;
  virtual int text_width(std::string_view text) = 0;
  virtual int text_height(std::string_view text) = 0;

  // The RGB value a colour stands for at this moment (system colours resolved).
  virtual color to_rgb(color c) const = 0;
};

}  // namespace rt
