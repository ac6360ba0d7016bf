#include "reminder/win32/put_off_form.h"

#include "engine/event.h"
#include "engine/ini_data.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/layout.h"
#include "reminder/core/put_off_form.h"

namespace reminder {

TPutOffForm::TPutOffForm(event_store& store, program_state& state,
                         std::function<void(int effect)> play_effect)
    : form("TPutOffForm"), store_(store), state_(state), play_effect_(std::move(play_effect)) {
  set_caption("Put Off Event");
  ui::set_up_form(*this, {.icons = {.system_menu = true, .minimize = false, .maximize = false},
                          .position = ui::form_position::designed,
                          .background = rt::silver});
  set_stay_on_top(true);

  // The result wraps onto a second line when the locale's date and time need it.
  PutOffVLabel.set_auto_size(false);
  PutOffVLabel.set_word_wrap(true);
  ui::lay_out({
      {&MainGroupBox, 8, 4, 260, 100},
      {&PutOffLabel, 12, 18, 120, 16},
      {&PutOffEdit, 12, 36, 236, 22},
      {&PutOffVLabel, 8, 62, 244, 32},
      {&OKBitBtn, 60, 112, 64, 64},
      {&CancelBitBtn, 150, 112, 64, 64},
  });
  ui::set_up_ok_cancel(*this, OKBitBtn, CancelBitBtn);

  PutOffEdit.on_change = [this](ui::control&) { PutOffEditChange(); };
  PutOffEdit.on_enter = [this](ui::control&) { EditEnter(); };
  PutOffEdit.on_exit = [this](ui::control&) { EditExit(); };
  OKBitBtn.on_click = [this](ui::control&) { OKBitBtnClick(); };
  CancelBitBtn.on_click = [this](ui::control&) { CancelBitBtnClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_close_query = [this](ui::form&, bool& can_close) { FormCloseQuery(can_close); };
  FormCreate();
}

void TPutOffForm::FormCreate() {
  set_client_size(MainGroupBox.width() + 16, OKBitBtn.top() + OKBitBtn.height() + 4);
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  set_left(20);
  set_top(screen_height - screen_height / 3);
}

void TPutOffForm::FormShow() {
  event_index = tag;
  set_active_control(&PutOffEdit);
  PutOffEdit.set_text(put_off_preset);
}

bool TPutOffForm::put_off_fits() const {
  return reminder::put_off_fits(store_.at(event_index).data, put_off_count, state_.put_off_unit,
                                engine::curr_date_time);
}

void TPutOffForm::PutOffEditChange() {
  const put_off_reading r = read_put_off(PutOffEdit.text(), store_.at(event_index).data,
                                         engine::curr_date_time, state_.put_off_unit);
  put_off_count = r.count;
  state_.put_off_unit = r.unit;
  PutOffVLabel.set_text(r.label);
}

void TPutOffForm::OKBitBtnClick() {
  play_effect_(engine::effect_ok);
  if (PutOffVLabel.text() != put_off_invalid)
    store_.at(event_index).put_off(put_off_count, state_.put_off_unit);
}

void TPutOffForm::CancelBitBtnClick() {
  play_effect_(engine::effect_cancel);
  PutOffVLabel.set_text("");
}

void TPutOffForm::FormCloseQuery(bool& can_close) {
  can_close = PutOffVLabel.text() != put_off_invalid;
  if (can_close) return;
  ui::message_dlg("Invalid value", ui::msg_type::error, ui::msg_buttons::ok, state_.msg_x,
                  state_.msg_y);
  PutOffEdit.set_focus();
}

void TPutOffForm::EditEnter() {
  saved_color = PutOffEdit.get_color();
  PutOffEdit.set_color(ui::cl_btn_face);
}

void TPutOffForm::EditExit() { PutOffEdit.set_color(saved_color); }

}  // namespace reminder
