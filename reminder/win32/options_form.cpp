#include "reminder/win32/options_form.h"

#include <windows.h>

#include <cstdlib>

#include "engine/ini_data.h"
#include "platform/portable/strings.h"
#include "platform/win32/application.h"
#include "reminder/core/options_form.h"
#include "reminder/win32/dialog_look.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/password_forms.h"

namespace reminder {

using engine::edit_ini_data;
using engine::ini_data;

left_check_box::left_check_box(ui::control* parent, const std::string& caption)
    : check_box(parent, caption, BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_RIGHT) {}

namespace {

constexpr int group_width = 452;
constexpr int bevel_column = 314;  // the left of the bevel colours' buttons
constexpr int button_size = 64;

// The check boxes of the first page and the settings they stand for.
struct misc_check {
  left_check_box TOptionsForm::*box;
  bool engine::t_ini_data::*setting;
};
constexpr misc_check misc_checks[] = {
    {&TOptionsForm::OnTopCheckBox, &engine::t_ini_data::always_on_top},
    {&TOptionsForm::TrayCheckBox, &engine::t_ini_data::use_system_tray},
    {&TOptionsForm::HintsCheckBox, &engine::t_ini_data::display_hints},
    {&TOptionsForm::DTMinCheckBox, &engine::t_ini_data::tray_date_hint},
    {&TOptionsForm::SoundEffectsCheckBox, &engine::t_ini_data::sound_effects},
    {&TOptionsForm::ConvertCheckBox, &engine::t_ini_data::event_file_conversions},
};

constexpr const char* column_captions[10] = {
    "D&ay of Week",          "Scheduled &Date",
    "Scheduled &Time",       "Put &Off Date and Time",
    "&Recurrence Period",    "&Until Date",
    "Early &Warning Period", "Early War&ning Repeat Period",
    "Reser&ved Period",      "&Sound"};

}  // namespace

std::array<std::unique_ptr<ui::check_box>, 10> TOptionsForm::make_column_boxes(ui::tab_page& page) {
  std::array<std::unique_ptr<ui::check_box>, 10> boxes;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    boxes[i] = std::make_unique<ui::check_box>(&page, column_captions[i]);
  return boxes;
}

std::array<std::unique_ptr<ui::button>, 13> TOptionsForm::make_colour_buttons(ui::tab_page& page) {
  std::array<std::unique_ptr<ui::button>, 13> buttons;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i] = std::make_unique<ui::button>(&page, colour_button_captions[i]);
    buttons[i]->tag = static_cast<int>(i) + 1;
  }
  return buttons;
}

TOptionsForm::TOptionsForm(TMainForm& main) : form("TOptionsForm"), main_(main) {
  set_caption("Options");
  ui::set_up_form(*this, dialog_look);
  set_key_preview(true);

  for (auto& b : Button) b->on_click = [this](ui::control& c) { ButtonClick(c); };

  ui::font italic = BevelsLabel.get_font();
  italic.italic = true;
  BevelsLabel.set_font(italic);
  for (ui::label* l : {&ExpiryDaysVLabel, &NumBackupsVLabel, &TrayLabel}) l->set_auto_size(false);
  RadioPanel.set_bevel_outer(ui::bevel_cut::lowered);

  ui::lay_out({{&GroupBox, 8, 4, group_width, 336},
               {&TabbedNotebook, 8, 16, group_width - 16, 312},
               {&ExpiryDaysLabel, 8, 8, 120, 16},
               {&ExpiryDaysEdit, 8, 26, 60, 22},
               {&ExpiryDaysVLabel, 76, 29, 350, 16},
               {&NumBackupsLabel, 8, 56, 140, 16},
               {&NumBackupsEdit, 8, 74, 60, 22},
               {&NumBackupsVLabel, 76, 77, 100, 16},
               {&OnTopCheckBox, 8, 106, 250, 20},
               {&TrayCheckBox, 8, 128, 250, 20},
               {&TrayLabel, 262, 131, 162, 16},
               {&HintsCheckBox, 8, 150, 250, 20},
               {&DTMinCheckBox, 8, 172, 250, 20},
               {&SoundEffectsCheckBox, 8, 194, 250, 20},
               {&PassWordCheckBox, 8, 216, 250, 20},
               {&ConvertCheckBox, 8, 238, 250, 20},
               {&FontButton, 8, 124, 90, 26},
               {&BevelLabel, 8, 160, 120, 16},
               {&MinLabel, 8, 181, 26, 16},
               {&ScrollBar, 36, 180, 200, 18},
               {&MaxLabel, 242, 181, 30, 16},
               {&FullTxtCheckBox, 8, 210, 200, 20},
               {&SortCheckBox, 8, 234, 200, 20},
               {&RadioPanel, 8, 8, 132, 90},
               {&DefaultRadioButton, 8, 8, 116, 20},
               {&SysRadioButton, 8, 34, 116, 20},
               {&CustomRadioButton, 8, 60, 116, 20},
               {&BevelsLabel, bevel_column, 8, 424 - bevel_column, 16},
               {&OKBitBtn, 120, 348, button_size, button_size},
               {&CancelBitBtn, 208, 348, button_size, button_size},
               {&ResetButton, 340, 368, 90, 26},
               {&AvCharWidPaintBox, 0, 0, 1, 1}});
  for (int i = 0; i < 10; ++i) {
    EvListCheckBox[static_cast<std::size_t>(i)]->set_bounds(i < 5 ? 8 : 214, 8 + 22 * (i % 5), 200,
                                                            20);
  }
  // The first column holds the longer captions ("Tablet Face (Hilighted)"), the bevels'
  // column the shorter ones.
  for (int tag = 1; tag <= 13; ++tag) {
    const bool bevel = tag >= 7;
    Button[static_cast<std::size_t>(tag - 1)]->set_bounds(
        bevel ? bevel_column : 146, bevel ? 28 + 28 * (tag - 7) : 8 + 28 * (tag - 1),
        bevel ? 424 - bevel_column : bevel_column - 6 - 146, 24);
  }
  AvCharWidPaintBox.hide();
  ScrollBar.set_range(min_bevel_width, max_bevel_width);
  ScrollBar.set_large_change(4);

  ui::set_up_ok_cancel(*this, OKBitBtn, CancelBitBtn);
  ColorDialog.full_open = true;
  ColorDialog.any_color = true;

  OKBitBtn.on_click = [this](ui::control&) { OKBitBtnClick(); };
  CancelBitBtn.on_click = [this](ui::control&) { CancelBitBtnClick(); };
  ResetButton.on_click = [this](ui::control&) { ResetButtonClick(); };
  ExpiryDaysEdit.on_change = [this](ui::control&) { ExpiryDaysEditChange(); };
  NumBackupsEdit.on_change = [this](ui::control&) { NumBackupsEditChange(); };
  for (ui::edit* e : {&ExpiryDaysEdit, &NumBackupsEdit}) {
    e->on_enter = [this](ui::control& c) { EditEnter(c); };
    e->on_exit = [this](ui::control& c) { EditExit(c); };
  }
  std::vector<ui::check_box*> checks = {&PassWordCheckBox, &FullTxtCheckBox, &SortCheckBox};
  for (const misc_check& m : misc_checks) checks.push_back(&(this->*m.box));
  for (auto& c : EvListCheckBox) checks.push_back(c.get());
  for (ui::check_box* c : checks) {
    c->on_enter = [this](ui::control& c) { CheckBoxEnter(c); };
    c->on_exit = [this](ui::control& c) { CheckBoxExit(c); };
  }
  TrayCheckBox.on_click = [this](ui::control&) { TrayCheckBoxClick(); };
  PassWordCheckBox.on_click = [this](ui::control&) { PassWordCheckBoxClick(); };
  FontButton.on_click = [this](ui::control&) { FontButtonClick(); };
  ScrollBar.on_change = [this](ui::control&) { ScrollBarChange(); };
  ScrollBar.on_enter = [this](ui::control&) { ScrollBarEnter(); };
  DefaultRadioButton.on_click = [this](ui::control&) { DefaultRadioButtonClick(); };
  SysRadioButton.on_click = [this](ui::control&) { SysRadioButtonClick(); };
  CustomRadioButton.on_click = [this](ui::control&) { CustomRadioButtonClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_close_query = [this](ui::form&, bool& can_close) { FormCloseQuery(can_close); };
  on_close = [this](ui::form&, ui::close_action&) { tray_menu_.reset(); };
  on_key_down = [this](ui::control&, int& key, ui::shift_state shift) { FormKeyDown(key, shift); };
  TabbedNotebook.set_hint("You can use <Page Up> and <Page Down> to change pages");
  FormCreate();
}

void TOptionsForm::FormCreate() {
  set_client_size(group_width + 16, OKBitBtn.top() + OKBitBtn.height() + 4);
  list_layout_changed = false;
  show_page(0);
}

void TOptionsForm::show_page(int index) {
  if (index >= 0 && index < TabbedNotebook.page_count()) TabbedNotebook.set_page_index(index);
}

void TOptionsForm::FormKeyDown(int& key, ui::shift_state shift) {
  if (key == VK_NEXT && shift.empty()) {
    show_page(page() + 1);
    key = 0;
  } else if (key == VK_PRIOR && shift.empty()) {
    show_page(page() - 1);
    key = 0;
  } else if (shift.alt && !shift.ctrl && key >= 'A' && key <= 'Z') {
    if (TabbedNotebook.select_accelerator(static_cast<char>(key))) key = 0;
  }
}

void TOptionsForm::FormShow() {
  edit_ini_data = ini_data;
  show_page(0);
  set_active_control(&ExpiryDaysEdit);

  ExpiryDaysEdit.set_text(
      edit_ini_data.expiry_days == -1 ? std::string() : rt::int_to_str(edit_ini_data.expiry_days));
  NumBackupsEdit.set_text(rt::int_to_str(edit_ini_data.backups));
  for (const misc_check& m : misc_checks) (this->*m.box).set_checked(edit_ini_data.*m.setting);
  PassWordCheckBox.set_checked(!edit_ini_data.password.empty());
  for (std::size_t i = 0; i < 10; ++i)
    EvListCheckBox[i]->set_checked(edit_ini_data.event_list_flags[i]);
  ui::font_dialog& fd = main_.FontDialog;
  fd.value.name = edit_ini_data.font_name;
  fd.value.height = ui::points_to_pixels(edit_ini_data.font_height);
  fd.value.bold = edit_ini_data.font_bold;
  fd.value.italic = edit_ini_data.font_italic;
  ScrollBar.set_position(edit_ini_data.bevel_width);
  edit_ini_data.bevel_width = ScrollBar.position();  // also when the position stood there
  FullTxtCheckBox.set_checked(edit_ini_data.full_text_display);
  SortCheckBox.set_checked(edit_ini_data.sort_by_text);
  switch (edit_ini_data.color_mode) {
    case 0: DefaultRadioButton.set_checked(true); break;
    case 1: SysRadioButton.set_checked(true); break;
    case 2: CustomRadioButton.set_checked(true); break;
    default: break;
  }

  TrayLabel.set_text("");
  PassWordCheckBox.tag = 1;
  tray_menu_.emplace(main_);
}

void TOptionsForm::ExpiryDaysEditChange() {
  const expiry_reading r = read_expiry(ExpiryDaysEdit.text());
  edit_ini_data.expiry_days = r.days;
  ExpiryDaysVLabel.set_text(r.label);
}

void TOptionsForm::NumBackupsEditChange() {
  const backups_reading r = read_backups(NumBackupsEdit.text());
  if (r.number) edit_ini_data.backups = r.backups;
  NumBackupsVLabel.set_text(r.label);
}

void TOptionsForm::validate_options() {
  invalid_field = reminder::validate_options(ExpiryDaysVLabel.text(), NumBackupsVLabel.text());
}

void TOptionsForm::OKBitBtnClick() {
  play_effect(effect_path(main_.state, engine::effect_ok));
  validate_options();
  if (invalid_field != 0) return;
  // Every check box as it stands now: one toggled and left focused has not stored itself.
  for (const misc_check& m : misc_checks) edit_ini_data.*m.setting = (this->*m.box).checked();
  for (std::size_t i = 0; i < 10; ++i)
    edit_ini_data.event_list_flags[i] = EvListCheckBox[i]->checked();
  edit_ini_data.full_text_display = FullTxtCheckBox.checked();
  edit_ini_data.sort_by_text = SortCheckBox.checked();

  int width = 0;
  AvCharWidPaintBox.draw([&](ui::gdi_canvas& c) {
    c.set_font(main_.FontDialog.value);
    width = c.text_width(av_char_width_sample);
  });
  edit_ini_data.av_char_width = average_char_width(width);
  edit_ini_data.curr_backup =
      curr_backup_after_ok(ini_data.backups, ini_data.curr_backup, edit_ini_data.backups);

  ini_data = edit_ini_data;
  main_.apply_list_font();
  main_.apply_list_heights();
  main_.update_tray_hint();
  main_.update_converter_menu();
  if (list_layout_changed) main_.state.heights_valid = false;
}

void TOptionsForm::FormCloseQuery(bool& can_close) {
  // Only OK is checked; Cancel, Escape and Reset All close as they are.
  if (get_modal_result() != ui::mr_ok || invalid_field == 0) return;
  can_close = false;
  ui::message_dlg("Invalid value", ui::msg_type::error, ui::msg_buttons::ok, main_.state.msg_x,
                  main_.state.msg_y);
  show_page(0);
  (invalid_field == 1 ? ExpiryDaysEdit : NumBackupsEdit).set_focus();
}

void TOptionsForm::CancelBitBtnClick() {
  play_effect(effect_path(main_.state, engine::effect_cancel));
  invalid_field = 0;
}

void TOptionsForm::ResetButtonClick() {
  reset_all(ini_data);
  main_.apply_list_heights();
  invalid_field = 0;
  set_modal_result(ui::mr_cancel);
}

void TOptionsForm::TrayCheckBoxClick() { TrayLabel.set_text("(Takes effect next startup)"); }

void TOptionsForm::PassWordCheckBoxClick() {
  if (PassWordCheckBox.tag == 0) return;
  if (PassWordCheckBox.checked()) {
    TPassWordForm dialog(PassWordCheckBox, main_);
    dialog.show_modal();
  } else {
    edit_ini_data.password.clear();
  }
}

void TOptionsForm::FontButtonClick() {
  ui::font_dialog& fd = main_.FontDialog;
  fd.min_points = 6;
  fd.max_points = 30;
  if (!fd.execute()) return;
  edit_ini_data.font_name = fd.value.name;
  edit_ini_data.font_height = fd.points;
  edit_ini_data.font_bold = fd.value.bold;
  edit_ini_data.font_italic = fd.value.italic;
  list_layout_changed = true;
}

void TOptionsForm::ScrollBarChange() { edit_ini_data.bevel_width = ScrollBar.position(); }

void TOptionsForm::ScrollBarEnter() { list_layout_changed = true; }

void TOptionsForm::DefaultRadioButtonClick() {
  apply_colour_scheme(edit_ini_data, 0);
  show_colour_buttons(false);
}

void TOptionsForm::SysRadioButtonClick() {
  apply_colour_scheme(edit_ini_data, 1);
  show_colour_buttons(false);
}

void TOptionsForm::CustomRadioButtonClick() {
  apply_colour_scheme(edit_ini_data, 2);
  show_colour_buttons(true);
}

void TOptionsForm::show_colour_buttons(bool visible) {
  BevelsLabel.set_visible(visible);
  for (auto& b : Button) b->set_visible(visible);
}

void TOptionsForm::ButtonClick(ui::control& button) {
  if (!ColorDialog.execute()) return;
  if (engine::color* c = colour_of_button(edit_ini_data, button.tag)) *c = ColorDialog.value;
}

void TOptionsForm::EditEnter(ui::control& c) {
  saved_color = c.get_color();
  c.set_color(ui::cl_btn_face);
}

void TOptionsForm::EditExit(ui::control& c) { c.set_color(saved_color); }

void TOptionsForm::CheckBoxEnter(ui::control& c) {
  saved_color = c.get_color();
  c.set_color(ui::cl_btn_face);
  if (page() == 1) list_layout_changed = true;
}

void TOptionsForm::CheckBoxExit(ui::control& c) {
  for (const misc_check& m : misc_checks) {
    if (&c == &(this->*m.box)) edit_ini_data.*m.setting = (this->*m.box).checked();
  }
  c.set_color(saved_color);
}

void show_options_dialog(TMainForm& main) {
  TOptionsForm form(main);
  form.show_modal();
}

void TMainForm::open_options_dialog() { show_options_dialog(*this); }

}  // namespace reminder
