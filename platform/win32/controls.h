// The controls that sit on forms: labels, edits, memos, buttons, check boxes, radio
// buttons, group boxes, panels, bevels, images, paint boxes and scroll bars.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/canvas_gdi.h"
#include "platform/win32/control.h"
#include "platform/win32/form.h"

namespace ui {

enum class alignment { left, center, right };

// A static text; it takes the mnemonic of its caption (Alt+letter focuses the next
// control in tab order). With auto size (the default) it is sized to its text.
class label : public control {
 public:
  explicit label(control* parent, const std::string& caption = "");
  void set_text(const std::string& s) override;
  void set_word_wrap(bool w);
  void set_transparent(bool t);
  void set_alignment(alignment a);
  void set_auto_size(bool a);

 protected:
  HBRUSH control_color(HDC dc) override;
  void font_changed() override;

 private:
  void update_style();
  void fit();
  bool word_wrap_ = false;
  bool transparent_ = false;
  bool auto_size_ = true;
  alignment alignment_ = alignment::left;
};

// A one-line edit. The change event runs only when the text really changed, whether by
// typing or by set_text.
class edit : public control {
 public:
  explicit edit(control* parent);
  void set_text(const std::string& s) override;
  void set_password_char(char c);
  void set_max_length(int n);
  void set_read_only(bool r);
  bool read_only() const;
  void select_all();
  notify_event on_change;

 protected:
  edit(control* parent, DWORD style);
  void command(WORD code) override;
  HBRUSH control_color(HDC dc) override;

 private:
  std::string last_text_;
};

enum class scroll_bars { none, horizontal, vertical, both };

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
  void set_glyph(HBITMAP bitmap);
  HBITMAP glyph() const { return glyph_; }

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

class group_box : public control {
 public:
  explicit group_box(control* parent, const std::string& caption = "");

 protected:
  HBRUSH control_color(HDC dc) override;
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

enum class bevel_cut { none, lowered, raised };

// A container with an optional three-dimensional frame and a centred caption.
class panel : public control {
 public:
  explicit panel(control* parent);
  void set_bevel_outer(bevel_cut b);
  void set_bevel_inner(bevel_cut b);
  void set_bevel_width(int w);
  void set_caption_alignment(alignment a);
  std::function<void(panel&, gdi_canvas&)> on_paint;

 protected:
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  bevel_cut outer_ = bevel_cut::raised;
  bevel_cut inner_ = bevel_cut::none;
  int bevel_width_ = 1;
  alignment alignment_ = alignment::center;
};

enum class bevel_shape { box, frame, top_line, bottom_line, left_line, right_line };

// A frame or line that lets the pointer and what lies beneath it through.
class bevel : public control {
 public:
  explicit bevel(control* parent);
  void set_shape(bevel_shape s);
  void set_style(bevel_cut s);

 protected:
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  bevel_shape shape_ = bevel_shape::box;
  bevel_cut style_ = bevel_cut::lowered;
};

// Shows a bitmap or an icon.
class image : public control {
 public:
  explicit image(control* parent);
  void set_bitmap(HBITMAP b);
  void set_icon(HICON i);
  void set_stretch(bool s);
  void set_center(bool c);

 protected:
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  HBITMAP bitmap_ = nullptr;
  HICON icon_ = nullptr;
  bool stretch_ = false;
  bool center_ = false;
};

// A surface that its paint event draws; draw() paints on it at any other time.
class paint_box : public control {
 public:
  explicit paint_box(control* parent);
  void draw(const std::function<void(gdi_canvas&)>& f);
  std::function<void(paint_box&, gdi_canvas&)> on_paint;

 protected:
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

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

// Draws a three-dimensional frame of the given width inside r and shrinks r by it.
void frame_3d(HDC dc, RECT& r, color top_left, color bottom_right, int width);

}  // namespace ui
