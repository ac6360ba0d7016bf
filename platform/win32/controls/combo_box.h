// A combo box: a drop-down list of texts with an edit field (drop_down) or without one
// (drop_down_list). The change event runs when the text changes by typing or choosing.
#pragma once

#include <string>

#include "platform/win32/control.h"

namespace ui {

enum class combo_style { drop_down, drop_down_list };

class combo_box : public control {
 public:
  explicit combo_box(control* parent, combo_style style = combo_style::drop_down);

  int count() const;
  int add(const std::string& text);
  void clear();
  std::string item(int index) const;
  // -1: none.
  int item_index() const;
  void set_item_index(int index);
  // The number of items the opened list shows without scrolling.
  void set_drop_down_count(int n) { drop_down_count_ = n; }
  notify_event on_change;

 protected:
  void command(WORD code) override;
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  // A choice in the list, before on_change runs.
  virtual void selection_changed() {}

 private:
  int drop_down_count_ = 8;
  bool resizing_itself_ = false;
};

}  // namespace ui
