// One-line edits and multi-line memos.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/control.h"

namespace ui {

// A one-line edit. The change event runs only when the text really changed, whether by
// typing or by set_text. With auto-select (the default) the whole text is selected when the
// focus comes to the edit from the keyboard or the program, so typing replaces it; a click
// places the caret where it falls.
class edit : public control {
 public:
  explicit edit(control* parent);
  void set_text(const std::string& s) override;
  void set_password_char(char c);
  void set_max_length(int n);
  void set_read_only(bool r);
  bool read_only() const;
  void select_all();
  void set_auto_select(bool a) { auto_select_ = a; }
  notify_event on_change;

 protected:
  edit(control* parent, DWORD style);
  void command(WORD code) override;
  HBRUSH control_color(HDC dc) override;
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  void entered() override;

 private:
  std::string last_text_;
  bool auto_select_ = true;
  bool clicked_ = false;         // a left click is giving the edit the focus
  bool select_pending_ = false;  // entered: select once the edit has taken the focus
};

enum class scroll_bars { none, horizontal, vertical, both };

// A memo does not select its text when the focus comes to it.
class memo : public edit {
 public:
  explicit memo(control* parent, scroll_bars bars = scroll_bars::none, bool word_wrap = true);
  std::vector<std::string> lines() const;
  void set_lines(const std::vector<std::string>& lines);
  void add_line(const std::string& line);
  void clear() { set_text(""); }

 protected:
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

}  // namespace ui
