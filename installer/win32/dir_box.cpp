#include "installer/win32/dir_box.h"

#include "installer/core/paths.h"
#include "installer/win32/dialog_layout.h"
#include "installer/win32/file_util.h"
#include "installer/win32/message.h"
#include "platform/win32/application.h"

namespace qz {

namespace {

// The client area ends 10 pixels right of the OK button and 7 below it.
void size_to(ui::form& f, const ui::button& ok) {
  f.set_client_size(ok.left() + ok.width() + 10, ok.top() + ok.height() + 7);
}

}  // namespace

bool name_edit::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_GETDLGCODE) {
    result = default_proc(msg, wp, lp);
    const MSG* m = reinterpret_cast<const MSG*>(lp);
    if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN) result |= DLGC_WANTMESSAGE;
    return true;
  }
  return ui::edit::handle_message(msg, wp, lp, result);
}

TFormCreateDirectory::TFormCreateDirectory() : form("TFormCreateDirectory") {
  ui::set_up_form(*this, dialog_look);
  set_client_size(386, 40);
  ui::lay_out({
      {&Label1, 8, 7, 143, 16},
      {&EditDirectory, 8, 25, 369, 21},
      {&ButtonOK, 302, 56, 75, 25},
      {&ButtonCancel, 216, 56, 75, 25},
  });
  Label1.set_font(sans(13, true));
  ButtonOK.set_modal_result(ui::mr_ok);
  ButtonCancel.set_modal_result(ui::mr_cancel);
  set_cancel_button(&ButtonCancel);
  // No default button: one Enter, typed or pressed, makes the folder once.
  ButtonOK.on_click = [this](ui::control&) { ButtonOKClick(); };
  ButtonCancel.on_click = [this](ui::control&) { ButtonCancelClick(); };
  EditDirectory.on_key_press = [this](ui::control&, char& key) { EditDirectoryKeyPress(key); };
  on_show = [this](ui::form&) { FormShow(); };
  FormCreate();
}

void TFormCreateDirectory::FormCreate() { Directory = "c:\\"; }

void TFormCreateDirectory::FormShow() {
  set_active_control(&EditDirectory);
  set_caption(Directory);
  size_to(*this, ButtonOK);
}

void TFormCreateDirectory::ButtonOKClick() {
  if (done_) return;
  done_ = true;
  const std::string path = new_directory_path(Directory, EditDirectory.text());
  if (CreateDirectoryA(path.c_str(), nullptr)) {
    Directory = path;
    set_modal_result(ui::mr_ok);
    return;
  }
  MessageBeep(1);
  show_message("Unable to create \r" + path);
  set_modal_result(ui::mr_cancel);
}

void TFormCreateDirectory::ButtonCancelClick() { set_modal_result(ui::mr_cancel); }

void TFormCreateDirectory::EditDirectoryKeyPress(char& key) {
  filter_name_key(
      key, [this] { ButtonOKClick(); }, [this] { ButtonCancelClick(); });
}

TFormDirBox::TFormDirBox() : form("TFormDirBox") {
  ui::set_up_form(*this, selection_look);
  set_client_size(391, 220);
  ui::lay_out({
      {&LabelTitle2, 9, 1, 3, 13},
      {&LabelTitle3, 8, 16, 162, 13},
      {&DirList, 7, 32, 288, 145},
      {&Label1, 8, 192, 28, 13},
      {&DriveCombo, 50, 191, 191, 19},
      {&ButtonCreateDir, 304, 32, 75, 25},
      {&ButtonCancel, 305, 151, 75, 25},
      {&ButtonOK, 304, 183, 75, 25},
  });
  DirList.set_item_height(16);
  DriveCombo.set_dir_list(&DirList);
  ButtonOK.set_modal_result(ui::mr_ok);
  set_cancel_button(&ButtonCancel);
  DirList.on_change = [this](ui::control&) { DirListChange(); };
  ButtonOK.on_click = [this](ui::control&) { ButtonOKClick(); };
  ButtonCancel.on_click = [this](ui::control&) { ButtonCancelClick(); };
  ButtonCreateDir.on_click = [this](ui::control&) { ButtonCreateDirClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_hide = [this](ui::form&) { FormHide(); };
  FormCreate();
}

TFormDirBox::~TFormDirBox() { put_back_exception_handler(); }

void TFormDirBox::go_to(const std::string& directory) {
  const std::string opened = opening_directory(directory, IsDirectory);
  DirList.set_directory(opened);
  try {
    DriveCombo.set_drive(opened[0]);
  } catch (const ui::in_out_error&) {
    // The folder exists, so its drive is readable; a late failure changes nothing shown.
  }
}

void TFormDirBox::FormCreate() {
  std::string dir = GetInstallerDir();
  if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  Directory = dir;
  go_to(Directory);
  CaptionText = "Directory selection";
  Title2Text.clear();
  Title3Text = "Double-click a directory to select it";
  AllowCreateDir = false;
}

void TFormDirBox::FormShow() {
  set_caption(CaptionText);
  LabelTitle2.set_text(Title2Text);
  LabelTitle3.set_text(Title3Text);
  go_to(Directory);
  if (!hooked_) {
    SavedOnException = ui::app().on_exception;
    ui::app().on_exception = [this](const std::exception& e) { AppException(e); };
    hooked_ = true;
  }
  ButtonCreateDir.set_enabled(AllowCreateDir);
  set_active_control(&DirList);
  size_to(*this, ButtonOK);
}

void TFormDirBox::put_back_exception_handler() {
  if (!hooked_) return;
  ui::app().on_exception = SavedOnException;
  hooked_ = false;
}

void TFormDirBox::FormHide() { put_back_exception_handler(); }

void TFormDirBox::AppException(const std::exception& e) {
  const auto* io = dynamic_cast<const ui::in_out_error*>(&e);
  if (io && io->code == drive_not_ready_code) {
    const ui::in_out_error shown(drive_not_ready_message(DriveCombo.drive()), io->code);
    try {
      DriveCombo.set_drive('c');
    } catch (const ui::in_out_error&) {
    }
    ui::app().process_messages();
    ui::app().show_exception(shown);
    return;
  }
  ui::app().show_exception(e);
}

void TFormDirBox::DirListChange() { Directory = DirList.directory(); }

void TFormDirBox::ButtonOKClick() {
  Directory = WithTrailingBackslash(DirList.directory());
  set_modal_result(ui::mr_ok);
}

void TFormDirBox::ButtonCancelClick() { set_modal_result(ui::mr_cancel); }

void TFormDirBox::ButtonCreateDirClick() {
  TFormCreateDirectory create;
  create.Directory = Directory;
  if (create.show_modal() != ui::mr_ok) return;
  Directory = create.Directory;
  DirList.set_directory(Directory);
  DirList.repaint();
}

}  // namespace qz
