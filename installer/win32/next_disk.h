// The dialog that asks for the next disk when a source file of "copy files" is missing.
#pragma once

#include <string>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"

namespace qz {

class TFormDialogNextDisk : public ui::form {
 public:
  TFormDialogNextDisk();

  void FormCreate();
  void FormShow();
  void ButtonOKClick();
  void ButtonCancelClick();
  void ButtonChangeClick();
  void FormCloseQuery(bool& can_close);

  std::string NeededFile;
  // The folder the file is looked for in; after a Change, the one chosen.
  std::string Location;

  ui::label Label1{this, "Insert the next disk to continue"};
  ui::label Label4{this, "and press 'OK'"};
  ui::bevel Bevel1{this};
  ui::label Label2{this, "If the required file:"};
  ui::label LabelNeededFile{this, ""};
  ui::label Label3{this, "is in a different location, press change:"};
  ui::button ButtonOK{this, "&OK"};
  ui::button ButtonChange{this, "Ch&ange"};
  ui::button ButtonCancel{this, "&Cancel"};
};

}  // namespace qz
