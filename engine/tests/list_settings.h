// The list's drawing settings for one test: a 12-pixel font of 7-pixel characters, bevels
// of 4, one line an item, the list's clock at a fixed moment; the settings as they were
// come back at the end. A test sets its columns and colours on engine::ini_data.
#pragma once

#include "engine/ini_data.h"
#include "engine/list_item.h"
#include "platform/portable/datetime.h"

namespace engine::testing {

class list_settings {
 public:
  explicit list_settings(rt::date_time now) : saved_(ini_data) {
    ini_data.font_height = 12;
    ini_data.av_char_width = 7;
    ini_data.bevel_width = 4;
    ini_data.full_text_display = false;
    wrap_margin = 3 * 7 + 2 * 4 + 35;
    measure_only = false;
    set_list_clock([now] { return now; });
  }
  ~list_settings() {
    ini_data = saved_;
    measure_only = false;
    set_list_clock(nullptr);
  }
  list_settings(const list_settings&) = delete;
  list_settings& operator=(const list_settings&) = delete;

 private:
  t_ini_data saved_;
};

}  // namespace engine::testing
