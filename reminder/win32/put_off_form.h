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

// The unit last read from the entry (a period code); kept across the dialog's uses.
extern std::uint8_t put_off_unit;

class TPutOffForm : public ui::form {
 public:
  // play_effect plays one of the sound effects (engine::effect_ok ..).
  // msg_x, msg_y: where its message box shows.
  TPutOffForm(reminder::event_store& store, std::function<void(int effect)> play_effect, int msg_x,
              int msg_y);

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
  ui::bit_btn OKBitBtn{this, "&OK"};
  ui::bit_btn CancelBitBtn{this, "&Cancel"};

  int event_index = 0;
  std::int32_t put_off_count = 0;
  ui::color saved_color = ui::cl_window;

 private:
  reminder::event_store& store_;
  std::function<void(int)> play_effect_;
  int msg_x_, msg_y_;
};
