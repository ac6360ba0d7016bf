// A stand-alone scroll bar.
#pragma once

#include "platform/win32/control.h"

namespace ui {

class scroll_bar : public control {
 public:
  scroll_bar(control* parent, bool vertical);
  int position() const { return position_; }
  void set_position(int p);
  void set_range(int min, int max);
  int min() const { return min_; }
  int max() const { return max_; }
  void set_small_change(int s) { small_ = s; }
  void set_large_change(int l) { large_ = l; }
  notify_event on_change;

 protected:
  void scroll(int code, int pos) override;

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int small_ = 1;
  int large_ = 1;
};

}  // namespace ui
