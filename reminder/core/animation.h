// The list window's animated picture: which of its 23 frames each 125 ms step draws.
#pragma once

#include <array>

namespace reminder {

inline constexpr int anim_frame_count = 23;
inline constexpr int anim_interval_ms = 125;
// A frame is 64 x 64 pixels and is drawn at (-1, -1) in the 60 x 60 box.
inline constexpr int anim_frame_size = 64;
inline constexpr int anim_draw_offset = -1;

// Frame numbers (1 to 23) by step: up from 1 with pauses at 1, 20 and 23, then back down.
inline constexpr std::array<int, 58> frame_sequence{
    1,  1,  1,  1,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
    17, 18, 19, 20, 20, 20, 20, 20, 20, 20, 20, 20, 21, 22, 23, 23, 23, 22, 21, 20,
    19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2};

// The position in frame_sequence of the frame drawn last; 0 when the picture is made, so
// the first frame drawn is the one at position 1.
class anim_steps {
 public:
  // Moves on one step, back to position 0 after the last, and gives that step's frame.
  int next() {
    step_ = step_ + 1 > static_cast<int>(frame_sequence.size()) - 1 ? 0 : step_ + 1;
    return frame_sequence[static_cast<std::size_t>(step_)];
  }
  int step() const { return step_; }

 private:
  int step_ = 0;
};

}  // namespace reminder
