#include "platform/win32/graphics.h"

#include <map>
#include <tuple>

#include "platform/win32/handles.h"

namespace ui {

COLORREF to_colorref(color c) {
  if (rt::is_system_color(c)) return GetSysColor(c & 0xFF);
  return static_cast<COLORREF>(c & 0xFFFFFF);
}

HBRUSH solid_brush(color c) {
  static std::map<COLORREF, HBRUSH> brushes;
  const COLORREF rgb = to_colorref(c);
  auto [it, added] = brushes.try_emplace(rgb, nullptr);
  if (added) it->second = CreateSolidBrush(rgb);
  return it->second;
}

HFONT font_handle(const font& f) {
  using key = std::tuple<std::string, int, bool, bool, bool>;
  static std::map<key, HFONT> fonts;
  auto [it, added] =
      fonts.try_emplace(key{f.name, f.height, f.bold, f.italic, f.underline}, nullptr);
  if (added) {
    const LOGFONTA lf = log_font(f);
    it->second = CreateFontIndirectA(&lf);
  }
  return it->second;
}

LOGFONTA log_font(const font& f) {
  LOGFONTA lf{};
  lf.lfHeight = -f.height;
  lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = f.italic;
  lf.lfUnderline = f.underline;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  lstrcpynA(lf.lfFaceName, f.name.c_str(), LF_FACESIZE);
  return lf;
}

HDC measuring_dc() {
  static const HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}

// The screen's pixels per inch stay as they were when the program started (the system
// changes them at the next sign-in): asked once.
int screen_pixels_per_inch() {
  static const int pixels = GetDeviceCaps(measuring_dc(), LOGPIXELSY);
  return pixels;
}

int points_to_pixels(int points) { return MulDiv(points, screen_pixels_per_inch(), 72); }

HBITMAP load_bitmap(const std::string& name) {
  return LoadBitmapA(GetModuleHandleA(nullptr), name.c_str());
}

HBITMAP shared_bitmap(const std::string& name) {
  static std::map<std::string, HBITMAP> bitmaps;
  auto [it, added] = bitmaps.try_emplace(name, nullptr);
  if (added) it->second = load_bitmap(name);
  return it->second;
}

}  // namespace ui
