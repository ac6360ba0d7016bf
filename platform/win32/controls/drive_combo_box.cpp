#include "platform/win32/controls/drive_combo_box.h"

#include "platform/portable/strings.h"
#include "platform/win32/controls/directory_list_box.h"

namespace ui {

namespace {

// Without this a drive without a medium opens the system's own "no disk" box.
class quiet_errors {
 public:
  quiet_errors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
  quiet_errors(const quiet_errors&) = delete;
  quiet_errors& operator=(const quiet_errors&) = delete;
  ~quiet_errors() { SetErrorMode(old_); }

 private:
  UINT old_;
};

std::string root_of(char letter) { return std::string(1, letter) + ":\\"; }

bool read_label(char letter, std::string& label, DWORD& error) {
  char name[MAX_PATH + 1] = {};
  const quiet_errors quiet;
  if (!GetVolumeInformationA(root_of(letter).c_str(), name, sizeof name, nullptr, nullptr, nullptr,
                             nullptr, 0)) {
    error = GetLastError();
    return false;
  }
  label = rt::lower_case(name);
  return true;
}

}  // namespace

std::string drive_current_directory(char letter) {
  const std::string drive = std::string(1, letter) + ":";
  char full[MAX_PATH + 1] = {};
  const DWORD n = GetFullPathNameA(drive.c_str(), sizeof full, full, nullptr);
  if (n == 0 || n > MAX_PATH) return root_of(letter);
  return full;
}

drive_combo_box::drive_combo_box(control* parent) : combo_box(parent, combo_style::drop_down_list) {
  refresh();
}

void drive_combo_box::refresh() {
  clear();
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(drives & (1u << i))) continue;
    const char letter = static_cast<char>('a' + i);
    std::string text = std::string(1, letter) + ":";
    const UINT type = GetDriveTypeA(root_of(letter).c_str());
    // Removable drives are not asked for their label: that would wait for a medium.
    std::string label;
    DWORD error = 0;
    if (type != DRIVE_REMOVABLE && type != DRIVE_CDROM && read_label(letter, label, error) &&
        !label.empty())
      text += " [" + label + "]";
    add(text);
  }
  select_item_of(drive_);
}

void drive_combo_box::select_item_of(char letter) {
  for (int i = 0; i < count(); ++i) {
    const std::string text = item(i);
    if (!text.empty() && text[0] == letter) {
      set_item_index(i);
      return;
    }
  }
}

void drive_combo_box::set_drive(char letter) {
  letter = rt::lower_char(letter);
  if (letter < 'a' || letter > 'z') return;
  drive_ = letter;
  select_item_of(letter);
  std::string label;
  DWORD error = 0;
  if (!read_label(letter, label, error) && error != ERROR_UNRECOGNIZED_VOLUME)
    throw in_out_error("I/O error " + std::to_string(error), error);
  if (dir_list_ && rt::lower_char(dir_list_->drive()) != letter)
    dir_list_->set_directory(drive_current_directory(letter));
}

void drive_combo_box::selection_changed() {
  const std::string text = item(item_index());
  if (!text.empty()) set_drive(text[0]);
}

}  // namespace ui
