// The controls that show rather than take input: labels, group boxes, panels, bevels,
// images and paint boxes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/canvas_gdi.h"
#include "platform/win32/control.h"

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
  // The text's extent in the label's font as the label lays it out: wrapped at its width
  // when it wraps words, else on one line. `flags` are further DrawText flags.
  RECT measure(const std::string& text, UINT flags = 0) const;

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

class group_box : public control {
 public:
  explicit group_box(control* parent, const std::string& caption = "");

 protected:
  HBRUSH control_color(HDC dc) override;
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

enum class bevel_cut { none, lowered, raised };

class panel_frame;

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
  friend class panel_frame;
  bevel_cut outer_ = bevel_cut::raised;
  bevel_cut inner_ = bevel_cut::none;
  int bevel_width_ = 1;
  alignment alignment_ = alignment::center;
  std::vector<const panel_frame*> frames_;
};

// A bevelled frame within a panel, drawn by the panel, around a control of the panel's that
// it holds: a panel within a panel without a window of its own (under Wine each window of a
// form adds some 1.5 ms to its making and its first showing). The panel outlives it.
class panel_frame {
 public:
  panel_frame(panel& owner, bevel_cut cut, int bevel_width);
  ~panel_frame();
  panel_frame(const panel_frame&) = delete;
  panel_frame& operator=(const panel_frame&) = delete;
  // The control lies `inset` pixels within the frame's edges and moves with it.
  void hold(control& content, int inset);
  void set_bounds(int left, int top, int width, int height);
  void set_left(int left) { set_bounds(left, bounds_.top, bounds_.width(), bounds_.height()); }
  int left() const { return bounds_.left; }
  int top() const { return bounds_.top; }
  int width() const { return bounds_.width(); }
  int height() const { return bounds_.height(); }
  void paint(HDC dc) const;

 private:
  void invalidate() const;
  void place_content() const;
  panel& owner_;
  bevel_cut cut_;
  int bevel_width_;
  rt::rect bounds_;
  control* content_ = nullptr;
  int inset_ = 0;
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

// Draws a three-dimensional frame of the given width inside r and shrinks r by it.
void frame_3d(HDC dc, RECT& r, color top_left, color bottom_right, int width);

}  // namespace ui
