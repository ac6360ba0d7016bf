#include "installer/win32/next_disk.h"

#include <algorithm>

#include "installer/core/paths.h"
#include "installer/win32/dialog_layout.h"
#include "installer/win32/dir_box.h"
#include "installer/win32/file_util.h"
#include "installer/win32/form_main.h"
#include "platform/win32/dialogs.h"

namespace qz {

namespace {

// A control's place and, when font_height is not 0, its own font.
struct styled_place {
  ui::place where;
  int font_height;
  bool bold;
};

}  // namespace

TFormDialogNextDisk::TFormDialogNextDisk() : form("TFormDialogNextDisk") {
  ui::form_look look = dialog_look;
  look.position = ui::form_position::designed;
  ui::set_up_form(*this, look);
  set_bounds(221, 216, 265, 210);
  set_caption("Insert next disk");
  set_client_size(259, 184);
  const styled_place rows[] = {
      {{&Label1, 15, 15, 111, 32}, 13, false},
      {{&Label4, 15, 49, 87, 16}, 13, false},
      {{&Bevel1, 15, 88, 229, 3}, 0, false},
      {{&Label2, 16, 101, 103, 16}, 13, false},
      {{&LabelNeededFile, 15, 118, 122, 16}, 13, true},
      {{&Label3, 16, 136, 137, 32}, 13, false},
      {{&ButtonOK, 168, 16, 75, 25}, 0, false},
      {{&ButtonChange, 168, 143, 73, 25}, 0, false},
      {{&ButtonCancel, 168, 48, 73, 25}, 0, false},
  };
  // The labels take the size of their texts: the two long ones wrap at their designed
  // widths and grow downwards, the others grow to the right.
  Label1.set_word_wrap(true);
  Label3.set_word_wrap(true);
  for (const styled_place& p : rows) {
    p.where.apply();
    if (p.font_height) p.where.target->set_font(sans(p.font_height, p.bold));
  }
  set_cancel_button(&ButtonCancel);
  ButtonOK.on_click = [this](ui::control&) { ButtonOKClick(); };
  ButtonCancel.on_click = [this](ui::control&) { ButtonCancelClick(); };
  ButtonChange.on_click = [this](ui::control&) { ButtonChangeClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_close_query = [this](ui::form&, bool& can_close) { FormCloseQuery(can_close); };
  FormCreate();
}

void TFormDialogNextDisk::FormCreate() {
  std::string dir = GetInstallerDir();
  if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  Location = dir;
  NeededFile.clear();
}

void TFormDialogNextDisk::FormShow() {
  LabelNeededFile.set_text(NeededFile);
  // What follows a label that wrapped onto more lines moves down with it, and the dialog
  // holds the longest label as it holds the buttons.
  Label4.set_top(std::max(Label4.top(), Label1.top() + Label1.height() + 2));
  const int right = std::max(ButtonChange.left() + ButtonChange.width(),
                             LabelNeededFile.left() + LabelNeededFile.width());
  const int bottom =
      std::max(ButtonChange.top() + ButtonChange.height(), Label3.top() + Label3.height());
  set_client_size(right + 10, bottom + 10);
}

void TFormDialogNextDisk::ButtonOKClick() { set_modal_result(ui::mr_ok); }

// The question is asked when the dialog closes as cancelled, so that the close box,
// Esc and Alt+F4 ask it as the Cancel button does.
void TFormDialogNextDisk::ButtonCancelClick() { set_modal_result(ui::mr_cancel); }

void TFormDialogNextDisk::FormCloseQuery(bool& can_close) {
  if (get_modal_result() != ui::mr_cancel) return;
  can_close = ui::message_dlg(quit_question, ui::msg_type::confirmation, ui::msg_buttons::yes_no) ==
              ui::mr_yes;
}

void TFormDialogNextDisk::ButtonChangeClick() {
  TFormDirBox box;
  box.AllowCreateDir = false;
  box.CaptionText = "New location";
  box.Title2Text = "Double click a directory";
  box.Title3Text = "to select a new location";
  box.Directory = Location;
  if (box.show_modal() != ui::mr_ok) return;
  Location = WithTrailingBackslash(box.Directory);
  set_caption(Location);
  ButtonOKClick();
}

}  // namespace qz
