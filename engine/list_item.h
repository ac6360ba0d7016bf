// The drawing of one event as an item of the event list, on the screen or on paper
// (t_event::draw_list_itm, declared with the event), its height without the full-text
// display, and the list-drawing globals that the program sets.
#pragma once

#include <array>
#include <cstdint>

#include "engine/parser_clock.h"
#include "platform/portable/canvas.h"

namespace engine {

// While set, drawing draws nothing but records each event's item_height as it would.
extern bool measure_only;
// The right-hand margin of a full-text item, in pixels.
extern std::int32_t wrap_margin;

// Widths of the ten description columns, in average character widths.
constexpr std::array<int, 10> column_widths = {9, 10, 13, 39, 15, 19, 21, 23, 18, 80};
// The widths the list draws with: column_widths, with every date and time column whose
// longest text in the current locale and list font is wider than its width widened to
// that text and one average character more (fitted_column_widths).
extern std::array<int, 10> list_column_widths;
// The widths for the canvas's font and that average character width.
std::array<int, 10> fitted_column_widths(rt::canvas& canvas, int av_char_width);

// Pixels from an item's left edge to the end of its time column without the full-text
// display: the bevel, the text column and those of the weekday, date and time columns
// that are shown, at list_column_widths.
std::int32_t time_column_end();

// The tallest a full-text item gets.
constexpr std::int32_t max_item_height = 200;

// Height of an item of that many text lines without the full-text display.
std::int32_t fixed_item_height(std::int32_t lines);

// Each of the colour's red, green and blue bytes less amount, at least 0; a system
// colour is first resolved through the canvas.
rt::color darken_colour(const rt::canvas& canvas, rt::color colour, int amount);

// Today's date for the list's colours and its "(TODAY)": the system's unless replaced
// (an empty source restores it).
void set_list_clock(clock_source now);

}  // namespace engine
