#include "reminder/win32/work_dir_form.h"

#include <cctype>
#include <utility>

#include "engine/ini_data.h"
#include "platform/win32/dialogs.h"
#include "reminder/win32/dialog_look.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/sched_ev_form.h"

namespace reminder {

namespace {

std::string current_directory() {
  char dir[MAX_PATH + 1] = {};
  const DWORD n = GetCurrentDirectoryA(sizeof dir, dir);
  return n == 0 || n > MAX_PATH ? std::string("c:\\") : std::string(dir);
}

}  // namespace

void TWorkDirForm::drive_selector::selection_changed() {
  const int index = item_index();
  const std::string text = index < 0 ? std::string() : item(index);
  if (!text.empty()) form_.choose_drive(text[0]);
}

TWorkDirForm::TWorkDirForm(const program_state& state) : form("TWorkDirForm"), state_(state) {
  set_caption("Startup Directory");
  ui::set_up_form(*this, dialog_look);

  DirLabel.set_auto_size(false);
  // The group box starts at the left edge: the client is as wide as it.
  ui::lay_out({
      {&MainGroupBox, 0, 0, 280, 250},
      {&DirLabel, 10, 14, 260, 16},
      {&DirListBox, 10, 34, 260, 176},
      {&DirDriveComboBox, 10, 216, 260, 22},
      {&OKBitBtn, 50, 258, 64, 64},
      {&CancelBitBtn, 166, 258, 64, 64},
  });
  DirListBox.set_item_height(16);
  DirListBox.on_change = [this](ui::control&) { DirListBoxChange(); };
  DirDriveComboBox.set_dir_list(&DirListBox);
  ui::set_up_ok_cancel(*this, OKBitBtn, CancelBitBtn);

  DirListBox.on_enter = [this](ui::control&) { ListBoxEnter(); };
  DirListBox.on_exit = [this](ui::control&) { ListBoxExit(); };
  DirDriveComboBox.on_enter = [this](ui::control&) { ComboBoxEnter(); };
  DirDriveComboBox.on_exit = [this](ui::control&) { ComboBoxExit(); };
  OKBitBtn.on_click = [this](ui::control&) { OKBitBtnClick(); };
  CancelBitBtn.on_click = [this](ui::control&) { CancelBitBtnClick(); };

  DirListBox.set_directory(current_directory());
  DirListBoxChange();
  FormCreate();
}

void TWorkDirForm::FormCreate() {
  set_client_size(MainGroupBox.width(), OKBitBtn.top() + OKBitBtn.height() + 4);
}

void TWorkDirForm::DirListBoxChange() {
  DirLabel.set_text(DirListBox.directory());
  // The selector follows the list without reading the drive again.
  const char letter =
      static_cast<char>(std::tolower(static_cast<unsigned char>(DirListBox.drive())));
  if (DirDriveComboBox.drive() != letter) {
    try {
      DirDriveComboBox.set_drive(letter);
    } catch (const ui::in_out_error&) {
    }
  }
}

bool TWorkDirForm::choose_drive(char letter) {
  try {
    DirDriveComboBox.set_drive(letter);
    return true;
  } catch (const ui::in_out_error&) {
    const char shown = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    ui::message_dlg(std::string("Drive ") + shown +
                        ": cannot be read: it holds no disk, or it is not ready or no longer "
                        "there. The folder list stays where it was.",
                    ui::msg_type::error, ui::msg_buttons::ok, state_.msg_x, state_.msg_y);
  }
  // Back to the drive the list is on, which could be read.
  try {
    DirDriveComboBox.set_drive(DirListBox.drive());
  } catch (const ui::in_out_error&) {
  }
  return false;
}

void TWorkDirForm::OKBitBtnClick() { play_effect(effect_path(state_, engine::effect_ok)); }

void TWorkDirForm::CancelBitBtnClick() { play_effect(effect_path(state_, engine::effect_cancel)); }

void TWorkDirForm::ListBoxEnter() {
  saved_color = DirListBox.get_color();
  DirListBox.set_color(ui::cl_btn_face);
}

void TWorkDirForm::ListBoxExit() { DirListBox.set_color(saved_color); }

void TWorkDirForm::ComboBoxEnter() {
  saved_color = DirDriveComboBox.get_color();
  DirDriveComboBox.set_color(ui::cl_btn_face);
}

void TWorkDirForm::ComboBoxExit() { DirDriveComboBox.set_color(saved_color); }

std::optional<std::string> choose_startup_folder(const program_state& state) {
  TWorkDirForm WorkDirForm(state);
  if (WorkDirForm.show_modal() != ui::mr_ok) return std::nullopt;
  return WorkDirForm.directory();
}

}  // namespace reminder
