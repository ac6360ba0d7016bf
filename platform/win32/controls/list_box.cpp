#include "platform/win32/controls/list_box.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

bool less_text(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                        b.data(), static_cast<int>(b.size())) == CSTR_LESS_THAN;
}

// The locale's sort key: comparing two keys bytewise orders as CompareString does.
std::string sort_key(const std::string& s) {
  const int n = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, s.data(),
                             static_cast<int>(s.size()), nullptr, 0);
  std::string key(static_cast<std::size_t>(std::max(n, 0)), '\0');
  if (n > 0)
    LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, s.data(),
                 static_cast<int>(s.size()), key.data(), n);
  return key;
}

DWORD style_bits(list_style s) {
  switch (s) {
    case list_style::owner_draw_fixed: return LBS_OWNERDRAWFIXED;
    case list_style::owner_draw_variable: return LBS_OWNERDRAWVARIABLE;
    default: return 0;
  }
}

}  // namespace

list_box::list_box(control* parent, list_style style) : control(parent), style_(style) {
  create("LISTBOX",
         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
             style_bits(style),
         WS_EX_CLIENTEDGE);
  set_color(cl_window);
  fixed_height_ = static_cast<int>(SendMessageA(handle(), LB_GETITEMHEIGHT, 0, 0));
}

int list_box::measure(int index) {
  int h = fixed_height_;
  if (style_ == list_style::owner_draw_variable && on_measure_item)
    on_measure_item(*this, index, h);
  return std::clamp(h, 1, 255);
}

void list_box::measure_all() {
  for (int i = 0; i < count(); ++i) items_[static_cast<std::size_t>(i)].height = measure(i);
}

void list_box::set_text_source(std::function<std::string(int index)> source) {
  text_source_ = std::move(source);
  texts_.clear();
}

std::string list_box::item(int index) const {
  const auto i = static_cast<std::size_t>(index);
  if (text_source_) {
    if (i >= items_.size()) throw std::out_of_range("list_box::item");
    return text_source_(index);
  }
  return texts_.at(i);
}

int list_box::sorted_position(const std::string& text) const {
  return static_cast<int>(
      texts_.partition_point([&](const std::string& t) { return !less_text(text, t); }));
}

int list_box::add(const std::string& text, void* object) {
  if (updating_) {
    items_.push_back({object, 0});
    if (!text_source_) texts_.push_back(text);
    const int i = count() - 1;
    items_.back().height = measure(i);
    return i;
  }
  const int i = sorted_ && !text_source_ ? sorted_position(text) : count();
  insert(i, text, object);
  return i;
}

void list_box::insert(int index, const std::string& text, void* object) {
  index = std::clamp(index, 0, count());
  items_.insert(static_cast<std::size_t>(index), {object, 0});
  if (!text_source_) texts_.insert(static_cast<std::size_t>(index), text);
  items_[static_cast<std::size_t>(index)].height = measure(index);
  if (updating_) return;
  // The window asks for the height (WM_MEASUREITEM) while it inserts.
  SendMessageA(handle(), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
}

void list_box::move(int from, int to, const std::string& text) {
  if (from < 0 || from >= count() || to < 0 || to >= count()) return;
  void* object = items_[static_cast<std::size_t>(from)].object;
  remove(from);
  insert(to, text, object);
}

void list_box::remove(int index) {
  if (index < 0 || index >= count()) return;
  items_.erase(static_cast<std::size_t>(index));
  if (!text_source_) texts_.erase(static_cast<std::size_t>(index));
  if (!updating_) SendMessageA(handle(), LB_DELETESTRING, index, 0);
}

void list_box::remove_all(const std::vector<int>& indexes) {
  if (indexes.empty()) return;
  items_.erase_positions(indexes);
  if (!text_source_) texts_.erase_positions(indexes);
  if (updating_) return;
  // The window deletes an item by moving all that follow it: a few go one at a time,
  // many by filling the window afresh.
  if (indexes.size() <= items_.size() / 64 + 16) {
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
      SendMessageA(handle(), LB_DELETESTRING, static_cast<WPARAM>(*it), 0);
  } else {
    fill_window();
  }
}

void list_box::clear() {
  items_.clear();
  texts_.clear();
  if (!updating_) SendMessageA(handle(), LB_RESETCONTENT, 0, 0);
}

void list_box::set_item(int index, const std::string& text) {
  if (index < 0 || index >= count()) return;
  if (!text_source_) texts_[static_cast<std::size_t>(index)] = text;
  if (updating_) return;
  const int selected = item_index();
  SendMessageA(handle(), WM_SETREDRAW, FALSE, 0);
  SendMessageA(handle(), LB_DELETESTRING, index, 0);
  SendMessageA(handle(), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
  if (selected == index) SendMessageA(handle(), LB_SETCURSEL, index, 0);
  SendMessageA(handle(), WM_SETREDRAW, TRUE, 0);
  invalidate();
}

int list_box::index_of_object(const void* object) const {
  for (int i = 0; i < count(); ++i)
    if (items_[static_cast<std::size_t>(i)].object == object) return i;
  return -1;
}

void list_box::sort_items() {
  if (text_source_) return;  // the owner's order
  // One sort key per item, then bytewise comparisons: many items sort fast.
  std::vector<entry> items = items_.take_all();
  std::vector<std::string> texts = texts_.take_all();
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(sort_key(texts[i]), i);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<entry> sorted;
  std::vector<std::string> sorted_texts;
  sorted.reserve(items.size());
  sorted_texts.reserve(items.size());
  for (const auto& k : keys) {
    sorted.push_back(items[k.second]);
    sorted_texts.push_back(std::move(texts[k.second]));
  }
  items_.assign(std::move(sorted));
  texts_.assign(std::move(sorted_texts));
}

void list_box::set_sorted(bool s) {
  if (s == sorted_) return;
  sorted_ = s;
  if (!s) return;
  sort_items();
  measure_all();
  if (!updating_) fill_window();
}

void list_box::begin_update() { ++updating_; }

void list_box::end_update() {
  if (updating_ == 0 || --updating_ > 0) return;
  if (sorted_) sort_items();
  fill_window();
}

void list_box::set_style(list_style s) {
  if (s == style_) return;
  refill_selected_ = item_index();
  refill_top_ = top_index();
  style_ = s;
  if (s == list_style::owner_draw_variable) measure_all();
  recreate(style_bits(s), LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
}

void list_box::window_recreated() {
  // A standard list takes its height from the font it was just given.
  if (style_ == list_style::owner_draw_fixed)
    SendMessageA(handle(), LB_SETITEMHEIGHT, 0, fixed_height_);
  if (!updating_) fill_window(refill_selected_, refill_top_);
}

void list_box::fill_window(int selected, int top) {
  HWND w = handle();
  SendMessageA(w, WM_SETREDRAW, FALSE, 0);
  SendMessageA(w, LB_RESETCONTENT, 0, 0);
  // Room for the texts: those kept, or as many as the first one's length for each.
  std::size_t bytes = 0;
  if (text_source_) {
    if (!items_.empty()) bytes = items_.size() * (text_source_(0).size() + 1);
  } else {
    for (std::size_t i = 0; i < texts_.size(); ++i) bytes += texts_[i].size() + 1;
  }
  SendMessageA(w, LB_INITSTORAGE, items_.size(), static_cast<LPARAM>(bytes));
  // Wine places an item of a variable-height list by adding up the heights of the items
  // from the top item to it, and does so for every item it adds: filled below a top item
  // that stays first, a long list takes time in the square of its length. The top item
  // is kept near the end while the list fills, so that each of those sums is short.
  const bool variable = style_ == list_style::owner_draw_variable;
  constexpr int top_step = 32;
  // Each item goes straight to the class's Unicode procedure, past the layer's subclass
  // (which would only pass it on): under Wine a sent message passes through its Unix side
  // and back, and an ANSI one is converted after a look-up of the list's style. For
  // 100,000 items that was a fifth of the fill (about 170 ms against 130 here).
  const auto own = reinterpret_cast<WNDPROC>(GetClassLongPtrW(w, GCLP_WNDPROC));
  std::vector<wchar_t> wide;
  std::string sourced;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const std::string& text =
        text_source_ ? (sourced = text_source_(static_cast<int>(i))) : texts_[i];
    wide.resize(text.size() + 1);
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      wide.data(), static_cast<int>(wide.size()));
    wide[static_cast<std::size_t>(std::max(n, 0))] = L'\0';
    CallWindowProcW(own, w, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.data()));
    if (variable && i % top_step == top_step - 1) SendMessageA(w, LB_SETTOPINDEX, i, 0);
  }
  SendMessageA(w, LB_SETTOPINDEX, top >= 0 && top < count() ? top : 0, 0);
  if (selected >= 0 && selected < count()) SendMessageA(w, LB_SETCURSEL, selected, 0);
  SendMessageA(w, WM_SETREDRAW, TRUE, 0);
  invalidate();
}

int list_box::item_index() const {
  return static_cast<int>(SendMessageA(handle(), LB_GETCURSEL, 0, 0));
}

void list_box::set_item_index(int index) { SendMessageA(handle(), LB_SETCURSEL, index, 0); }

int list_box::top_index() const {
  return static_cast<int>(SendMessageA(handle(), LB_GETTOPINDEX, 0, 0));
}

void list_box::set_top_index(int index) { SendMessageA(handle(), LB_SETTOPINDEX, index, 0); }

void list_box::set_item_height(int h) {
  fixed_height_ = h;
  if (style_ != list_style::owner_draw_variable) SendMessageA(handle(), LB_SETITEMHEIGHT, 0, h);
}

int list_box::item_height(int index) const {
  return static_cast<int>(SendMessageA(handle(), LB_GETITEMHEIGHT, index, 0));
}

rt::rect list_box::item_rect(int index) const {
  RECT r{};
  SendMessageA(handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  return {r.left, r.top, r.right, r.bottom};
}

int list_box::item_at(int x, int y) const {
  const LRESULT r = SendMessageA(handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
  if (HIWORD(r)) return -1;
  return LOWORD(r);
}

void list_box::command(WORD code) {
  if (code == LBN_SELCHANGE && on_click) on_click(*this);
  if (code == LBN_DBLCLK && on_dbl_click) on_dbl_click(*this);
}

bool list_box::measure_item(MEASUREITEMSTRUCT& mis) {
  const int i = static_cast<int>(mis.itemID);
  const bool variable = style_ == list_style::owner_draw_variable;
  // A fixed list asks once, when its window is made (for item 0, whatever the items).
  mis.itemHeight = (variable && i >= 0 && i < count()) ? items_[static_cast<std::size_t>(i)].height
                                                       : fixed_height_;
  return true;
}

bool list_box::draw_item(DRAWITEMSTRUCT& dis) {
  gdi_canvas c(dis.hDC);
  font f = get_font();
  c.set_font(f);
  const int index = static_cast<int>(dis.itemID);
  draw_state s;
  s.selected = dis.itemState & ODS_SELECTED;
  s.focused = dis.itemState & ODS_FOCUS;
  s.disabled = dis.itemState & ODS_DISABLED;
  const rt::rect r{dis.rcItem.left, dis.rcItem.top, dis.rcItem.right, dis.rcItem.bottom};
  if (index >= 0 && s.selected) {
    c.set_brush_color(cl_highlight);
    c.set_font_color(cl_highlight_text);
  } else {
    c.set_brush_color(get_color());
    c.set_font_color(f.text_color);
  }
  if (index >= 0 && index < count()) {
    if (on_draw_item) {
      on_draw_item(*this, index, c, r, s);
    } else {
      c.fill_rect(r);
      c.text_out(r.left + 2, r.top, item(index));
    }
  } else {
    c.fill_rect(r);
  }
  if (s.focused) DrawFocusRect(dis.hDC, &dis.rcItem);
  return true;
}

}  // namespace ui
