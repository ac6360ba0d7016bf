// The startup-folder picker: the user picks the folder in which a file event's program
// starts, on a drive selector and a directory list.
#pragma once

#include <string>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/directory_list_box.h"
#include "platform/win32/controls/drive_combo_box.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"
#include "reminder/core/program_state.h"
#include "reminder/win32/glyphs.h"

namespace reminder {

class TWorkDirForm : public ui::form {
 public:
  explicit TWorkDirForm(const program_state& state);

  // A drive that cannot be read is told and the list and the selector stay where they were.
  class drive_selector : public ui::drive_combo_box {
   public:
    drive_selector(ui::control* parent, TWorkDirForm& form)
        : drive_combo_box(parent), form_(form) {}

   protected:
    void selection_changed() override;

   private:
    TWorkDirForm& form_;
  };

  ui::group_box MainGroupBox{this};
  ui::label DirLabel{&MainGroupBox, ""};
  ui::directory_list_box DirListBox{&MainGroupBox};
  drive_selector DirDriveComboBox{&MainGroupBox, *this};
  ui::bit_btn OKBitBtn{this, "&OK", glyphs::ok};
  ui::bit_btn CancelBitBtn{this, "&Cancel", glyphs::cancel};
  ui::color saved_color = ui::cl_window;

  // The folder chosen: without a trailing backslash, except at a drive's root.
  const std::string& directory() const { return DirListBox.directory(); }
  // Moves the list to the drive's current directory; false when the drive could not be
  // read (the user has been told).
  bool choose_drive(char letter);

  void FormCreate();
  void OKBitBtnClick();
  void CancelBitBtnClick();
  void ListBoxEnter();
  void ListBoxExit();
  void ComboBoxEnter();
  void ComboBoxExit();

 private:
  void DirListBoxChange();
  const program_state& state_;
};

}  // namespace reminder
