#include "platform/win32/controls/scroll_bar.h"

#include <algorithm>

namespace ui {

scroll_bar::scroll_bar(control* parent, bool vertical) : control(parent) {
  create("SCROLLBAR", WS_VISIBLE | WS_TABSTOP | (vertical ? SBS_VERT : SBS_HORZ));
  set_range(0, 100);
}

void scroll_bar::set_range(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  SetScrollRange(handle(), SB_CTL, min_, max_, TRUE);
  set_position(std::clamp(position_, min_, max_));
}

void scroll_bar::set_position(int p) {
  p = std::clamp(p, min_, max_);
  if (p == position_) return;
  position_ = p;
  SetScrollPos(handle(), SB_CTL, p, TRUE);
  if (on_change) on_change(*this);
}

void scroll_bar::scroll(int code, int pos) {
  switch (code) {
    case SB_LINEUP: set_position(position_ - small_); break;
    case SB_LINEDOWN: set_position(position_ + small_); break;
    case SB_PAGEUP: set_position(position_ - large_); break;
    case SB_PAGEDOWN: set_position(position_ + large_); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: set_position(pos); break;
    case SB_TOP: set_position(min_); break;
    case SB_BOTTOM: set_position(max_); break;
    default: break;
  }
}

}  // namespace ui
