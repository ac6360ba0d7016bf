// The program-group dialogs: choosing one of the user's program groups
// (TFormProgramGroupBox) and naming a new one (TFormCreateProgramGroup).
#pragma once

#include <string>

#include "installer/win32/dir_box.h"
#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/list_box.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"

namespace qz {

class TFormCreateProgramGroup : public ui::form {
 public:
  TFormCreateProgramGroup();

  void FormCreate();
  void FormShow();
  void ButtonOKClick();
  void ButtonCancelClick();
  void EditProgramgroupKeyPress(char& key);

  // After OK: the name entered, trimmed.
  std::string GroupName;

  ui::label Label1{this, "Create program group"};
  name_edit EditProgramgroup{this};
  ui::button ButtonOK{this, "&OK"};
  ui::button ButtonCancel{this, "&Cancel"};
};

class TFormProgramGroupBox : public ui::form {
 public:
  TFormProgramGroupBox();

  void FormCreate();
  void FormShow();
  void FillList();
  void ButtonOKClick();
  void ListBox1DblClick();
  void ButtonCancelClick();
  void FormResize();
  void ButtonCreateGroupClick();

  std::string SelectedGroup;
  bool AllowCreateGroup = false;

  ui::list_box ListBox1{this};
  ui::panel Panel1{this};
  ui::button ButtonCreateGroup{&Panel1, "Create &group"};
  ui::button ButtonCancel{&Panel1, "&Cancel"};
  ui::button ButtonOK{&Panel1, "&OK"};

 private:
  int index_of(const std::string& name) const;
  // A group named in the create dialog but not (yet) a folder stays in the list.
  std::string created_;
};

}  // namespace qz
