#include "platform/win32/controls/directory_list_box.h"

#include <algorithm>

#include "platform/portable/strings.h"
#include "platform/win32/handles.h"

namespace ui {

namespace {

constexpr int indent = 10;

// "c:\a\b\" gives "c:\a\b"; a drive root keeps its backslash ("c:\"), and "c:" gets one.
std::string normalized(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  if (path.size() == 2 && path[1] == ':') path += '\\';
  return path;
}

std::vector<std::string> subfolders(const std::string& dir) {
  std::vector<std::string> names;
  std::string pattern = dir;
  if (pattern.back() != '\\') pattern += '\\';
  pattern += "*";
  WIN32_FIND_DATAA found;
  find_handle listing(pattern.c_str(), found);
  if (!listing) return names;
  do {
    const std::string name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
      names.push_back(name);
  } while (listing.next(found));
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return rt::compare_text(a, b) < 0; });
  return names;
}

std::string last_name(const std::string& path) {
  if (path.size() <= 3) return rt::lower_case(path);
  return path.substr(path.find_last_of('\\') + 1);
}

}  // namespace

directory_list_box::directory_list_box(control* parent)
    : list_box(parent, list_style::owner_draw_fixed) {
  on_draw_item = [this](list_box&, int index, gdi_canvas& canvas, const rt::rect& r,
                        draw_state state) { draw(index, canvas, r, state); };
}

void directory_list_box::set_directory(const std::string& path) {
  const std::string dir = normalized(path);
  const bool changed = !rt::same_text(dir, directory_);
  directory_ = dir;
  fill();
  if (changed && on_change) on_change(*this);
}

void directory_list_box::update() { fill(); }

void directory_list_box::fill() {
  levels_.clear();
  for (std::string p = directory_;;) {
    levels_.insert(levels_.begin(), p);
    if (p.size() <= 3) break;
    const size_t slash = p.find_last_of('\\');
    if (slash == std::string::npos) break;
    p = normalized(p.substr(0, slash));
  }
  begin_update();
  clear();
  for (const std::string& level : levels_) add(last_name(level));
  for (const std::string& name : subfolders(directory_)) add(name);
  end_update();
  set_item_index(level_count() - 1);
}

std::string directory_list_box::path_of(int index) const {
  if (index < 0 || index >= count()) return directory_;
  if (index < level_count()) return levels_[static_cast<size_t>(index)];
  std::string base = directory_;
  if (base.back() != '\\') base += '\\';
  return base + item(index);
}

void directory_list_box::open(int index) {
  if (index >= 0 && index < count()) set_directory(path_of(index));
}

void directory_list_box::command(WORD code) {
  list_box::command(code);
  if (code == LBN_DBLCLK) open(item_index());
}

bool directory_list_box::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_GETDLGCODE) {
    const MSG* m = reinterpret_cast<const MSG*>(lp);
    result = default_proc(msg, wp, lp);
    if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN) result |= DLGC_WANTMESSAGE;
    return true;
  }
  if (msg == WM_KEYDOWN && wp == VK_RETURN) {
    open(item_index());
    result = 0;
    return true;
  }
  return list_box::handle_message(msg, wp, lp, result);
}

void directory_list_box::draw(int index, gdi_canvas& canvas, const rt::rect& r, draw_state state) {
  canvas.set_brush_color(get_color());
  canvas.fill_rect(r);
  const int depth = std::min(index, level_count());
  const int x = r.left + 2 + depth * indent;
  // A small folder: open (filled) for the levels of the path, closed below them.
  const int top = r.top + (r.height() - 9) / 2;
  canvas.set_pen_color(rt::black);
  canvas.set_brush_color(index < level_count() ? rt::yellow : rt::silver);
  canvas.rectangle({x, top, x + 13, top + 10});
  const std::string& text = item(index);
  const int text_x = x + 17;
  if (state.selected) {
    canvas.set_brush_color(cl_highlight);
    canvas.set_font_color(cl_highlight_text);
  } else {
    canvas.set_brush_color(get_color());
    canvas.set_font_color(get_font().text_color);
  }
  canvas.fill_rect({text_x - 1, r.top, text_x + canvas.text_width(text) + 2, r.bottom});
  canvas.text_out(text_x, r.top + (r.height() - canvas.text_height(text)) / 2, text);
}

}  // namespace ui
