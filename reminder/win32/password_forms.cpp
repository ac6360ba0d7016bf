#include "reminder/win32/password_forms.h"

#include <windows.h>

#include "engine/ini_data.h"
#include "platform/portable/errors.h"
#include "platform/portable/strings.h"
#include "platform/win32/application.h"
#include "platform/win32/crypto.h"
#include "platform/win32/layout.h"
#include "reminder/core/password.h"
#include "reminder/core/settings.h"
#include "reminder/win32/main_form.h"

namespace reminder {

bool access_cancelled = false;

namespace {

constexpr int group_width = 330;
constexpr int button_size = 64;

void make_password_field(ui::edit& e) {
  ui::font f;
  f.name = "Courier New";
  f.height = 12;
  f.text_color = rt::black;
  e.set_font(f);
  e.set_password_char('*');
}

void set_up_buttons(ui::form& form, ui::bit_btn& ok, ui::bit_btn& cancel, int top) {
  const int gap = 40;
  const int left = (group_width + 16 - 2 * button_size - gap) / 2;
  ui::lay_out({{&ok, left, top, button_size, button_size},
               {&cancel, left + button_size + gap, top, button_size, button_size}});
  ui::set_up_ok_cancel(form, ok, cancel);
  form.set_client_size(group_width + 16, top + button_size + 8);
}

}  // namespace

// ---- TPassWordForm ----

TPassWordForm::TPassWordForm(ui::check_box& check_box, TMainForm& main)
    : form("TPassWordForm"), check_box_(check_box), main_(main), tray_menu_(main) {
  set_caption("Password");
  ui::set_up_form(*this, {.background = rt::silver});
  set_key_preview(true);
  ui::lay_out({{&GroupBox, 8, 4, group_width, 156},
               {&PassWordLabel, 12, 20, 200, 16},
               {&PassWordEdit, 12, 38, 220, 22},
               {&ConfirmLabel, 12, 68, 200, 16},
               {&ConfirmEdit, 12, 86, 220, 22},
               {&MessageLabel, 12, 114, group_width - 24, 36}});
  MessageLabel.set_auto_size(false);
  MessageLabel.set_word_wrap(true);
  for (ui::edit* e : {&PassWordEdit, &ConfirmEdit}) {
    make_password_field(*e);
    e->on_key_press = [this](ui::control&, char& key) { EditKeyPress(key); };
    e->on_enter = [this, e](ui::control&) { EditEnter(*e); };
    e->on_exit = [this, e](ui::control&) { EditExit(*e); };
  }
  set_up_buttons(*this, OKBitBtn, CancelBitBtn, 168);
  OKBitBtn.on_click = [this](ui::control&) { OKBitBtnClick(); };
  CancelBitBtn.on_click = [this](ui::control&) { CancelBitBtnClick(); };
  on_close_query = [this](ui::form&, bool& can_close) { FormCloseQuery(can_close); };
  on_close = [this](ui::form&, ui::close_action&) { FormClose(); };
  set_active_control(&PassWordEdit);
  FormCreate();
}

void TPassWordForm::FormCreate() {
  MessageLabel.set_text(password_hint);
  cancelled = false;
  PassWordEdit.set_max_length(static_cast<int>(password_max_length));
  ConfirmEdit.set_max_length(static_cast<int>(password_max_length));
}

void TPassWordForm::EditKeyPress(char& key) {
  if (!password_char_allowed(key)) key = 0;
}

void TPassWordForm::EditEnter(ui::edit& e) {
  saved_color = e.get_color();
  e.set_color(ui::cl_btn_face);
}

void TPassWordForm::EditExit(ui::edit& e) {
  e.set_color(saved_color);
  if (&e == &PassWordEdit) MessageLabel.set_text(password_hint);
}

void TPassWordForm::OKBitBtnClick() { play_effect(effect_path(main_.state, engine::effect_ok)); }

void TPassWordForm::CancelBitBtnClick() {
  play_effect(effect_path(main_.state, engine::effect_cancel));
  cancelled = true;
}

void TPassWordForm::FormCloseQuery(bool& can_close) {
  // Only OK checks and takes the fields; Escape, Alt+F4 and Cancel leave no password.
  if (cancelled || get_modal_result() != ui::mr_ok) return;
  const std::string refusal = password_refusal(PassWordEdit.text(), ConfirmEdit.text());
  if (!refusal.empty()) {
    MessageLabel.set_text(refusal);
    MessageBeep(0xFFFFFFFF);
    PassWordEdit.set_focus();
    can_close = false;
    return;
  }
  // Hashing takes a noticeable moment: the pointer says so.
  ui::busy_cursor busy;
  engine::edit_ini_data.password = hash_password(PassWordEdit.text(), ui::system_key_source());
}

void TPassWordForm::FormClose() {
  if (get_modal_result() == ui::mr_ok && !cancelled) return;
  check_box_.set_checked(false);
  engine::edit_ini_data.password.clear();
}

// ---- TAccessForm ----

TAccessForm::TAccessForm(TMainForm& main)
    : form("TAccessForm"), program_dir_(main.state.program_dir), tray_menu_(main) {
  set_caption("Welcome to Plimora Pro...");
  ui::set_up_form(*this, {});
  set_key_preview(true);
  ui::lay_out({{&GroupBox, 8, 4, group_width, 100},
               {&PassWordLabel, 12, 20, 200, 16},
               {&PassWordEdit, 12, 38, 220, 22},
               {&MessageLabel, 12, 68, group_width - 24, 28}});
  MessageLabel.set_auto_size(false);
  make_password_field(PassWordEdit);
  PassWordEdit.set_color(ui::cl_btn_face);
  PassWordEdit.on_enter = [this](ui::control&) { EditEnter(); };
  PassWordEdit.on_exit = [this](ui::control&) { EditExit(); };
  set_up_buttons(*this, OKBitBtn, CancelBitBtn, 112);
  CancelBitBtn.on_click = [this](ui::control&) { CancelBitBtnClick(); };
  on_close_query = [this](ui::form&, bool& can_close) { FormCloseQuery(can_close); };
  set_active_control(&PassWordEdit);
  FormCreate();
}

void TAccessForm::FormCreate() {
  MessageLabel.set_text("");
  access_cancelled = false;
}

void TAccessForm::EditEnter() {
  saved_color = PassWordEdit.get_color();
  PassWordEdit.set_color(ui::cl_btn_face);
}

void TAccessForm::EditExit() {
  PassWordEdit.set_color(saved_color);
  MessageLabel.set_text("");
}

void TAccessForm::CancelBitBtnClick() { access_cancelled = true; }

void TAccessForm::FormCloseQuery(bool& can_close) {
  if (access_cancelled) return;
  std::string typed = PassWordEdit.text();
  bool right;
  {
    // Hashing takes a noticeable moment: the pointer says so.
    ui::busy_cursor busy;
    rt::key_source& keys = ui::system_key_source();
    right = password_matches(typed, engine::ini_data.password, keys);
    if (right) {
      // A stored form of an earlier, lower iteration count is made again now that the
      // password is known, and written at once; a file that cannot be written now gets it
      // at the exit's save.
      const std::string stored = stored_after_right_answer(typed, engine::ini_data.password, keys);
      if (stored != engine::ini_data.password) {
        engine::ini_data.password = stored;
        try {
          save_password(program_dir_);
        } catch (const rt::io_error&) {
        }
      }
    }
  }
  rt::wipe(typed);
  if (right) {
    accepted_ = true;
    return;
  }
  can_close = false;
  MessageBeep(0xFFFFFFFF);
  PassWordEdit.set_focus();
  MessageLabel.set_text(password_invalid);
}

}  // namespace reminder

namespace reminder {

// A refused prompt lets the clock's first tick close the program, with no question and
// with its files written as at every close.
void TMainForm::ask_password() {
  TAccessForm prompt(*this);
  prompt.show_modal();
  if (!prompt.accepted()) CurrDateTime->tag = 2;
}

}  // namespace reminder
