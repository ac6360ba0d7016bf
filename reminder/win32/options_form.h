// The options dialog: three pages of settings edited in a working copy, edit_ini_data,
// that OK commits to the live settings. Reset All puts the defaults straight into the
// live settings.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/scroll_bar.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/form.h"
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

  static constexpr int page_count = 3;
  static constexpr const char* page_captions[page_count] = {"&Misc.", "&Event List Item Text",
                                                            "Colo&rs"};
  int page() const { return page_; }
  void show_page(int index);

  void FormCreate();
  void FormShow();
  void FormCloseQuery(bool& can_close);
  void FormKeyDown(int& key);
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
  ui::label PageLabel{&GroupBox};
  std::array<std::unique_ptr<ui::panel>, page_count> Pages = make_pages(GroupBox);

  // "&Misc."
  ui::label ExpiryDaysLabel{Pages[0].get(), "E&xpiry"};
  ui::edit ExpiryDaysEdit{Pages[0].get()};
  ui::label ExpiryDaysVLabel{Pages[0].get()};
  ui::label NumBackupsLabel{Pages[0].get(), "&Number of Backups"};
  ui::edit NumBackupsEdit{Pages[0].get()};
  ui::label NumBackupsVLabel{Pages[0].get()};
  left_check_box OnTopCheckBox{Pages[0].get(), "&Keep Due Events on Top"};
  left_check_box TrayCheckBox{Pages[0].get(), "&Use System Tray"};
  ui::label TrayLabel{Pages[0].get()};
  left_check_box HintsCheckBox{Pages[0].get(), "&Display Hints"};
  left_check_box DTMinCheckBox{Pages[0].get(), "Date/Time &When Minimized"};
  left_check_box SoundEffectsCheckBox{Pages[0].get(), "&Sound Effects"};
  left_check_box PassWordCheckBox{Pages[0].get(), "&Password Protection"};
  left_check_box ConvertCheckBox{Pages[0].get(), "Data con&version from older formats"};

  // "&Event List Item Text": EvListCheckBox[0] is EvListCheckBox1.
  std::array<std::unique_ptr<ui::check_box>, 10> EvListCheckBox;
  ui::button FontButton{Pages[1].get(), "&Font..."};
  ui::label BevelLabel{Pages[1].get(), "&Bevel Width"};
  ui::label MinLabel{Pages[1].get(), "Min"};
  ui::scroll_bar ScrollBar{Pages[1].get(), false};
  ui::label MaxLabel{Pages[1].get(), "Max"};
  ui::check_box FullTxtCheckBox{Pages[1].get(), "Full Text Dis&play"};
  ui::check_box SortCheckBox{Pages[1].get(), "Sort by Te&xt"};

  // "Colo&rs": Button[0] is Button1, its tag 1.
  ui::panel RadioPanel{Pages[2].get()};
  ui::radio_button DefaultRadioButton{&RadioPanel, "&Default"};
  ui::radio_button SysRadioButton{&RadioPanel, "Match &System"};
  ui::radio_button CustomRadioButton{&RadioPanel, "C&ustomize"};
  ui::label BevelsLabel{Pages[2].get(), "Tablet Bevels"};
  std::array<std::unique_ptr<ui::button>, 13> Button;

  ui::bit_btn OKBitBtn{this, "&OK"};
  ui::bit_btn CancelBitBtn{this, "&Cancel"};
  ui::button ResetButton{this, "Reset All"};
  ui::paint_box AvCharWidPaintBox{this};
  ui::color_dialog ColorDialog;

  int invalid_field = 0;
  ui::color saved_color = ui::cl_window;

 private:
  static std::array<std::unique_ptr<ui::panel>, page_count> make_pages(ui::group_box& box);
  TMainForm& main_;
  int page_ = 0;
  std::unique_ptr<tray_menu_detached> tray_menu_;
};

// The Options command: shows the dialog modally and frees it.
void show_options_dialog(TMainForm& main);

// With the test clock on, the registered message "PlimPro test options" posted to the
// program runs the Options command, so that tests reach the dialog without the menus.
void install_test_options(TMainForm& main);

}  // namespace reminder
