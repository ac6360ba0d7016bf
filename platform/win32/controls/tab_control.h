// A tab control with one page per tab: each page is a container whose controls show only
// while its tab is selected. Captions take an accelerator (&x) that Alt+x selects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/controls/common_control.h"
#include "platform/win32/controls/static_controls.h"

namespace ui {

class tab_control;

// A page of a tab control, filling the control's display area.
class tab_page : public panel {
 public:
  explicit tab_page(tab_control* parent);
  int page_index() const { return index_; }

 private:
  int index_ = 0;
  friend class tab_control;
};

class tab_control : public common_control {
 public:
  explicit tab_control(control* parent);

  tab_page& add_page(const std::string& caption);
  int page_count() const { return static_cast<int>(pages_.size()); }
  tab_page& page(int index) { return *pages_.at(index); }
  void set_page_caption(int index, const std::string& caption);
  std::string page_caption(int index) const { return captions_.at(index); }

  // The selected tab (TCM_GETCURSEL); -1 before any page is added.
  int page_index() const;
  // Selects the tab and shows its page; the change event runs as for a click.
  void set_page_index(int index);
  // The page of the tab whose caption has Alt+key as its accelerator; false when none has.
  bool select_accelerator(char key);

  // Runs after every change of page, by the user or by set_page_index, with the new index.
  std::function<void(tab_control& sender, int new_index)> on_change;

 protected:
  bool notify(NMHDR& header, LRESULT& result) override;
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  void font_changed() override;

 private:
  void layout_pages();
  void show_selected();

  std::vector<std::unique_ptr<tab_page>> pages_;
  std::vector<std::string> captions_;
};

// The accelerator of a caption: the character after its first single '&', lower-cased;
// 0 when it has none.
char accelerator_of(const std::string& caption);

}  // namespace ui
