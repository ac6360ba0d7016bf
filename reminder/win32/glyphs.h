// The pictures of the reminder's 64 x 64 buttons: bitmap resources of reminder/res/glyphs.rc.
#pragma once

namespace reminder::glyphs {

constexpr const char* ok = "glyph_ok";
constexpr const char* cancel = "glyph_cancel";
constexpr const char* edit = "glyph_edit";
constexpr const char* remove = "glyph_delete";
constexpr const char* put_off = "glyph_put_off";
constexpr const char* skip = "glyph_skip";
constexpr const char* again = "glyph_again";
constexpr const char* print = "glyph_print";

}  // namespace reminder::glyphs
