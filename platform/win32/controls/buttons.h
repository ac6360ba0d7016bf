// Push buttons, picture buttons, check boxes and radio buttons.
#pragma once

#include <string>

#include "platform/win32/control.h"
#include "platform/win32/form.h"

namespace ui {

// A push button. Clicking it sets its form's modal result (when it has one) before the
// click event runs.
class button : public control {
 public:
  explicit button(control* parent, const std::string& caption = "");
  void click();
  void set_default(bool d);
  void set_cancel(bool c);
  bool is_default() const { return default_; }
  void set_modal_result(int r) { modal_result_ = r; }
  int get_modal_result() const { return modal_result_; }

 protected:
  button(control* parent, const std::string& caption, DWORD style);
  void command(WORD code) override;
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  virtual void update_default_style();
  bool default_ = false;
  int modal_result_ = mr_none;
};

// A button with a picture above its caption (64 by 64 in the reminder's windows). The
// bitmap's bottom-left pixel is its transparent colour.
class bit_btn : public button {
 public:
  explicit bit_btn(control* parent, const std::string& caption = "");
  // The picture is the program's bitmap resource of that name (shared_bitmap).
  bit_btn(control* parent, const std::string& caption, const char* glyph_resource);
  void set_glyph(HBITMAP bitmap);
  HBITMAP glyph() const { return glyph_; }
  // The least width that shows the picture and the caption whole within the frame.
  int least_width() const;

 protected:
  bool draw_item(DRAWITEMSTRUCT& dis) override;
  void update_default_style() override;

 private:
  HBITMAP glyph_ = nullptr;
};

class check_box : public control {
 public:
  explicit check_box(control* parent, const std::string& caption = "");
  bool checked() const;
  // A change of state raises the click event, also when made here.
  void set_checked(bool c);

 protected:
  check_box(control* parent, const std::string& caption, DWORD style);
  void command(WORD code) override;
  HBRUSH control_color(HDC dc) override;
};

// Radio buttons with the same parent form one group.
class radio_button : public check_box {
 public:
  explicit radio_button(control* parent, const std::string& caption = "");
  void set_checked(bool c);

 protected:
  void command(WORD code) override;
};

}  // namespace ui
