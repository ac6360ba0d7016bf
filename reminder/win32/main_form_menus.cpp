// The main window's commands: the tray menu, the list's right-click menu, the window menu
// of the taskbar button when the tray icon is off, the search, the tray hint and the
// animated picture.
#include <windows.h>

#include <stdexcept>

#include "engine/ini_data.h"
#include "platform/portable/files.h"
#include "platform/win32/application.h"
#include "platform/win32/dialogs.h"
#include "reminder/core/clock.h"
#include "reminder/core/tray_hint.h"
#include "reminder/win32/anim_icon.h"
#include "reminder/win32/clock.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/tray_icon.h"

namespace reminder {

using engine::ini_data;

namespace {

constexpr const char* help_file_name = "plimpro.hlp";
constexpr const char* help_failed = "Unable to open Help file";

template <typename Rows>
std::size_t row_of(const Rows& rows, menu_command c) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].cmd == c) return i;
  throw std::logic_error("no menu item runs this command");
}

}  // namespace

void TMainForm::build_commands() {
  for (const tray_menu_row& r : tray_menu_rows) {
    auto item = std::make_unique<ui::menu_item>(TrayPopupMenu, r.caption);
    item->set_default(r.is_default);
    item->on_click = [this, c = r.cmd](ui::menu_item&) { run_command(c); };
    tray_items_.push_back(std::move(item));
  }
  TrayPopupMenu.on_popup = [this](ui::popup_menu&) { TrayPopupMenuPopup(); };

  for (const rclick_menu_row& r : rclick_menu_rows) {
    auto item = std::make_unique<ui::menu_item>(RClickPopupMenu, r.caption,
                                                ui::shortcut{.key = r.key, .ctrl = r.ctrl});
    item->on_click = [this, c = r.cmd](ui::menu_item&) {
      switch (c) {
        case menu_command::schedule_message: RClickSchedMessClick(); break;
        case menu_command::schedule_file: RClickSchedFileClick(); break;
        case menu_command::edit_event: RClickEditEventClick(); break;
        default: RClickDeleteEventClick(); break;
      }
    };
    rclick_items_.push_back(std::move(item));
  }
  RClickPopupMenu.set_alignment(ui::popup_alignment::center);
  RClickPopupMenu.on_popup = [this](ui::popup_menu&) { RClickPopupMenuPopup(); };
  EventsListBox->set_popup_menu(&RClickPopupMenu);
  EventsListBox->on_dbl_click = [this](ui::control&) { EventsListBoxDblClick(); };
  EventsListBox->on_mouse_down = [this](ui::control&, ui::mouse_button b, ui::shift_state, int x,
                                        int y) { EventsListBoxMouseDown(b, x, y); };

  SearchEdit->on_change = [this](ui::control&) { SearchEditChange(); };
  SearchEdit->on_enter = [this](ui::control&) { EditEnter(); };
  SearchEdit->on_exit = [this](ui::control&) { EditExit(); };
  SearchButton->on_click = [this](ui::control&) { SearchButtonClick(); };
  MainPanel->on_exit = [this](ui::control&) { MainPanelExit(); };

  AnimTimer->on_timer = [this](ui::timer&) { AnimTimerTimer(); };

  SystemTray = std::make_unique<TTrayIcon>(state);
  SystemTray->SetPopupMenu(&TrayPopupMenu);
}

ui::menu_item& TMainForm::tray_item(menu_command c) {
  return *tray_items_.at(row_of(tray_menu_rows, c));
}

ui::menu_item& TMainForm::rclick_item(menu_command c) {
  return *rclick_items_.at(row_of(rclick_menu_rows, c));
}

// ---- The tray icon ----

void TMainForm::set_tray_icon_active(bool active) {
  SystemTray->SetActive(active);
  tray_icon_active = SystemTray->Active();
}

void TMainForm::update_tray_hint() {
  const std::string text = tray_hint_text(ini_data.tray_date_hint, clock_now());
  SystemTray->SetHint(text);
  ui::app().set_title(text);
}

void TMainForm::update_converter_menu() {
  for (const tray_menu_row& r : tray_menu_rows)
    if (r.conversions_only) tray_item(r.cmd).set_visible(ini_data.event_file_conversions);
}

void TMainForm::TrayPopupMenuPopup() {
  tray_item(menu_command::print_events).set_enabled(!events.empty());
  tray_item(menu_command::schedule_message).set_enabled(true);
  tray_item(menu_command::schedule_file).set_enabled(true);
}

// Every dialog gives back the menu it found, so one opened over another (the editor over
// an announcement, the password prompt over the options) leaves the menu off until the
// outer one closes too.
ui::popup_menu* TMainForm::detach_tray_menu() {
  ui::popup_menu* attached = SystemTray->PopupMenu();
  SystemTray->SetPopupMenu(nullptr);
  return attached;
}

void TMainForm::restore_tray_menu(ui::popup_menu* attached) { SystemTray->SetPopupMenu(attached); }

// ---- Commands ----

void TMainForm::run_command(menu_command c) {
  if (!runs_under_modal(c) && ui::window_disabler::any()) return;
  switch (c) {
    case menu_command::close: CloseClick(); break;
    case menu_command::schedule_message: ScheduleMessageClick(); break;
    case menu_command::schedule_file: ScheduleFileClick(); break;
    case menu_command::event_list: EventListClick(); break;
    case menu_command::print_events: PrintEventsClick(); break;
    case menu_command::options: OptionsClick(); break;
    case menu_command::help: HelpClick(); break;
    case menu_command::about: AboutClick(); break;
    case menu_command::plimconv:
    case menu_command::conv162:
    case menu_command::conv202: run_conversion(c); break;
    case menu_command::edit_event: RClickEditEventClick(); break;
    case menu_command::delete_event: RClickDeleteEventClick(); break;
  }
}

// The list comes as the tray menu's List command brings it (the lock password, asked at
// start-up, is not asked again), and is only brought to the front when it is open
// already: opening it again would take a new undo point. A dialog that is open, under
// which that command does nothing, comes to the front instead; a list asked for before
// the clock's first tick, which hides it, opens after that tick. A copy that is ending
// says so: the new start runs once this one has written its files.
copy_answer TMainForm::answer_second_start() {
  if (exit_files_written_ || CurrDateTime->tag == tag_close) return copy_answer::closing;
  if (!ui::window_disabler::any()) {
    if (!shown_ || CurrDateTime->tag == tag_first_tick)
      list_asked_ = true;
    else if (!state.list_window_open || !IsWindowVisible(handle()))
      run_command(menu_command::event_list);
  }
  ui::app().bring_to_front();
  return copy_answer::list_shown;
}

void TMainForm::ScheduleMessageClick() {
  state.event_kind = engine::event_kind::message;
  schedule_new_event();
}

void TMainForm::ScheduleFileClick() {
  state.event_kind = engine::event_kind::file;
  schedule_new_event();
}

void TMainForm::PrintEventsClick() {
  if (!events.empty()) open_print_dialog();
}

void TMainForm::OptionsClick() {
  remove_system_menu_items();
  open_options_dialog();
  add_system_menu_items();
}

void TMainForm::AboutClick() { open_about_box(); }

// The help file is the one beside the program, not one in the current folder; and a
// missing file is told here, since a viewer may report success for it.
void TMainForm::HelpClick() {
  const std::string path = state.program_dir + help_file_name;
  ui::app().set_help_file(path);
  if (!rt::file_exists(path) || !ui::app().help_jump("")) {
    ui::message_dlg(help_failed, ui::msg_type::error, ui::msg_buttons::ok, state.msg_x,
                    state.msg_y);
  }
}

// ---- The right-click menu and the list's mouse ----

void TMainForm::RClickPopupMenuPopup() {
  rclick_item(menu_command::schedule_message).set_enabled(true);
  rclick_item(menu_command::schedule_file).set_enabled(true);
  enable_edit_delete_commands(!events.empty());
}

void TMainForm::enable_edit_delete_commands(bool on) {
  rclick_item(menu_command::edit_event).set_enabled(on);
  rclick_item(menu_command::delete_event).set_enabled(on);
}

void TMainForm::RClickSchedMessClick() {
  if (rclick_item(menu_command::schedule_message).enabled()) ScheduleMessageClick();
}

void TMainForm::RClickSchedFileClick() {
  if (rclick_item(menu_command::schedule_file).enabled()) ScheduleFileClick();
}

void TMainForm::RClickEditEventClick() {
  const int index = EventsListBox->item_index();
  if (!rclick_item(menu_command::edit_event).enabled() || events.empty() || index < 0) return;
  const std::string& text = events.at(index).data.text;
  state.event_kind =
      text.size() > 1 && text[1] == ':' ? engine::event_kind::file : engine::event_kind::message;
  edit_event(index);
}

void TMainForm::RClickDeleteEventClick() {
  const int index = EventsListBox->item_index();
  if (!rclick_item(menu_command::delete_event).enabled() || events.empty() || index < 0) return;
  delete_event(index);
}

void TMainForm::EventsListBoxDblClick() { RClickEditEventClick(); }

// Posted, not sent: the list selects the item under the pointer as for a left click
// before the right button's release opens the menu.
void TMainForm::EventsListBoxMouseDown(ui::mouse_button button, int x, int y) {
  if (button != ui::mouse_button::right) return;
  PostMessageA(EventsListBox->handle(), WM_LBUTTONDOWN, MK_LBUTTON,
               static_cast<LPARAM>(make_point_param(x, y)));
}

// ---- The search ----

void TMainForm::reset_search() { search.reset(); }

void TMainForm::show_search(const search_outcome& o) {
  SearchButton->set_enabled(o.next_enabled);
  if (o.searched) EventsListBox->set_item_index(o.selected);
}

void TMainForm::SearchEditChange() {
  SearchButton->set_enabled(false);
  show_search(search.text_changed(events.store(), SearchEdit->text()));
}

void TMainForm::search_from(int start) {
  show_search(search.search_from(events.store(), SearchEdit->text(), start));
}

void TMainForm::SearchForNextClick() {
  if (auto o = search.next(events.store(), SearchEdit->text())) show_search(*o);
}

void TMainForm::SearchButtonClick() {
  SearchForNextClick();
  play_effect(effect_path(state, engine::effect_next));
}

void TMainForm::EditEnter() {
  saved_edit_color_ = SearchEdit->get_color();
  SearchEdit->set_color(ui::cl_btn_face);
}

void TMainForm::EditExit() { SearchEdit->set_color(saved_edit_color_); }

void TMainForm::MainPanelExit() { SearchEdit->set_text(""); }

// ---- The taskbar button's window menu ----

void TMainForm::install_app_message() {
  previous_message_hook_ = ui::app().on_message;
  message_hook_installed_ = true;
  ui::app().on_message = [this](MSG& m, bool& handled) {
    app_message(m, handled);
    if (!handled && previous_message_hook_) previous_message_hook_(m, handled);
  };
}

void TMainForm::app_message(MSG& m, bool& handled) {
  handled = false;
  if (m.message != WM_SYSCOMMAND) return;
  const auto id = static_cast<unsigned>(m.wParam);
  if (const auto c = window_menu_command(id)) run_command(*c);
  if (window_menu_claims(id)) handled = true;
}

void TMainForm::add_system_menu_items() {
  if (tray_icon_active || system_menu_items_added_) return;
  system_menu_items_added_ = true;
  HMENU menu = GetSystemMenu(ui::app().handle(), FALSE);
  const auto rows = window_menu_items(ini_data.event_file_conversions);
  system_menu_appended_ = static_cast<int>(rows.size());
  for (const window_menu_row& r : rows) {
    if (r.id == 0) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(menu, MF_STRING | MF_ENABLED, static_cast<UINT_PTR>(r.id), r.caption);
    }
  }
}

// Takes off as many items as were appended, also when event_file_conversions changed
// in between.
void TMainForm::remove_system_menu_items() {
  if (tray_icon_active) return;
  system_menu_items_added_ = false;
  HMENU menu = GetSystemMenu(ui::app().handle(), FALSE);
  for (int i = 0; i < system_menu_appended_; ++i)
    DeleteMenu(menu, window_menu_own_items, MF_BYPOSITION);
  system_menu_appended_ = 0;
}

// ---- The animated picture ----

// The old picture's frames go before the new one loads its own.
void TMainForm::create_animation() {
  anim_icon.reset();
  anim_icon = std::make_unique<t_anim_icon>(*AnimTimer, GetModuleHandleA(nullptr));
}

void TMainForm::free_animation() {
  anim_icon.reset();
  AnimTimer->set_enabled(false);
}

void TMainForm::AnimTimerTimer() {
  if (!anim_icon) return;
  AnimPaintBox->draw([this](ui::gdi_canvas& canvas) { anim_icon->next_frame(canvas); });
}

}  // namespace reminder
