#include "platform/portable/work_area.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using rt::point;
using rt::rect;

// A primary monitor with a taskbar at the bottom, a wider one on its right, and one on its
// left whose coordinates are negative.
const rect primary{0, 0, 1024, 738};
const rect right_one{1024, 0, 2944, 1080};
const rect left_one{-1280, 0, 0, 1024};

TEST(WorkArea, AWindowOffEveryMonitorComesToTheNearestAndAnyOtherStays) {
  struct row {
    const char* what;
    int left, top, width, height;
    std::vector<rect> areas;
    point placed;
  };
  const row rows[] = {
      {"inside", 60, 40, 560, 380, {primary}, {60, 40}},
      {"partly off the bottom right", 900, 700, 560, 380, {primary}, {900, 700}},
      {"one pixel inside", 1023, 737, 560, 380, {primary}, {1023, 737}},
      {"only touching the right edge", 1024, 40, 560, 380, {primary}, {464, 40}},
      {"far right and above", 5000, -3000, 560, 380, {primary}, {464, 0}},
      {"far left", -3000, 100, 560, 380, {primary}, {0, 100}},
      {"below, beside the taskbar", 200, 738, 560, 380, {primary}, {200, 358}},
      {"bigger than the area", 5000, 5000, 2000, 1000, {primary}, {0, 0}},
      {"on the right monitor", 1500, 300, 560, 380, {primary, right_one}, {1500, 300}},
      {"right of the right monitor", 5000, 100, 560, 380, {primary, right_one}, {2384, 100}},
      {"above the first monitor", 100, -2000, 560, 380, {primary, right_one}, {100, 0}},
      {"left of a monitor at negative x", -5000, 300, 560, 380, {left_one, primary}, {-1280, 300}},
      {"a monitor unplugged", -1000, 300, 560, 380, {primary}, {0, 300}},
      {"corner and size beyond an int",
       INT_MAX - 10,
       INT_MAX - 10,
       INT_MAX,
       INT_MAX,
       {primary},
       {0, 0}},
      {"no monitor known", 5000, -3000, 560, 380, {}, {5000, -3000}},
  };
  for (const row& r : rows) {
    EXPECT_EQ(rt::place_in_work_areas(r.left, r.top, r.width, r.height, r.areas), r.placed)
        << r.what;
  }
}

}  // namespace
