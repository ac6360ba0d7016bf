// The lock password's two dialogs: TPassWordForm, where a new password is typed twice
// (opened from the options dialog), and TAccessForm, the prompt at start-up.
#pragma once

#include <string>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"
#include "reminder/win32/glyphs.h"
#include "reminder/win32/tray_menu.h"

namespace reminder {

// Set by the start-up prompt's Cancel: its closing is not checked.
extern bool access_cancelled;

class TPassWordForm : public ui::form {
 public:
  // check_box: the options dialog's "&Password Protection", unchecked when the dialog
  // ends without a new password.
  TPassWordForm(ui::check_box& check_box, TMainForm& main);

  // Only OK with two matching, valid fields sets a password: edit_ini_data.password gets
  // its stored form. Every other end (Cancel, Escape, Alt+F4) counts as Cancel.
  void FormCreate();
  void FormCloseQuery(bool& can_close);
  void FormClose();
  void OKBitBtnClick();
  void CancelBitBtnClick();
  void EditKeyPress(char& key);
  void EditEnter(ui::edit& e);
  void EditExit(ui::edit& e);

  ui::group_box GroupBox{this};
  ui::label PassWordLabel{&GroupBox, "&Enter new password"};
  ui::edit PassWordEdit{&GroupBox};
  ui::label ConfirmLabel{&GroupBox, "&And again, to confirm"};
  ui::edit ConfirmEdit{&GroupBox};
  ui::label MessageLabel{&GroupBox};
  ui::bit_btn OKBitBtn{this, "&OK", glyphs::ok};
  ui::bit_btn CancelBitBtn{this, "&Cancel", glyphs::cancel};

  bool cancelled = false;
  ui::color saved_color = ui::cl_window;

 private:
  ui::check_box& check_box_;
  TMainForm& main_;
  tray_menu_detached tray_menu_;
};

class TAccessForm : public ui::form {
 public:
  explicit TAccessForm(TMainForm& main);

  // The right password was given.
  bool accepted() const { return accepted_; }

  void FormCreate();
  void FormCloseQuery(bool& can_close);
  void CancelBitBtnClick();
  void EditEnter();
  void EditExit();

  ui::group_box GroupBox{this};
  ui::label PassWordLabel{&GroupBox, "&Enter your password"};
  ui::edit PassWordEdit{&GroupBox};
  ui::label MessageLabel{&GroupBox};
  ui::bit_btn OKBitBtn{this, "&OK", glyphs::ok};
  ui::bit_btn CancelBitBtn{this, "&Cancel", glyphs::cancel};

  ui::color saved_color = ui::cl_window;

 private:
  bool accepted_ = false;
  // The INI file's folder: a stored form made again at the right answer goes there at once.
  std::string program_dir_;
  tray_menu_detached tray_menu_;
};

}  // namespace reminder
