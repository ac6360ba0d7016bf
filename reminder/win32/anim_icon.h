// The list window's animated picture: the 23 frame bitmaps of the program's resources,
// drawn in turn at each tick of the window's AnimTimer.
#pragma once

#include <windows.h>

#include <array>

#include "platform/win32/canvas_gdi.h"
#include "platform/win32/handles.h"
#include "platform/win32/timer.h"
#include "reminder/core/animation.h"

namespace reminder {

class t_anim_icon {
 public:
  // Loads the frames "frame1".."frame23" from the module and starts the timer. A frame
  // that cannot be loaded stays empty and its steps draw nothing.
  t_anim_icon(ui::timer& anim_timer, HMODULE module);
  t_anim_icon(const t_anim_icon&) = delete;
  t_anim_icon& operator=(const t_anim_icon&) = delete;
  // Stops the timer; the frames go with their owners.
  ~t_anim_icon();

  // Draws the next step's frame with its corner at (-1, -1).
  void next_frame(ui::gdi_canvas& canvas);

  bool anim_failed() const { return anim_failed_; }
  int anim_step() const { return steps_.step(); }
  int frames_loaded() const;

 private:
  ui::timer& timer_;
  std::array<ui::gdi_object, anim_frame_count> frames_{};
  anim_steps steps_;
  bool anim_failed_ = false;
};

}  // namespace reminder
