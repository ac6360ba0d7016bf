// A list box whose items (a text and an object each) the layer keeps itself, with the
// window as their view: the window holds the same texts in the same order. Sorting is
// the layer's (ascending, case-insensitive, in the user's locale), so it can be switched
// off and on again to re-sort. Objects are not owned. An owner that holds the texts
// itself can be their source instead of copies (a list of many items).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/portable/ranked_list.h"
#include "platform/win32/canvas_gdi.h"
#include "platform/win32/control.h"

namespace ui {

struct draw_state {
  bool selected = false;
  bool focused = false;
  bool disabled = false;
  bool empty() const { return !selected && !focused && !disabled; }
};

enum class list_style { standard, owner_draw_fixed, owner_draw_variable };

class list_box : public control {
 public:
  explicit list_box(control* parent, list_style style = list_style::standard);

  list_style style() const { return style_; }
  // A list box takes its style only when its window is made: a change makes the window
  // again and fills it with the items, the selection and the top item as they were.
  // Switching to variable heights measures every item again.
  void set_style(list_style s);

  int count() const { return static_cast<int>(items_.size()); }
  // The items' texts from now on come from source(index) and the list keeps none: the
  // owner answers for every item in the order of the list, which is then never sorted.
  // Set while the list is empty.
  void set_text_source(std::function<std::string(int index)> source);
  // Adds at the sorted place (at the end when unsorted); returns the index.
  int add(const std::string& text, void* object = nullptr);
  void insert(int index, const std::string& text, void* object = nullptr);
  void remove(int index);
  // Removes the items at these indexes (ascending, each once) in one pass.
  void remove_all(const std::vector<int>& indexes);
  // Moves the item at from to to (as if removed and inserted there) with a new text.
  void move(int from, int to, const std::string& text);
  void clear();
  std::string item(int index) const;
  // Changes the text in place; a sorted list is put in order again by set_sorted.
  void set_item(int index, const std::string& text);
  void* object(int index) const { return items_.at(static_cast<std::size_t>(index)).object; }
  template <class T>
  T* object_as(int index) const {
    return static_cast<T*>(object(index));
  }
  void set_object(int index, void* object) {
    items_.at(static_cast<std::size_t>(index)).object = object;
  }
  int index_of_object(const void* object) const;

  bool sorted() const { return sorted_; }
  // Switching sorting on sorts the items and measures them again.
  void set_sorted(bool s);
  // Between these, adds only collect the items; end_update sorts once and fills the
  // window.
  void begin_update();
  void end_update();

  // -1: none.
  int item_index() const;
  void set_item_index(int index);
  int top_index() const;
  void set_top_index(int index);
  // Fixed and standard lists: the height of every item; variable ones: the height an item
  // has when on_measure_item leaves it.
  void set_item_height(int h);
  int item_height(int index) const;
  rt::rect item_rect(int index) const;
  int item_at(int x, int y) const;

  // Owner-drawn lists. The canvas carries the list's font and colours (the highlight
  // colours for a selected item); a focus rectangle is drawn after the handler.
  std::function<void(list_box&, int index, gdi_canvas& canvas, const rt::rect& r, draw_state state)>
      on_draw_item;
  // Variable heights: asked once when the item is added (or the list re-sorted, or made
  // variable). Fixed lists never ask.
  std::function<void(list_box&, int index, int& height)> on_measure_item;

 protected:
  void command(WORD code) override;
  bool draw_item(DRAWITEMSTRUCT& dis) override;
  bool measure_item(MEASUREITEMSTRUCT& mis) override;
  void window_recreated() override;

 private:
  struct entry {
    void* object = nullptr;
    int height = 0;
  };
  int measure(int index);
  void measure_all();
  int sorted_position(const std::string& text) const;
  void sort_items();
  void fill_window() { fill_window(item_index(), top_index()); }
  void fill_window(int selected, int top);

  list_style style_;
  rt::ranked_list<entry> items_;
  // The items' texts, in the same order, unless they come from text_source_.
  rt::ranked_list<std::string> texts_;
  std::function<std::string(int index)> text_source_;
  bool sorted_ = false;
  int updating_ = 0;
  int fixed_height_ = 16;
  // The selection and top item of the window that set_style replaces.
  int refill_selected_ = -1;
  int refill_top_ = 0;
};

}  // namespace ui
