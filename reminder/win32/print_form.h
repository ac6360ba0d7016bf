// The print dialog: the user types the first and last day of the range, sees which days
// were understood, and OK prints the events of those days on the default printer.
#pragma once

#include <optional>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"
#include "reminder/core/print_job.h"
#include "reminder/win32/glyphs.h"
#include "reminder/win32/tray_menu.h"

namespace reminder {

class TMainForm;

class TPrintForm : public ui::form {
 public:
  explicit TPrintForm(TMainForm& owner);

  ui::group_box MainGroupBox{this};
  ui::label StartDayLabel{&MainGroupBox, "&Start Day"};
  ui::edit StartDayEdit{&MainGroupBox};
  ui::label EndDayLabel{&MainGroupBox, "&End Day"};
  ui::edit EndDayEdit{&MainGroupBox};
  ui::label ConfirmLabel{&MainGroupBox, ""};
  ui::bit_btn OKBitBtn{this, "&OK", glyphs::print};
  ui::bit_btn CancelBitBtn{this, "&Cancel", glyphs::cancel};

  // The range as the two fields give it, and its validation code.
  print_range range;
  int print_range_code = 0;
  ui::color saved_color = ui::cl_window;
  // How the last job went (printed false and no error: nothing was printed).
  print_outcome last_job;

  void FormCreate();
  void FormShow();
  void FormCloseQuery(bool& can_close);
  void FormClose();
  void StartDayEditChange();
  void EndDayEditChange();
  void OKBitBtnClick();
  void CancelBitBtnClick();
  void EditEnter(ui::edit& e);
  void EditExit(ui::edit& e);
  void validate_print_range();
  void print_events();

 private:
  void show_confirmation();

  TMainForm& owner_;
  std::optional<tray_menu_detached> tray_menu_;  // while the dialog is shown
};

}  // namespace reminder
