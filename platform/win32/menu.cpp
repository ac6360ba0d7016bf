#include "platform/win32/menu.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/win32/application.h"

namespace ui {

namespace {

std::map<int, menu_item*>& items_by_id() {
  static std::map<int, menu_item*> m;
  return m;
}

// Every popup menu sends its commands to the utility window, so item identifiers are
// unique in the program; an item's identifier is free again when it is destroyed, as
// LOWORD(wParam) of WM_COMMAND carries only 16 bits.
std::set<int>& released_menu_ids() {
  static std::set<int> s;
  return s;
}

int take_menu_id() {
  static int next = 100;
  std::set<int>& released = released_menu_ids();
  if (!released.empty()) return released.extract(released.begin()).value();
  if (next > 0xFFFF) throw std::length_error("More than 65,436 menu items");
  return next++;
}

std::string key_name(int key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return std::string(1, static_cast<char>(key));
  switch (key) {
    case VK_DELETE: return "Del";
    case VK_INSERT: return "Ins";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_BACK: return "BkSp";
    case VK_SPACE: return "Space";
    default: break;
  }
  if (key >= VK_F1 && key <= VK_F12) {
    std::string f(1, 'F');
    f += std::to_string(key - VK_F1 + 1);
    return f;
  }
  return {};
}

}  // namespace

std::string shortcut::text() const {
  if (!key) return {};
  std::string s;
  if (shift) s += "Shift+";
  if (ctrl) s += "Ctrl+";
  if (alt) s += "Alt+";
  return s + key_name(key);
}

menu_item::menu_item(popup_menu& menu, const std::string& caption, shortcut keys)
    : menu_(&menu), caption_(caption), keys_(keys), id_(take_menu_id()) {
  menu_->items_.push_back(this);
  items_by_id()[id_] = this;
}

menu_item::~menu_item() {
  if (menu_) std::erase(menu_->items_, this);
  items_by_id().erase(id_);
  released_menu_ids().insert(id_);
}

void menu_item::click() {
  if (enabled_ && on_click) on_click(*this);
}

bool menu_item::click_by_id(int id) {
  auto it = items_by_id().find(id);
  if (it == items_by_id().end()) return false;
  it->second->click();
  return true;
}

popup_menu::~popup_menu() {
  for (menu_item* i : items_) i->menu_ = nullptr;
}

void popup_menu::popup(int x, int y) {
  if (on_popup) on_popup(*this);
  HMENU m = CreatePopupMenu();
  bool last_separator = true;
  for (menu_item* i : items_) {
    if (!i->visible_) continue;
    if (i->caption_ == "-") {
      if (!last_separator) AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
      last_separator = true;
      continue;
    }
    std::string caption = i->caption_;
    if (i->keys_.key) {
      caption += '\t';
      caption += i->keys_.text();
    }
    UINT flags = MF_STRING | (i->enabled_ ? 0 : MF_GRAYED) | (i->checked_ ? MF_CHECKED : 0);
    AppendMenuA(m, flags, static_cast<UINT_PTR>(i->id_), caption.c_str());
    if (i->default_) SetMenuDefaultItem(m, static_cast<UINT>(i->id_), FALSE);
    last_separator = false;
  }
  const UINT align = alignment_ == popup_alignment::center  ? TPM_CENTERALIGN
                     : alignment_ == popup_alignment::right ? TPM_RIGHTALIGN
                                                            : TPM_LEFTALIGN;
  HWND owner = app().utility_window();
  // A menu opened from the notification area closes on a click elsewhere only when the
  // program is in the foreground; a menu of one of its windows leaves the focus there.
  HWND foreground = GetForegroundWindow();
  if (!foreground || GetWindowThreadProcessId(foreground, nullptr) != GetCurrentThreadId())
    SetForegroundWindow(owner);
  TrackPopupMenu(m, align | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
  PostMessageA(owner, WM_NULL, 0, 0);
  DestroyMenu(m);
}

void popup_menu::popup_at_cursor() {
  POINT p;
  GetCursorPos(&p);
  popup(p.x, p.y);
}

bool popup_menu::run_shortcut(int key, shift_state s) {
  for (menu_item* i : items_) {
    const shortcut& k = i->keys_;
    if (k.key == key && k.ctrl == s.ctrl && k.shift == s.shift && k.alt == s.alt) {
      i->click();
      return true;
    }
  }
  return false;
}

}  // namespace ui
