// Popup menus. Items are objects of their own (usually members of a form) that join
// their menu when made, in order; the menu is built afresh from the visible items each
// time it pops up, after its popup event.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/control.h"

namespace ui {

class popup_menu;

struct shortcut {
  int key = 0;  // virtual-key code; 0 none
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  std::string text() const;  // "Ctrl+M", "Del"
};

class menu_item {
 public:
  // A caption of "-" makes a separator.
  menu_item(popup_menu& menu, const std::string& caption, shortcut keys = {});
  menu_item(const menu_item&) = delete;
  menu_item& operator=(const menu_item&) = delete;
  ~menu_item();

  const std::string& caption() const { return caption_; }
  void set_caption(const std::string& c) { caption_ = c; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool e) { enabled_ = e; }
  bool visible() const { return visible_; }
  void set_visible(bool v) { visible_ = v; }
  bool checked() const { return checked_; }
  void set_checked(bool c) { checked_ = c; }
  // The menu's default item shows in bold.
  bool is_default() const { return default_; }
  void set_default(bool d) { default_ = d; }
  const shortcut& keys() const { return keys_; }
  int id() const { return id_; }

  // Runs the click event when the item is enabled.
  void click();
  static bool click_by_id(int id);

  int tag = 0;
  std::function<void(menu_item&)> on_click;

 private:
  popup_menu* menu_;
  std::string caption_;
  shortcut keys_;
  int id_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  bool default_ = false;

  friend class popup_menu;
};

enum class popup_alignment { left, center, right };

class popup_menu {
 public:
  popup_menu() = default;
  popup_menu(const popup_menu&) = delete;
  popup_menu& operator=(const popup_menu&) = delete;
  ~popup_menu();

  const std::vector<menu_item*>& items() const { return items_; }
  void set_alignment(popup_alignment a) { alignment_ = a; }
  // Shows the menu at the screen point; the chosen item's click runs once the menu has
  // closed, from the message loop.
  void popup(int x, int y);
  void popup_at_cursor();
  // Runs the item whose shortcut this is; false when none has it.
  bool run_shortcut(int key, shift_state s);

  std::function<void(popup_menu&)> on_popup;

 private:
  std::vector<menu_item*> items_;
  popup_alignment alignment_ = popup_alignment::left;
  friend class menu_item;
};

}  // namespace ui
