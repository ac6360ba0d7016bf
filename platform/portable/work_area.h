// Where a window goes on the screens there are: a rectangle stored for a monitor that has
// gone, or for a resolution that has shrunk, would put the window where nobody can reach
// it.
#pragma once

#include <span>

#include "platform/portable/canvas.h"

namespace rt {

// The top-left corner for a window stored at (left, top) with that size, on monitors
// whose work areas are areas: where it was when some of it lies inside a work area;
// otherwise inside the work area nearest to it, moved no further than it takes (its
// top-left corner in the area when the window is the bigger one). Without areas it stays
// where it was. The size is the caller's to keep.
point place_in_work_areas(int left, int top, int width, int height, std::span<const rect> areas);

}  // namespace rt
