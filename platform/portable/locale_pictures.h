// Windows date and time pictures (GetLocaleInfo's form) in the formatter's pattern letters.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// A Windows date or time picture (GetLocaleInfo's form: d M y g h H m s t, text in single
// quotes, '' for a quote) in the formatter's pattern letters. Every other character is
// kept literally; the era (g) is left out.
std::string translate_date_time_picture(std::string_view picture);

// The time picture without its seconds and the separator before them: "h:mm:ss tt" gives
// "h:mm tt".
std::string without_seconds(std::string_view picture);

}  // namespace rt
