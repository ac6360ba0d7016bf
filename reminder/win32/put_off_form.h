// The put-off dialog: the user types how long to put the announced event off, sees when
// it will be announced again, and OK stores the put-off time in the event.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"
#include "reminder/core/event_store.h"
#include "reminder/core/program_state.h"
#include "reminder/win32/glyphs.h"

namespace reminder {

class TPutOffForm : public ui::form {
 public:
  // play_effect plays one of the sound effects (engine::effect_ok ..). The state gives
  // where its message box shows and keeps put_off_unit across the dialog's uses.
  TPutOffForm(event_store& store, program_state& state,
              std::function<void(int effect)> play_effect);

  bool put_off_fits() const;

  void FormCreate();
  void FormShow();
  void FormCloseQuery(bool& can_close);
  void OKBitBtnClick();
  void CancelBitBtnClick();
  void PutOffEditChange();
  void EditEnter();
  void EditExit();

  ui::group_box MainGroupBox{this};
  ui::label PutOffLabel{&MainGroupBox, "For How Long?"};
  ui::edit PutOffEdit{&MainGroupBox};
  ui::label PutOffVLabel{&MainGroupBox, ""};
  ui::bit_btn OKBitBtn{this, "&OK", reminder::glyphs::ok};
  ui::bit_btn CancelBitBtn{this, "&Cancel", reminder::glyphs::cancel};

  int event_index = 0;
  std::int32_t put_off_count = 0;
  ui::color saved_color = ui::cl_window;

 private:
  event_store& store_;
  program_state& state_;
  std::function<void(int)> play_effect_;
};

}  // namespace reminder
