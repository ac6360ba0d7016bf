// The installer's directory dialogs: picking a directory from the drives' folders
// (TFormDirBox) and making one new folder below a base (TFormCreateDirectory).
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/directory_list_box.h"
#include "platform/win32/controls/drive_combo_box.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"

namespace qz {

// The new folder's name: Enter comes to it as a typed character, never as the dialog's
// OK command, so that the key filter is the one way Enter acts.
class name_edit : public ui::edit {
 public:
  using ui::edit::edit;

 protected:
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

class TFormCreateDirectory : public ui::form {
 public:
  TFormCreateDirectory();

  void FormCreate();
  void FormShow();
  void ButtonOKClick();
  void ButtonCancelClick();
  void EditDirectoryKeyPress(char& key);

  // Before showing: the base; after OK: the full path of the folder made.
  std::string Directory;

  ui::label Label1{this, "Create new directory"};
  ui::button ButtonOK{this, "&OK"};
  name_edit EditDirectory{this};
  ui::button ButtonCancel{this, "&Cancel"};

 private:
  bool done_ = false;
};

class TFormDirBox : public ui::form {
 public:
  TFormDirBox();
  ~TFormDirBox() override;

  void FormCreate();
  void FormShow();
  void FormHide();
  void AppException(const std::exception& e);
  void DirListChange();
  void ButtonOKClick();
  void ButtonCancelClick();
  void ButtonCreateDirClick();

  std::function<void(const std::exception&)> SavedOnException;
  std::string CaptionText;
  std::string Title2Text;
  std::string Title3Text;
  // Before showing: the folder shown first; after OK: the one chosen, with a backslash.
  std::string Directory;
  bool AllowCreateDir = false;

  ui::directory_list_box DirList{this};
  ui::drive_combo_box DriveCombo{this};
  ui::label LabelTitle2{this, ""};
  ui::label LabelTitle3{this, "Double-click a directory to select it"};
  ui::label Label1{this, "Drive:"};
  ui::button ButtonCancel{this, "&Cancel"};
  ui::button ButtonOK{this, "&OK"};
  ui::button ButtonCreateDir{this, "Create &Dir"};

 private:
  void go_to(const std::string& directory);
  void put_back_exception_handler();
  bool hooked_ = false;
};

}  // namespace qz
