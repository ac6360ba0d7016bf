#include "platform/portable/work_area.h"

#include <algorithm>
#include <cstdint>

namespace rt {

namespace {

// In 64 bits: a stored corner and size may add up beyond an int.
struct wide_rect {
  std::int64_t left, top, right, bottom;
};

bool overlaps(const wide_rect& w, const rect& a) {
  return w.left < a.right && a.left < w.right && w.top < a.bottom && a.top < w.bottom;
}

// The gap between two spans of one axis; 0 where they overlap.
std::int64_t gap(std::int64_t low, std::int64_t high, std::int64_t other_low,
                 std::int64_t other_high) {
  if (high < other_low) return other_low - high;
  if (other_high < low) return low - other_high;
  return 0;
}

// Squared, in doubles: gaps of 2^32 pixels square beyond 64 bits.
double squared_distance(const wide_rect& w, const rect& a) {
  const double dx = static_cast<double>(gap(w.left, w.right, a.left, a.right));
  const double dy = static_cast<double>(gap(w.top, w.bottom, a.top, a.bottom));
  return dx * dx + dy * dy;
}

// Where a span of the length starting at at goes within [low, high): as near as fits.
int fit(std::int64_t at, std::int64_t length, int low, int high) {
  return static_cast<int>(std::max<std::int64_t>(low, std::min(at, high - length)));
}

}  // namespace

point place_in_work_areas(int left, int top, int width, int height, std::span<const rect> areas) {
  const std::int64_t w = std::max(width, 0), h = std::max(height, 0);
  const wide_rect r{left, top, left + w, top + h};
  if (areas.empty()) return {left, top};
  for (const rect& a : areas)
    if (overlaps(r, a)) return {left, top};
  const rect* nearest = &areas.front();
  for (const rect& a : areas)
    if (squared_distance(r, a) < squared_distance(r, *nearest)) nearest = &a;
  return {fit(left, w, nearest->left, nearest->right), fit(top, h, nearest->top, nearest->bottom)};
}

}  // namespace rt
