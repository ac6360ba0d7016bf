// The folders around one directory: the levels of its path from the drive's root down
// to it, then its subfolders, indented like a tree. A double-click or Enter on an entry
// opens that folder. The list never changes the process's current directory.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/controls/list_box.h"

namespace ui {

class directory_list_box : public list_box {
 public:
  explicit directory_list_box(control* parent);

  // "c:\" for a root, else without a trailing backslash.
  const std::string& directory() const { return directory_; }
  char drive() const { return directory_.empty() ? 'c' : directory_[0]; }
  // Shows the folder; a folder that cannot be listed shows its levels only. The change
  // event runs when the directory is another one.
  void set_directory(const std::string& path);
  // Lists the subfolders again (after one was made).
  void update();
  // The folder of an entry.
  std::string path_of(int index) const;
  void open(int index);
  // The number of entries that are levels of the path (the rest are subfolders).
  int level_count() const { return static_cast<int>(levels_.size()); }

  notify_event on_change;

 protected:
  void command(WORD code) override;
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void fill();
  void draw(int index, gdi_canvas& canvas, const rt::rect& r, draw_state state);

  std::string directory_;
  std::vector<std::string> levels_;  // paths, the root first
};

}  // namespace ui
