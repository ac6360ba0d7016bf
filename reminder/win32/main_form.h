// The main window: the event list window and the owner of the event store, the clock, the
// tray icon and the menus. It lives from start-up to exit, hidden while the list is not
// open.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/event.h"
#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/list_box.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/form.h"
#include "platform/win32/menu.h"
#include "platform/win32/timer.h"
#include "reminder/core/commands.h"
#include "reminder/core/event_file.h"
#include "reminder/core/event_list.h"
#include "reminder/core/one_copy.h"
#include "reminder/core/program_state.h"
#include "reminder/core/search.h"
#include "reminder/core/settings.h"

namespace reminder {

class TDueEvForm;
class TTrayIcon;
class t_anim_icon;

constexpr const char* close_question =
    "Are you sure? Reminders won't pop up if Plimora Pro is not running.";

// Plays a sound-effect file (program_dir and an entry of effect_files) when sound
// effects are on; synchronous.
void play_effect(const std::string& path);
// program_dir and the sound-effect file of that kind.
std::string effect_path(const program_state& state, int effect);

class TMainForm : public ui::form, private settings_listener {
 public:
  // folder: where the program's files are; empty takes the program file's folder. The
  // state is the run's, shared with the announcement dialog; it outlives the window.
  explicit TMainForm(program_state& state, const std::string& folder = "");
  ~TMainForm() override;

  // The start-up failed (memory ran out outside the message loop): the program ends without
  // writing its files, which keep what they held.
  void abandon_files() {
    keep_event_file_ = true;
    exit_files_written_ = true;
  }

  program_state& state;
  // The announcement dialog, made when the first event is due (making a window costs the
  // start-up some milliseconds under Wine) and kept for the rest of the run; destroyed
  // first of all when the window is.
  std::unique_ptr<TDueEvForm> DueEvForm;

  // The event store, its undo point and its item heights; EventsListBox is its view.
  event_list events;

  std::unique_ptr<ui::list_box> EventsListBox;
  std::unique_ptr<ui::panel> MainPanel;
  std::unique_ptr<ui::bit_btn> OKBitBtn;
  std::unique_ptr<ui::bit_btn> CancelBitBtn;
  std::unique_ptr<ui::label> SearchLabel;
  std::unique_ptr<ui::edit> SearchEdit;
  std::unique_ptr<ui::bit_btn> SearchButton;
  std::unique_ptr<ui::panel_frame> AnimPanel;
  std::unique_ptr<ui::paint_box> AnimPaintBox;
  std::unique_ptr<ui::panel_frame> DateTimePanel;
  std::unique_ptr<ui::label> DateTimeLabel;
  std::unique_ptr<ui::timer> CurrDateTime;  // the clock; its tag is its start-up state
  std::unique_ptr<ui::timer> SetHtsTimer;
  std::unique_ptr<ui::timer> AnimTimer;
  // The options dialog's font dialog: it keeps the chosen font between its openings.
  ui::font_dialog FontDialog;

  // Opening and closing the list window.
  void EventListClick();
  void show_event_list();
  void close_event_list();
  void store_window_rect();
  void OKBitBtnClick();
  void CancelBitBtnClick();

  void snapshot_event_list() { events.snapshot_event_list(); }
  void restore_saved_list();
  void rebuild_event_list();

  void schedule_new_event();
  void edit_event(int index);
  void delete_event(int index);
  void apply_list_font();
  // The list's item heights as full_text_display wants them: each item its own, or one
  // line for every item (a fixed-height list, which fills without measuring each item).
  // Called whenever full_text_display or the list font may have changed.
  void apply_list_heights();

  // The event editor, shown modally: tag -1 for new events of state.event_kind, else the
  // index of the event to edit. On OK (mr_ok) or "And Again" (mr_and_again, the editor's
  // own result) it has left the record in state.ev_data; Cancel gives mr_cancel.
  virtual int open_editor(int tag);

  // Takes the tray icon's menu away while a modal dialog is open and returns the menu that
  // was attached (nullptr when none was); restore_tray_menu gives exactly that one back.
  ui::popup_menu* detach_tray_menu();
  void restore_tray_menu(ui::popup_menu* attached);

  // Writes the store to the event file; tells the user when it cannot be written. False
  // when it was not written.
  bool write_event_file();
  std::string event_file_path() const;

  // The clock. Its scans announce only once start_announcements has been called, which
  // also installs the test clock.
  void start_announcements();
  void CurrDateTimeTimer();
  void check_due_events();
  void hide_event_list();

  // The tray menu's Close: asks the close question.
  void CloseClick();

  // A later start of the program in this folder asks for the event list, then ends.
  copy_answer answer_second_start();

  // The conversions of older event files and the outside converter they need.
  void PlimconvClick();
  void Conv162Click();
  void Conv202Click();
  // Writes the event file after a conversion; read_whole: the conversion has just read
  // the event file whole into the store. False when it was not written.
  bool write_converted_events(bool read_whole);

  // Whether the tray icon is used (SystemTray's Active).
  bool tray_icon_active = false;

  // The tray icon, its menu, and the list's right-click menu. The menus' items follow
  // their tables in commands.h.
  std::unique_ptr<TTrayIcon> SystemTray;
  ui::popup_menu TrayPopupMenu;
  ui::popup_menu RClickPopupMenu;
  ui::menu_item& tray_item(menu_command c);
  ui::menu_item& rclick_item(menu_command c);
  void TrayPopupMenuPopup();
  void RClickPopupMenuPopup();

  // Runs a command of a menu. One that opens a window or changes the events does nothing
  // while a modal dialog or message box of the program is open.
  void run_command(menu_command c);
  void ScheduleMessageClick();
  void ScheduleFileClick();
  void PrintEventsClick();
  void OptionsClick();
  void HelpClick();
  void AboutClick();
  void RClickSchedMessClick();
  void RClickSchedFileClick();
  void RClickEditEventClick();
  void RClickDeleteEventClick();
  void EventsListBoxDblClick();
  void EventsListBoxMouseDown(ui::mouse_button button, int x, int y);

  // The search.
  event_search search;
  void SearchEditChange();
  void SearchButtonClick();
  void SearchForNextClick();
  void search_from(int start);
  void EditEnter();
  void EditExit();
  void MainPanelExit();

  // The application's message hook: runs the window-menu commands.
  void app_message(MSG& msg, bool& handled);
  bool system_menu_items_added() const { return system_menu_items_added_; }

  // The animated picture, while the list window has one.
  std::unique_ptr<t_anim_icon> anim_icon;
  void AnimTimerTimer();

  // Whether a wave-audio device could be opened (state.wave_device_ok): tried when the
  // editor first asks, since the trial loads the multimedia libraries and costs the
  // start-up some ten milliseconds under Wine.
  bool wave_device_ok();

  // Item heights: the list's measure rule and the one-shot recomputation.
  int EventsListBoxMeasureItem(int index);
  void SetHtsTimerTimer();
  void MainMouseMove();

 protected:
  void FormCreate();
  void FormShow();
  void FormResize();
  // The smallest width and height the window may have (x, y).
  rt::point least_size() const;
  void FormCloseQuery(bool& can_close);
  void FormClose();
  void FormDestroy();
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  void probe_wave_device();
  void trim_system_menus();
  void ask_password();
  // The rest of the start-up: the backup, the lock prompt, then the clock. Runs once the
  // window has been shown, or before it shows when a lock password is set.
  void finish_start_up();
  // Formats the start-up backup until it is done (true) or a message waits (false).
  bool format_backup_until_input();
  // The start-up backup, if one is still to be written; with tell, a failure is shown.
  // Whatever changes the events before the start-up has finished calls it first.
  void write_start_up_backup(bool tell);

  // Menus, tray icon, search and animation as the list window uses them.
  void set_tray_icon_active(bool active) override;
  void set_hint_style(engine::color color, int pause_ms) override;
  void set_full_text_display(bool on) override;
  void update_tray_hint();
  void update_converter_menu();
  void install_app_message();
  void remove_system_menu_items();
  void add_system_menu_items();
  void reset_search();
  void enable_event_commands(bool on);
  void enable_edit_delete_commands(bool on);
  void create_animation();
  void free_animation();

  // The dialogs and conversions that the menus open.
  virtual void open_print_dialog();
  virtual void open_options_dialog();
  virtual void open_about_box();
  virtual void run_conversion(menu_command c);

 private:
  friend class TOptionsForm;
  class list_view;
  class clock_link;
  void build_components();
  void build_commands();
  void show_search(const search_outcome& o);
  void EventsListBoxDrawItem(int index, ui::gdi_canvas& canvas, const rt::rect& r,
                             ui::draw_state state);
  void after_added_or_edited();
  void convert_events(int from_version);
  // Writes the event file and then the INI file once, as the exit does; with ask, a
  // failure is shown with Retry and Cancel (which goes on without that file).
  void write_files_at_exit(bool ask);
  // Windows ends the session: both files are written and the program ends.
  void end_session();

  std::unique_ptr<list_view> view_;
  std::unique_ptr<ui::timer> start_up_timer_;  // formats the backup, then finish_start_up
  std::string folder_;
  int last_form_width_ = -1;
  int last_drawn_index_ = -1;
  bool shown_ = false;
  bool list_width_stored_ = true;  // the INI file held the window's width
  // The load whose backup is still to be written (after a complete load, until the window
  // has been shown).
  std::optional<start_up_backup> pending_backup_;
  bool keep_event_file_ = false;  // never write the event file: it holds events the store lacks
  bool exit_files_written_ = false;
  // A later start asked for the list before the clock's first tick, which hides it.
  bool list_asked_ = false;
  bool announcements_started_ = false;
  bool wave_device_probed_ = false;
  bool system_menu_items_added_ = false;
  int system_menu_appended_ = 0;
  std::vector<std::unique_ptr<ui::menu_item>> tray_items_;
  std::vector<std::unique_ptr<ui::menu_item>> rclick_items_;
  ui::color saved_edit_color_ = ui::cl_window;
  // The application's message hook before app_message; put back when the window goes.
  std::function<void(MSG&, bool&)> previous_message_hook_;
  bool message_hook_installed_ = false;
};

}  // namespace reminder
