#include "reminder/win32/anim_icon.h"

#include <string>

namespace reminder {

t_anim_icon::t_anim_icon(ui::timer& anim_timer, HMODULE module) : timer_(anim_timer) {
  for (int n = 1; n <= anim_frame_count; ++n) {
    const std::string name = "frame" + std::to_string(n);
    frames_[static_cast<std::size_t>(n - 1)] =
        ui::gdi_object(LoadImageA(module, name.c_str(), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  }
  anim_failed_ = frames_loaded() == 0;
  timer_.set_interval(anim_interval_ms);
  timer_.set_enabled(true);
}

t_anim_icon::~t_anim_icon() { timer_.set_enabled(false); }

int t_anim_icon::frames_loaded() const {
  int n = 0;
  for (const ui::gdi_object& b : frames_) n += static_cast<bool>(b);
  return n;
}

void t_anim_icon::next_frame(ui::gdi_canvas& canvas) {
  if (anim_failed_) return;
  const int frame = steps_.next();
  HGDIOBJ b = frames_[static_cast<std::size_t>(frame - 1)].get();
  if (!b) return;
  ui::memory_dc source(canvas.dc());
  if (!source) return;
  ui::selected_object frame_in(source.get(), b);
  BitBlt(canvas.dc(), anim_draw_offset, anim_draw_offset, anim_frame_size, anim_frame_size,
         source.get(), 0, 0, SRCCOPY);
}

}  // namespace reminder
