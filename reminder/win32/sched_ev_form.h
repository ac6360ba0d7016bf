// The event editor: the user schedules a new event or changes one by typing free text into
// four pages (the event text, the scheduling fields, the sound and the exceptions) and sees
// under the fields what the program understood. OK hands the record over in ev_data.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/controls/tab_control.h"
#include "platform/win32/form.h"
#include "platform/win32/timer.h"
#include "reminder/core/event_editor.h"
#include "reminder/core/overlap.h"
#include "reminder/core/program_state.h"
#include "reminder/win32/glyphs.h"
#include "reminder/win32/tray_menu.h"

namespace reminder {

class TMainForm;

// How the editor ends besides the layer's OK and Cancel.
enum editor_result : int {
  // And Again: the record is handed over as on OK, and the caller shows the dialog again
  // for the next new event.
  mr_and_again = 1000,
};

// The startup-folder picker; the chosen folder without its trailing backslash (except at a
// drive's root), or nothing when the user cancelled. Its messages show where the state
// says.
std::optional<std::string> choose_startup_folder(const program_state& state);

class TSchedEvForm : public ui::form, private overlap_view {
 public:
  // owner: the main window, whose event list holds the event to edit (tag) and is checked
  // for overlaps, and whose state holds the kind of event to make and the record handed
  // over.
  explicit TSchedEvForm(TMainForm& owner);

  // The dialog's working state; edit_ev_data is the record being edited.
  sched_ev_editor editor;
  bool is_new_event = true;
  int validation_code = 0;
  int last_page = -1;
  ui::color saved_color = ui::cl_window;

  ui::group_box MainGroupBox{this};
  ui::tab_control TabbedNotebook1{&MainGroupBox};
  ui::tab_page& TextPage;
  ui::tab_page& SchedulingPage;
  ui::tab_page& SoundPage;
  ui::tab_page& ExceptionsPage;

  // Page 0.
  ui::button FileNameButton{&TextPage, "&Browse Files..."};
  ui::button StartUpDirButton{&TextPage, "Change &Startup Folder..."};
  ui::check_box ConfirmCheckBox{&TextPage, "Con&firm"};
  ui::memo TextMemo{&TextPage, ui::scroll_bars::vertical};
  ui::label StartUpDirLabel{&TextPage, "Startup Folder:"};
  ui::label StartUpDirTextLabel{&TextPage, ""};

  // Page 1: each label before its edit, so that its accelerator reaches the edit.
  ui::label DateLabel{&SchedulingPage, "Da&te"};
  ui::edit DateEdit{&SchedulingPage};
  ui::label TimeLabel{&SchedulingPage, "Ti&me"};
  ui::edit TimeEdit{&SchedulingPage};
  ui::label RecurrLabel{&SchedulingPage, "&Recurr Period"};
  ui::edit RecurrEdit{&SchedulingPage};
  ui::label UntilLabel{&SchedulingPage, "&Until Date"};
  ui::edit UntilEdit{&SchedulingPage};
  ui::label WarningLabel{&SchedulingPage, "&Warning Period"};
  ui::edit WarningEdit{&SchedulingPage};
  ui::label WarningRecurrLabel{&SchedulingPage, "Warning R&ecurr"};
  ui::edit WarningRecurrEdit{&SchedulingPage};
  ui::label ReservedLabel{&SchedulingPage, "Reser&ved Period"};
  ui::edit ReservedEdit{&SchedulingPage};
  ui::label ConfirmTextLabel{&SchedulingPage, ""};

  // Page 2.
  ui::radio_button NoSoundRadioButton{&SoundPage, "&No sound"};
  ui::radio_button SysBeepRadioButton{&SoundPage, "System &beeps"};
  ui::radio_button SoundPathRadioButton{&SoundPage, "Play .&wav file"};
  ui::label SoundPathLabel{&SoundPage, "&File Name"};
  ui::edit SoundPathEdit{&SoundPage};
  ui::button SoundPathButton{&SoundPage, "B&rowse Files..."};
  ui::label CountLabel{&SoundPage, "Co&unt"};
  ui::edit SoundCountEdit{&SoundPage};
  ui::label SpacingLabel{&SoundPage, "&Spacing (millisecs.)"};
  ui::edit SoundSpacingEdit{&SoundPage};
  ui::label SoundVLabel{&SoundPage, ""};

  // Page 3.
  ui::label ExamplesLabel{&ExceptionsPage,
                          "Examples:   Tue  01Sep  1400  Mon-Fri  01Jan-31Mar  0800-1000"};
  ui::memo ExceptionsMemo{&ExceptionsPage, ui::scroll_bars::vertical};

  ui::bit_btn OKBitBtn{this, "&OK", glyphs::ok};
  ui::bit_btn CancelBitBtn{this, "&Cancel", glyphs::cancel};
  ui::bit_btn AgainBitBtn{this, "&And Again", glyphs::again};
  ui::timer Timer1{200};

  void FormCreate();
  void FormShow();
  void FormCloseQuery(bool& can_close);
  void FormClose();
  void FormKeyDown(int& key, ui::shift_state shift);
  void OKBitBtnClick();
  void CancelBitBtnClick();
  void AgainBitBtnClick();
  void TextMemoChange();
  void TextMemoExit();
  void FileNameButtonClick();
  void StartUpDirButtonClick();
  void ConfirmCheckBoxClick();
  void ExceptionsMemoExit();
  void TabbedNotebook1Change(int new_index);
  void Timer1Timer();
  void NoSoundRadioButtonClick();
  void SysBeepRadioButtonClick();
  void SoundPathRadioButtonClick();
  void SoundPathEditChange();
  void SoundPathButtonClick();
  void SoundCountEditChange();
  void SoundSpacingEditChange();

  void init_new_event();
  void load_event_for_edit();
  void update_schedule_summary();
  void show_sound_settings();
  void update_sound_text();

 private:
  void build_components();
  void fill_fields(const editor_texts& t);
  void scheduling_changed(editor_field f, ui::edit& e);
  void apply_sound_controls();
  void confirm_entries();
  ui::edit& scheduling_edit(editor_field f);
  ui::control* field_control(editor_field f);
  void enter_colored(ui::control& c);
  void exit_colored(ui::control& c);

  // The overlap check of a new event shows its finds on the main window's list.
  void scroll_to(int top_index) override;
  void warn(const char* text) override;

  TMainForm& owner_;
  program_state& state_;
  // Set while the dialog writes its own fields: their change handling is the editor's
  // loading, done already.
  bool filling_ = false;
  std::optional<tray_menu_detached> tray_menu_;  // while shown over the hidden list
};

}  // namespace reminder
