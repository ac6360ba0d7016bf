// The announcement dialog: made once at start-up and used for every due event. It plays
// the event's sound, shows the event as an early warning or as due, and its buttons
// acknowledge (starting a file event), skip, put off, edit or delete it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"
#include "reminder/core/announcement.h"
#include "reminder/core/event_store.h"
#include "reminder/core/program_state.h"
#include "reminder/win32/glyphs.h"

namespace reminder {

// What the dialog reaches in the main window.
class due_ev_host {
 public:
  virtual ~due_ev_host() = default;
  virtual event_store& store() = 0;
  virtual HWND main_window() = 0;            // the owner of the shell's error boxes
  virtual void play_effect(int effect) = 0;  // engine::effect_ok ..
  // The editor for the event's kind, replacing the event on OK.
  virtual void edit_event(int index, engine::event_kind kind) = 0;
  virtual void delete_event(int index) = 0;  // removed, the event file written
  // The overlap check's scroll and warning.
  virtual overlap_view* overlap() = 0;
  virtual void detach_tray_menu() = 0;     // while the dialog is shown
  virtual void restore_tray_menu() = 0;    // when it closes
  virtual void announcement_closed() = 0;  // item heights to be recomputed
};

class TDueEvForm : public ui::form {
 public:
  // The state gives where message boxes show and the announcement's flags.
  TDueEvForm(program_state& state, std::unique_ptr<due_ev_host> host);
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
  ui::bit_btn OKBitBtn{this, "&OK", reminder::glyphs::ok};
  ui::bit_btn EditBitBtn{this, "&Edit...", reminder::glyphs::edit};
  ui::bit_btn DeleteBitBtn{this, "&Delete", reminder::glyphs::remove};
  ui::bit_btn PutOffBitBtn{this, "&Put off...", reminder::glyphs::put_off};
  ui::bit_btn SkipBitBtn{this, "S&kip", reminder::glyphs::skip};

 protected:
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  class announcement_link;
  void show_view(const announcement_view& v);
  void place_controls(int extra);
  bool put_off_dialog(int index);

  std::unique_ptr<due_ev_host> host_;
  program_state& state_;
  std::unique_ptr<announcement_link> link_;
  due_announcement announcement_;
};

// The event's announcement sound: type 0 silence, 1 beeps, 2 plays of the wave file,
// count times, spacing ms apart.
void play_event_sound(std::uint8_t type, const std::string& path, std::int32_t count,
                      std::int32_t spacing);
// Waits about ms (in steps of a quarter second), handling window messages meanwhile.
void wait_ms(std::int32_t ms);

}  // namespace reminder
