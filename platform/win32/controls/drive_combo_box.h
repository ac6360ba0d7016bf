// A drop-down list of the drives, each with its volume label ("c: [system]"). Choosing
// a drive moves a bound directory list to that drive's current directory; a drive whose
// volume cannot be read (no medium) raises in_out_error with the system's error code.
// Nothing here changes the process's current directory.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/win32/controls/combo_box.h"

namespace ui {

class directory_list_box;

// An input-output error of the system, with its code (21: the drive is not ready).
class in_out_error : public std::runtime_error {
 public:
  in_out_error(const std::string& what, unsigned long code)
      : std::runtime_error(what), code(code) {}
  unsigned long code;
};

class drive_combo_box : public combo_box {
 public:
  explicit drive_combo_box(control* parent);

  // Reads the drives and their labels again.
  void refresh();
  // The chosen drive's letter, lower case.
  char drive() const { return drive_; }
  // Chooses the drive (either case) and moves the bound list to it; throws in_out_error
  // when the drive cannot be read, after it became the chosen one.
  void set_drive(char letter);
  void set_dir_list(directory_list_box* list) { dir_list_ = list; }

 protected:
  void selection_changed() override;

 private:
  void select_item_of(char letter);
  char drive_ = 'c';
  directory_list_box* dir_list_ = nullptr;
};

// The drive's current directory as the system keeps it for each drive ("c:\" when it
// has none), read without changing the process's own.
std::string drive_current_directory(char letter);

}  // namespace ui
