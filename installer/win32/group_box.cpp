#include "installer/win32/group_box.h"

#include <vector>

#include "installer/core/group_dialogs.h"
#include "installer/win32/dialog_layout.h"
#include "installer/win32/file_util.h"
#include "installer/win32/message.h"
#include "platform/portable/strings.h"

namespace qz {

TFormCreateProgramGroup::TFormCreateProgramGroup() : form("TFormCreateProgramGroup") {
  ui::set_up_form(*this, dialog_look);
  set_client_size(367, 88);
  ui::lay_out({
      {&Label1, 6, 7, 153, 16},
      {&EditProgramgroup, 5, 26, 353, 21},
      {&ButtonOK, 283, 57, 75, 25},
      {&ButtonCancel, 201, 57, 75, 25},
  });
  Label1.set_font(sans(13, true));
  set_cancel_button(&ButtonCancel);
  ButtonOK.on_click = [this](ui::control&) { ButtonOKClick(); };
  ButtonCancel.on_click = [this](ui::control&) { ButtonCancelClick(); };
  EditProgramgroup.on_key_press = [this](ui::control&, char& key) {
    EditProgramgroupKeyPress(key);
  };
  on_show = [this](ui::form&) { FormShow(); };
  FormCreate();
}

void TFormCreateProgramGroup::FormCreate() { GroupName.clear(); }

void TFormCreateProgramGroup::FormShow() {
  set_active_control(&EditProgramgroup);
  set_client_size(ButtonOK.left() + ButtonOK.width() + 15, ButtonOK.top() + ButtonOK.height() + 7);
}

void TFormCreateProgramGroup::ButtonOKClick() {
  const std::string name = rt::trim(EditProgramgroup.text());
  EditProgramgroup.set_text(name);
  // The prompt refuses what it cannot take, so the dialog refuses it here already.
  if (!accept_new_group_name(name)) {
    MessageBeep(1);
    return;
  }
  try {
    CreateProgramGroup(name);
    GroupName = name;
    set_modal_result(ui::mr_ok);
  } catch (const std::exception& e) {
    show_message(std::string("Unable to create program group: \r") + e.what());
    set_modal_result(ui::mr_cancel);
  }
}

void TFormCreateProgramGroup::ButtonCancelClick() { set_modal_result(ui::mr_cancel); }

void TFormCreateProgramGroup::EditProgramgroupKeyPress(char& key) {
  filter_name_key(
      key, [this] { ButtonOKClick(); }, [this] { ButtonCancelClick(); });
}

TFormProgramGroupBox::TFormProgramGroupBox() : form("TFormProgramGroupBox") {
  ui::set_up_form(*this, selection_look);
  set_caption("Program Group selection");
  set_client_size(447, 239);
  ui::lay_out({
      {&ListBox1, 8, 7, 332, 224},
      {&Panel1, 347, 0, 100, 239},
      {&ButtonCreateGroup, 14, 13, 75, 25},
      {&ButtonCancel, 14, 173, 75, 25},
      {&ButtonOK, 14, 205, 75, 25},
  });
  ListBox1.set_sorted(true);
  ListBox1.set_item_height(13);
  Panel1.set_align(ui::align::right);
  Panel1.set_bevel_outer(ui::bevel_cut::none);
  ButtonCreateGroup.on_click = [this](ui::control&) { ButtonCreateGroupClick(); };
  ButtonCancel.on_click = [this](ui::control&) { ButtonCancelClick(); };
  ButtonOK.on_click = [this](ui::control&) { ButtonOKClick(); };
  ListBox1.on_dbl_click = [this](ui::control&) { ListBox1DblClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_resize = [this](ui::control&) { FormResize(); };
  FormCreate();
}

void TFormProgramGroupBox::FormCreate() {
  AllowCreateGroup = false;
  SelectedGroup = group_only_initialized;
}

void TFormProgramGroupBox::FormShow() {
  ButtonCreateGroup.set_enabled(AllowCreateGroup);
  FillList();
}

void TFormProgramGroupBox::FillList() {
  std::vector<std::string> groups;
  ListProgramGroups(groups);
  ListBox1.begin_update();
  ListBox1.clear();
  for (const std::string& g : groups) ListBox1.add(g);
  if (!created_.empty() && index_of(created_) < 0) ListBox1.add(created_);
  ListBox1.end_update();
  ListBox1.set_item_index(first_selected_group(ListBox1.count()));
}

void TFormProgramGroupBox::ButtonOKClick() {
  SelectedGroup = group_selected_not_found;
  const int i = ListBox1.item_index();
  if (i >= 0) SelectedGroup = ListBox1.item(i);
  set_modal_result(ui::mr_ok);
}

void TFormProgramGroupBox::ListBox1DblClick() { ButtonOKClick(); }

void TFormProgramGroupBox::ButtonCancelClick() {
  SelectedGroup.clear();
  set_modal_result(ui::mr_cancel);
}

void TFormProgramGroupBox::FormResize() {
  const int height = ButtonOK.top() + ButtonOK.height() + 10;
  if (client_height() != height) set_client_size(client_width(), height);
}

// The group's folder is made later by the command, from the name the prompt ends with;
// until then the new name stands in the list on its own, selected, so that OK takes it.
void TFormProgramGroupBox::ButtonCreateGroupClick() {
  TFormCreateProgramGroup create;
  if (create.show_modal() != ui::mr_ok) return;
  created_ = create.GroupName;
  FillList();
  ListBox1.set_item_index(index_of(created_));
}

int TFormProgramGroupBox::index_of(const std::string& name) const {
  for (int i = 0; i < ListBox1.count(); ++i)
    if (rt::lower_case(ListBox1.item(i)) == rt::lower_case(name)) return i;
  return -1;
}

}  // namespace qz
