// The announcement dialog: made once at start-up and used for every due event. It plays
// the event's sound, shows the event as an early warning or as due, and its buttons
// acknowledge (starting a file event), skip, put off, edit or delete it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"
#include "reminder/core/announcement.h"
#include "reminder/core/event_store.h"

// What the dialog reaches in the main window.
struct due_ev_host {
  std::function<reminder::event_store&()> store;
  std::function<HWND()> main_window;            // the owner of the shell's error boxes
  std::function<void(int effect)> play_effect;  // engine::effect_ok ..
  // The editor for the event's kind (0 message, 1 file), replacing the event on OK.
  std::function<void(int index, int kind)> edit_event;
  std::function<void(int index)> delete_event;  // removed, the event file written
  reminder::overlap_view overlap;               // the overlap check's scroll and warning
  std::function<void()> detach_tray_menu;       // while the dialog is shown
  std::function<void()> restore_tray_menu;      // when it closes
  std::function<void()> announcement_closed;    // item heights to be recomputed
  // Where the program's message boxes show.
  int msg_x = 35;
  int msg_y = 25;
};

class TDueEvForm : public ui::form {
 public:
  explicit TDueEvForm(due_ev_host host);
  ~TDueEvForm() override;

  // Announces the event at the store index in tag; returns when the announcement is over.
  void start();
  void update_ev_and_list(int index) { announcement_.update_ev_and_list(index); }

  void FormCreate();
  void FormShow();
  void FormCloseQuery(bool& can_close);
  void FormClose();
  void OKBitBtnClick() { announcement_.ok(); }
  void SkipBitBtnClick() { announcement_.skip(); }
  void PutOffBitBtnClick() { announcement_.put_off(); }
  void EditBitBtnClick() { announcement_.edit(); }
  void DeleteBitBtnClick() { announcement_.remove(); }

  bool is_warning() const { return announcement_.view().is_warning; }
  bool is_message() const { return announcement_.view().is_message; }
  bool auto_run() const { return announcement_.view().auto_run; }

  ui::group_box MainGroupBox{this};
  ui::label SchedDateTimeLabel{&MainGroupBox, "Scheduled Date and Time"};
  ui::bevel SchedBevel{&MainGroupBox};
  ui::label EvSchedDateTimeLabel{&MainGroupBox, ""};
  ui::label RecurrPeriodLabel{&MainGroupBox, "Recurrence"};
  ui::bevel RecurrBevel{&MainGroupBox};
  ui::label EvRecurrPeriodLabel{&MainGroupBox, ""};
  ui::panel TextPanel{this};
  ui::label EvTextLabel{&TextPanel, ""};
  ui::bit_btn OKBitBtn{this, "&OK"};
  ui::bit_btn EditBitBtn{this, "&Edit..."};
  ui::bit_btn DeleteBitBtn{this, "&Delete"};
  ui::bit_btn PutOffBitBtn{this, "&Put off..."};
  ui::bit_btn SkipBitBtn{this, "S&kip"};

 protected:
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  reminder::announcement_hooks hooks();
  void show_view(const reminder::announcement_view& v);
  bool put_off_dialog(int index);

  due_ev_host host_;
  reminder::due_announcement announcement_;
};

// The event's announcement sound: type 0 silence, 1 beeps, 2 plays of the wave file,
// count times, spacing ms apart.
void play_event_sound(std::uint8_t type, const std::string& path, std::int32_t count,
                      std::int32_t spacing);
// Waits about ms (in steps of a quarter second), handling window messages meanwhile.
void wait_ms(std::int32_t ms);
