// The options dialog: three pages of settings edited in a working copy, edit_ini_data,
// that OK commits to the live settings. Reset All puts the defaults straight into the
// live settings.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/scroll_bar.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/controls/tab_control.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/form.h"
#include "reminder/win32/glyphs.h"
#include "reminder/win32/tray_menu.h"

namespace reminder {

class TMainForm;

// A check box with its caption on the left.
class left_check_box : public ui::check_box {
 public:
  left_check_box(ui::control* parent, const std::string& caption);
};

class TOptionsForm : public ui::form {
 public:
  explicit TOptionsForm(TMainForm& main);

  int page() const { return TabbedNotebook.page_index(); }
  void show_page(int index);

  void FormCreate();
  void FormShow();
  void FormCloseQuery(bool& can_close);
  void FormKeyDown(int& key, ui::shift_state shift);
  void OKBitBtnClick();
  void CancelBitBtnClick();
  void ResetButtonClick();
  void ExpiryDaysEditChange();
  void NumBackupsEditChange();
  void TrayCheckBoxClick();
  void PassWordCheckBoxClick();
  void FontButtonClick();
  void ScrollBarChange();
  void ScrollBarEnter();
  void DefaultRadioButtonClick();
  void SysRadioButtonClick();
  void CustomRadioButtonClick();
  void ButtonClick(ui::control& button);
  void EditEnter(ui::control& c);
  void EditExit(ui::control& c);
  void CheckBoxEnter(ui::control& c);
  void CheckBoxExit(ui::control& c);
  void validate_options();
  void show_colour_buttons(bool visible);

  ui::group_box GroupBox{this};
  ui::tab_control TabbedNotebook{&GroupBox};
  ui::tab_page& MiscPage = TabbedNotebook.add_page("&Misc.");
  ui::tab_page& ListPage = TabbedNotebook.add_page("&Event List Item Text");
  ui::tab_page& ColorsPage = TabbedNotebook.add_page("Colo&rs");

  // "&Misc."
  ui::label ExpiryDaysLabel{&MiscPage, "E&xpiry"};
  ui::edit ExpiryDaysEdit{&MiscPage};
  ui::label ExpiryDaysVLabel{&MiscPage};
  ui::label NumBackupsLabel{&MiscPage, "&Number of Backups"};
  ui::edit NumBackupsEdit{&MiscPage};
  ui::label NumBackupsVLabel{&MiscPage};
  left_check_box OnTopCheckBox{&MiscPage, "&Keep Due Events on Top"};
  left_check_box TrayCheckBox{&MiscPage, "&Use System Tray"};
  ui::label TrayLabel{&MiscPage};
  left_check_box HintsCheckBox{&MiscPage, "&Display Hints"};
  left_check_box DTMinCheckBox{&MiscPage, "Date/Time &When Minimized"};
  left_check_box SoundEffectsCheckBox{&MiscPage, "&Sound Effects"};
  left_check_box PassWordCheckBox{&MiscPage, "&Password Protection"};
  left_check_box ConvertCheckBox{&MiscPage, "Data con&version from older formats"};

  // "&Event List Item Text": EvListCheckBox[0] is EvListCheckBox1.
  std::array<std::unique_ptr<ui::check_box>, 10> EvListCheckBox = make_column_boxes(ListPage);
  ui::button FontButton{&ListPage, "&Font..."};
  ui::label BevelLabel{&ListPage, "&Bevel Width"};
  ui::label MinLabel{&ListPage, "Min"};
  ui::scroll_bar ScrollBar{&ListPage, false};
  ui::label MaxLabel{&ListPage, "Max"};
  ui::check_box FullTxtCheckBox{&ListPage, "Full Text Dis&play"};
  ui::check_box SortCheckBox{&ListPage, "Sort by Te&xt"};

  // "Colo&rs": Button[0] is Button1, its tag 1.
  ui::panel RadioPanel{&ColorsPage};
  ui::radio_button DefaultRadioButton{&RadioPanel, "&Default"};
  ui::radio_button SysRadioButton{&RadioPanel, "Match &System"};
  ui::radio_button CustomRadioButton{&RadioPanel, "C&ustomize"};
  ui::label BevelsLabel{&ColorsPage, "Tablet Bevels"};
  std::array<std::unique_ptr<ui::button>, 13> Button = make_colour_buttons(ColorsPage);

  ui::bit_btn OKBitBtn{this, "&OK", glyphs::ok};
  ui::bit_btn CancelBitBtn{this, "&Cancel", glyphs::cancel};
  ui::button ResetButton{this, "Reset All"};
  ui::paint_box AvCharWidPaintBox{this};
  ui::color_dialog ColorDialog;

  int invalid_field = 0;
  ui::color saved_color = ui::cl_window;

 private:
  // Made where they are declared, so that the tab order follows the pages' order.
  static std::array<std::unique_ptr<ui::check_box>, 10> make_column_boxes(ui::tab_page& page);
  static std::array<std::unique_ptr<ui::button>, 13> make_colour_buttons(ui::tab_page& page);

  TMainForm& main_;
  std::optional<tray_menu_detached> tray_menu_;
};

// The Options command's dialog (TMainForm::open_options_dialog): shows it modally and
// frees it.
void show_options_dialog(TMainForm& main);

}  // namespace reminder
