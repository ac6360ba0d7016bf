#include "reminder/win32/main_form.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ini_data.h"
#include "engine/list_item.h"
#include "engine/parser_clock.h"
#include "platform/portable/errors.h"
#include "platform/portable/work_area.h"
#include "platform/win32/application.h"
#include "platform/win32/crypto.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/handles.h"
#include "platform/win32/layout.h"
#include "platform/win32/screen.h"
#include "platform/win32/system_libraries.h"
#include "reminder/core/event_file.h"
#include "reminder/core/settings.h"
#include "reminder/win32/anim_icon.h"
#include "reminder/win32/due_ev_form.h"
#include "reminder/win32/glyphs.h"
#include "reminder/win32/sched_ev_form.h"
#include "reminder/win32/tray_icon.h"

namespace reminder {

using engine::ini_data;

void play_effect(const std::string& path) {
  if (ini_data.sound_effects) ui::snd_play_sound(path.c_str(), 0);
}

std::string effect_path(const program_state& state, int effect) {
  return state.program_dir + ini_data.effect_files.at(static_cast<std::size_t>(effect));
}

// The list box shows the store: same items, same order; each item's text is its key.
class TMainForm::list_view : public event_store::listener {
 public:
  explicit list_view(TMainForm& f) : f_(f) {}

  void inserted(int index) override {
    f_.EventsListBox->insert(index, f_.events.key(index), &f_.events.at(index));
  }
  void removed(int index) override { f_.EventsListBox->remove(index); }
  void removed_all(const std::vector<int>& indexes) override {
    f_.EventsListBox->remove_all(indexes);
  }
  void moved(int from, int to) override { f_.EventsListBox->move(from, to, f_.events.key(to)); }
  void reset() override {
    ui::list_box& box = *f_.EventsListBox;
    box.begin_update();
    box.clear();
    for (int i = 0; i < f_.events.count(); ++i) box.add(f_.events.key(i), &f_.events.at(i));
    box.end_update();
    box.set_item_index(-1);
  }

 private:
  TMainForm& f_;
};

namespace {

constexpr int button_size = 64;
constexpr int main_panel_height = 70;
constexpr int date_time_width = 105;
constexpr int ok_left = 3;
constexpr int cancel_left = ok_left + button_size + 3;
constexpr int search_left = cancel_left + button_size + 8;
constexpr int date_time_left = search_left + button_size + 8;

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string with_backslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

// The width of a window of that style whose client-filling list shows every item up to the
// end of its time column beside a vertical scroll bar.
int width_showing_times(HWND window, HWND list) {
  const auto style = [](HWND w) { return static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)); };
  const auto ex_style = [](HWND w) { return static_cast<DWORD>(GetWindowLongA(w, GWL_EXSTYLE)); };
  RECT r{0, 0, engine::time_column_end() + GetSystemMetrics(SM_CXVSCROLL), 0};
  AdjustWindowRectEx(&r, style(list) & ~(WS_VSCROLL | WS_HSCROLL), FALSE, ex_style(list));
  r = {0, 0, r.right - r.left, 0};
  AdjustWindowRectEx(&r, style(window), FALSE, ex_style(window));
  return r.right - r.left;
}

}  // namespace

TMainForm::TMainForm(program_state& state, const std::string& folder)
    : form("TMainForm"), state(state), folder_(folder) {
  set_caption("Event List");
  ui::set_up_form(*this, {.border = ui::border_style::sizeable,
                          .icons = {.system_menu = true, .minimize = false, .maximize = true},
                          .position = ui::form_position::designed});
  set_key_preview(true);
  set_show_hint(true);
  build_components();
  view_ = std::make_unique<list_view>(*this);
  events.set_measure([this](int index) { return EventsListBoxMeasureItem(index); });
  events.set_view(view_.get());

  on_show = [this](ui::form&) { FormShow(); };
  on_resize = [this](ui::control&) { FormResize(); };
  on_close_query = [this](ui::form&, bool& can_close) { FormCloseQuery(can_close); };
  on_close = [this](ui::form&, ui::close_action&) { FormClose(); };
  on_destroy = [this](ui::form&) { FormDestroy(); };
  on_key_down = [this](ui::control&, int&, ui::shift_state) { MainMouseMove(); };

  FormCreate();
}

TMainForm::~TMainForm() {
  // The announcement goes first: its link to this window may still hold the tray menu,
  // which it gives back to the window's tray icon.
  DueEvForm.reset();
  destroy();
  events.set_view(nullptr);
  anim_icon.reset();
  if (message_hook_installed_) ui::app().on_message = previous_message_hook_;
}

void TMainForm::build_components() {
  // Fixed until the settings ask for the full text (set_full_text_display), so that the
  // start-up load fills a fixed list.
  EventsListBox = std::make_unique<ui::list_box>(this, ui::list_style::owner_draw_fixed);
  // Its texts are the store's keys, which the list reads from the store: 100,000 copies
  // would be 3 MB.
  EventsListBox->set_text_source([this](int index) { return events.key(index); });
  MainPanel = std::make_unique<ui::panel>(this);
  MainPanel->set_height(main_panel_height);
  MainPanel->set_align(ui::align::bottom);
  EventsListBox->set_align(ui::align::client);
  EventsListBox->set_hint("Right-click for menu, double-click to edit");
  EventsListBox->on_measure_item = [this](ui::list_box&, int index, int& height) {
    height = events.item_height(index);
  };
  EventsListBox->on_draw_item = [this](ui::list_box&, int index, ui::gdi_canvas& canvas,
                                       const rt::rect& r, ui::draw_state draw) {
    EventsListBoxDrawItem(index, canvas, r, draw);
  };

  OKBitBtn = std::make_unique<ui::bit_btn>(MainPanel.get(), "&OK", glyphs::ok);
  OKBitBtn->on_click = [this](ui::control&) { OKBitBtnClick(); };
  set_default_button(OKBitBtn.get());
  OKBitBtn->set_default(true);
  CancelBitBtn = std::make_unique<ui::bit_btn>(MainPanel.get(), "&Cancel", glyphs::cancel);
  CancelBitBtn->on_click = [this](ui::control&) { CancelBitBtnClick(); };
  set_cancel_button(CancelBitBtn.get());
  CancelBitBtn->set_cancel(true);
  CancelBitBtn->set_enabled(false);

  SearchLabel = std::make_unique<ui::label>(MainPanel.get(), "&Search");
  ui::font bold = SearchLabel->get_font();
  bold.bold = true;
  SearchLabel->set_font(bold);
  SearchEdit = std::make_unique<ui::edit>(MainPanel.get());
  SearchButton = std::make_unique<ui::bit_btn>(MainPanel.get(), "&Next");

  // The picture's and the clock's panels are frames that the bottom panel draws.
  AnimPanel = std::make_unique<ui::panel_frame>(*MainPanel, ui::bevel_cut::raised, 2);
  AnimPaintBox = std::make_unique<ui::paint_box>(MainPanel.get());
  AnimPanel->hold(*AnimPaintBox, 2);

  DateTimePanel = std::make_unique<ui::panel_frame>(*MainPanel, ui::bevel_cut::lowered, 2);
  DateTimeLabel = std::make_unique<ui::label>(MainPanel.get());
  ui::font clock_font = DateTimeLabel->get_font();
  clock_font.bold = true;
  clock_font.text_color = ui::cl_active_caption;
  DateTimeLabel->set_font(clock_font);
  DateTimeLabel->set_alignment(ui::alignment::center);
  DateTimeLabel->set_word_wrap(true);
  DateTimePanel->hold(*DateTimeLabel, 4);

  // Side by side from the panel's left; the animation's panel takes its left from the
  // panel's width at each resize.
  ui::lay_out({
      {OKBitBtn.get(), ok_left, 3, button_size, button_size},
      {CancelBitBtn.get(), cancel_left, 3, button_size, button_size},
      {SearchLabel.get(), search_left, 2, button_size, 16},
      {SearchEdit.get(), search_left, 18, button_size, 21},
      {SearchButton.get(), search_left, 41, button_size, 26},
  });
  AnimPanel->set_bounds(0, 3, button_size, button_size);
  DateTimePanel->set_bounds(date_time_left, 3, date_time_width, button_size);

  for (ui::control* c : std::initializer_list<ui::control*>{
           EventsListBox.get(), MainPanel.get(), SearchLabel.get(), SearchEdit.get(),
           OKBitBtn.get(), CancelBitBtn.get(), SearchButton.get(), AnimPaintBox.get(),
           DateTimeLabel.get()}) {
    c->on_mouse_move = [this](ui::control&, ui::shift_state, int, int) { MainMouseMove(); };
  }

  CurrDateTime = std::make_unique<ui::timer>(100);
  CurrDateTime->on_timer = [this](ui::timer&) { CurrDateTimeTimer(); };
  SetHtsTimer = std::make_unique<ui::timer>(100);
  SetHtsTimer->on_timer = [this](ui::timer&) { SetHtsTimerTimer(); };
  AnimTimer = std::make_unique<ui::timer>(125);
  // A timer's message comes when no other is waiting: the shown list is drawn and whoever
  // asks for it is answered before the backup is formatted, a step at a time between the
  // messages that come meanwhile.
  start_up_timer_ = std::make_unique<ui::timer>(10);
  start_up_timer_->on_timer = [this](ui::timer& t) {
    if (!format_backup_until_input()) return;
    t.set_enabled(false);
    finish_start_up();
  };
  build_commands();
}

std::string TMainForm::event_file_path() const { return state.program_dir + event_file_name; }

// ---- Start-up and shut-down ----

void TMainForm::FormCreate() {
  state.program_dir = with_backslash(folder_.empty() ? folder_of(ui::app().exe_name()) : folder_);
  engine::measure_only = false;
  state.heights_valid = false;

  list_width_stored_ =
      load_ini(state.program_dir, this, &ui::system_key_source()).list_width_stored;

  update_tray_hint();
  update_converter_menu();
  trim_system_menus();
  state.msg_x = 35;
  state.msg_y = 25;

  const load_result loaded = load_start_up_events(events.store(), state.program_dir);
  keep_event_file_ = loaded.keep_file();
  // Written once the list shows, of the events as loaded: nothing but drawing changes them
  // before.
  pending_backup_ = backup_of_load(loaded, events.store());
  for (const start_up_notice& n : start_up_notices(loaded, event_file_path())) {
    ui::message_dlg(n.text, n.error ? ui::msg_type::error : ui::msg_type::warning,
                    ui::msg_buttons::ok, state.msg_x, state.msg_y);
  }

  reset_search();
  SearchButton->set_enabled(false);
  SearchLabel->set_enabled(!events.empty());
  SearchEdit->set_enabled(SearchLabel->enabled());

  state.list_window_open = false;
  system_menu_items_added_ = false;
  apply_list_font();
}

void TMainForm::set_hint_style(engine::color color, int pause_ms) {
  ui::app().set_hint_color(color);
  ui::app().set_hint_pause(pause_ms);
}

void TMainForm::set_full_text_display(bool) { apply_list_heights(); }

bool TMainForm::wave_device_ok() {
  if (!wave_device_probed_) {
    wave_device_probed_ = true;
    probe_wave_device();
  }
  return state.wave_device_ok;
}

void TMainForm::probe_wave_device() {
  state.wave_device_ok = true;
  MCI_OPEN_PARMSA open{};
  open.lpstrDeviceType = "waveaudio";
  if (ui::mci_send_command(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_WAIT,
                           reinterpret_cast<DWORD_PTR>(&open)) != 0) {
    state.wave_device_ok = false;
    return;
  }
  MCI_GENERIC_PARMS close{};
  ui::mci_send_command(open.wDeviceID, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
}

void TMainForm::trim_system_menus() {
  HMENU own = GetSystemMenu(handle(), FALSE);
  RemoveMenu(own, SC_CLOSE, MF_BYCOMMAND);
  RemoveMenu(own, SC_MINIMIZE, MF_BYCOMMAND);
  RemoveMenu(GetSystemMenu(ui::app().handle(), FALSE), 1, MF_BYPOSITION);
  install_app_message();
}

void TMainForm::FormShow() {
  if (shown_) return;
  shown_ = true;
  int left = ini_data.list_left, width = ini_data.list_width;
  const std::vector<rt::rect> areas = ui::monitor_work_areas();
  if (!list_width_stored_) {
    // No width of the user's yet: one that shows the times, as far as the primary
    // monitor's work area allows.
    const rt::rect& work = areas.front();
    width = std::min(std::max(width, width_showing_times(handle(), EventsListBox->handle())),
                     work.width());
    left = std::max(work.left, std::min(left, work.right - width));
  }
  // A rectangle stored for a monitor that is gone would open the list out of reach (and
  // write it back there): it comes onto the nearest monitor instead.
  const rt::point at =
      rt::place_in_work_areas(left, ini_data.list_top, width, ini_data.list_height, areas);
  // At least the smallest size at once, while the window is still hidden: each change of a
  // shown window's size redraws the list's scroll bar (some 5 ms under Wine), and each
  // move of a top-level window is a round trip to the display.
  const rt::point least = least_size();
  set_bounds(at.x, at.y, std::max(width, least.x), std::max(ini_data.list_height, least.y));
  FormResize();
  if (!events.empty()) {
    const double today = std::floor(engine::system_local_now());
    int first = events.count() - 1;
    for (int i = 0; i < events.count(); ++i) {
      if (events.at(i).data.date > today - engine::tolerance) {
        first = i;
        break;
      }
    }
    EventsListBox->set_top_index(first);
    EventsListBox->set_item_index(first);
  }
  CurrDateTime->tag = 1;
  // The lock prompt comes before the list is seen.
  if (!ini_data.password.empty()) {
    finish_start_up();
  } else {
    start_up_timer_->set_enabled(true);
  }
}

void TMainForm::finish_start_up() {
  // A close that came first has written the backup and stopped the clock for good.
  if (exit_files_written_) return;
  write_start_up_backup(true);
  if (!ini_data.password.empty()) ask_password();
  CurrDateTime->set_enabled(true);
}

bool TMainForm::format_backup_until_input() {
  if (!pending_backup_) return true;
  // About a millisecond of formatting a step.
  constexpr int step = 500;
  constexpr UINT waiting = QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT;
  for (;;) {
    if (format_start_up_backup(events.store(), *pending_backup_, step)) return true;
    if (HIWORD(GetQueueStatus(waiting)) != 0) return false;
  }
}

void TMainForm::write_start_up_backup(bool tell) {
  if (!pending_backup_) return;
  start_up_backup backup = std::move(*pending_backup_);
  pending_backup_.reset();
  const load_result r =
      reminder::write_start_up_backup(events.store(), state.program_dir, ini_data, backup);
  if (!tell || r.backup_failed.empty()) return;
  for (const start_up_notice& n : start_up_notices(r, event_file_path())) {
    ui::message_dlg(n.text, n.error ? ui::msg_type::error : ui::msg_type::warning,
                    ui::msg_buttons::ok, state.msg_x, state.msg_y);
  }
}

rt::point TMainForm::least_size() const {
  return {OKBitBtn->width() + CancelBitBtn->width() + SearchButton->width() + AnimPanel->width() +
              DateTimePanel->width() + 40,
          2 * MainPanel->height() + 200};
}

void TMainForm::FormResize() {
  const rt::point least = least_size();
  if (width() < least.x) set_width(least.x);
  if (height() < least.y) set_height(least.y);
  DateTimePanel->set_left(SearchButton->left() + SearchButton->width() + 8);
  AnimPanel->set_left(MainPanel->client_width() - AnimPanel->width() - 3);
  if (width() != last_form_width_ && last_form_width_ != -1 && ini_data.full_text_display) {
    SetHtsTimer->set_enabled(true);
  }
  last_form_width_ = width();
}

void TMainForm::CloseClick() {
  state.quiet_close = false;
  close();
}

void TMainForm::FormCloseQuery(bool& can_close) {
  if (state.quiet_close) return;
  can_close = ui::message_dlg(close_question, ui::msg_type::warning, ui::msg_buttons::yes_no,
                              state.msg_x, state.msg_y) == ui::mr_yes;
}

void TMainForm::FormClose() {
  store_window_rect();
  // The files are written here, while the message loop still runs: once it ends a quit
  // message is queued and any message box would close by itself before it is read.
  write_files_at_exit(true);
}

void TMainForm::FormDestroy() {
  write_files_at_exit(false);
  events.clear();
}

void TMainForm::end_session() {
  store_window_rect();
  write_files_at_exit(false);
  ui::app().terminate();
}

bool TMainForm::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_ENDSESSION) {
    // Windows may end the process as soon as this returns; nobody can answer a message.
    if (wp) end_session();
    result = 0;
    return true;
  }
  if (state.copy_message != 0 && msg == state.copy_message) {
    result = static_cast<LRESULT>(answer_second_start());
    return true;
  }
  return form::handle_message(msg, wp, lp, result);
}

void TMainForm::write_files_at_exit(bool ask) {
  SetHtsTimer->set_enabled(false);
  CurrDateTime->set_enabled(false);
  if (exit_files_written_) return;
  exit_files_written_ = true;
  // Closed before the start-up finished: the backup still comes first.
  write_start_up_backup(ask);
  auto retry = [&](const std::string& failure, const std::string& lost) {
    return ask && ui::message_dlg(
                      failure + "\r\n\r\nRetry, or Cancel to end Plimora Pro without " + lost + ".",
                      ui::msg_type::error, ui::msg_buttons::retry_cancel, state.msg_x,
                      state.msg_y) == ui::mr_retry;
  };
  while (!keep_event_file_ && !save_event_file(events.store(), event_file_path())) {
    if (!retry("The event file " + event_file_path() + " could not be written.",
               "the changes to the events made since it was last written")) {
      break;
    }
  }
  for (;;) {
    try {
      save_ini(state.program_dir);
      break;
    } catch (const rt::io_error& e) {
      if (!retry(e.what(), "saving the settings of this run")) break;
    }
  }
}

bool TMainForm::write_event_file() {
  if (keep_event_file_) return false;
  if (save_event_file(events.store(), event_file_path())) return true;
  ui::message_dlg(
      "The event file " + event_file_path() +
          " could not be written. Changes to the events since it was last written are not saved.",
      ui::msg_type::error, ui::msg_buttons::ok, state.msg_x, state.msg_y);
  return false;
}

// ---- The list window ----

void TMainForm::EventListClick() {
  state.list_window_open = true;
  if (!events.empty()) remove_system_menu_items();
  show_event_list();
  state.last_activity_tick = GetTickCount();
}

void TMainForm::show_event_list() {
  state.list_changed = false;
  CancelBitBtn->set_enabled(false);
  snapshot_event_list();
  set_show_hint(ini_data.display_hints);
  ui::app().restore();
  if (EventsListBox->can_focus()) EventsListBox->set_focus();
  create_animation();
  if (!state.heights_valid) SetHtsTimer->set_enabled(true);
}

void TMainForm::close_event_list() {
  store_window_rect();
  state.list_window_open = false;
  add_system_menu_items();
  if (AnimTimer->enabled()) free_animation();
  ui::app().minimize();
}

void TMainForm::store_window_rect() {
  ini_data.list_left = left();
  ini_data.list_top = top();
  ini_data.list_width = width();
  ini_data.list_height = height();
}

void TMainForm::OKBitBtnClick() {
  play_effect(effect_path(state, engine::effect_ok));
  close_event_list();
}

void TMainForm::CancelBitBtnClick() {
  play_effect(effect_path(state, engine::effect_cancel));
  if (state.list_changed) restore_saved_list();
  close_event_list();
}

void TMainForm::restore_saved_list() {
  write_start_up_backup(true);
  events.restore_saved_list();
  // Events brought back after the last one was deleted can be searched, edited and deleted.
  enable_event_commands(!events.empty());
}

void TMainForm::rebuild_event_list() { events.rebuild_event_list(); }

// ---- Item heights and drawing ----

int TMainForm::EventsListBoxMeasureItem(int) {
  return ini_data.full_text_display ? engine::next_item_height : engine::fixed_item_height(1);
}

void TMainForm::SetHtsTimerTimer() {
  SetHtsTimer->set_enabled(false);
  // The rebuild below empties the store and fills it again.
  write_start_up_backup(true);
  state.heights_valid = true;
  ui::busy_cursor busy;
  engine::measure_only = true;
  const int selected = EventsListBox->item_index();
  const int top = EventsListBox->top_index();
  // Every item measured as the list draws it: at its width, selected in turn.
  {
    ui::gdi_canvas canvas(ui::measuring_dc());
    canvas.set_font(EventsListBox->get_font());
    const int width = EventsListBox->client_width();
    for (int i = 0; i < events.count(); ++i) {
      const rt::rect r{0, 0, width, events.item_height(i)};
      events.at(i).draw_list_itm(canvas, true, r, 1, 1);
    }
  }
  if (!events.empty()) last_drawn_index_ = events.count() - 1;
  rebuild_event_list();
  engine::measure_only = false;
  // The rebuild empties the list box, which scrolls it back to the first item; the
  // selection put back alone would then come into view as the last visible row.
  EventsListBox->set_top_index(top);
  EventsListBox->set_item_index(selected);
}

void TMainForm::EventsListBoxDrawItem(int index, ui::gdi_canvas& canvas, const rt::rect& r,
                                      ui::draw_state draw) {
  if (!tray_icon_active && !state.list_window_open) EventListClick();
  if (index < 0 || index >= events.count()) return;
  engine::t_event& ev = events.at(index);
  if (draw.empty()) {
    ev.draw_list_itm(canvas, false, r, 1, 1);
  } else if (draw.selected) {
    if (!(index == last_drawn_index_ && r.top != 0 && index != events.count() - 1)) {
      ev.draw_list_itm(canvas, true, r, 1, 1);
    }
  }
  last_drawn_index_ = index;
}

void TMainForm::apply_list_font() {
  ui::font f;
  f.text_color = ini_data.event_text_color;
  f.name = ini_data.font_name;
  f.height = ui::points_to_pixels(ini_data.font_height);
  f.bold = ini_data.font_bold;
  f.italic = ini_data.font_italic;
  EventsListBox->set_font(f);
  {
    ui::gdi_canvas canvas(ui::measuring_dc());
    canvas.set_font(f);
    engine::list_column_widths = engine::fitted_column_widths(canvas, ini_data.av_char_width);
  }
  engine::wrap_margin = 3 * ini_data.av_char_width + 2 * ini_data.bevel_width + 35;
}

void TMainForm::apply_list_heights() {
  // Set first: a list made fixed takes this height when its window is made again.
  EventsListBox->set_item_height(engine::fixed_item_height(1));
  EventsListBox->set_style(ini_data.full_text_display ? ui::list_style::owner_draw_variable
                                                      : ui::list_style::owner_draw_fixed);
}

void TMainForm::MainMouseMove() { state.last_activity_tick = GetTickCount(); }

// ---- Adding, replacing and removing events ----

void TMainForm::after_added_or_edited() {
  if (ini_data.full_text_display) state.heights_valid = false;
  if (state.list_window_open) {
    CancelBitBtn->set_enabled(true);
    if (ini_data.full_text_display) SetHtsTimer->set_enabled(true);
  }
  write_event_file();
}

void TMainForm::schedule_new_event() {
  write_start_up_backup(true);
  state.list_changed = true;
  int passes = 0;
  int result;
  do {
    result = open_editor(-1);
    if (result == ui::mr_ok || result == mr_and_again) {
      events.add_new_event(state.ev_data);
      enable_event_commands(true);
    }
    ++passes;
  } while (result == mr_and_again);
  if (result == ui::mr_ok || passes > 1) after_added_or_edited();
}

void TMainForm::edit_event(int index) {
  if (index < 0 || index >= events.count()) return;
  write_start_up_backup(true);
  state.list_changed = true;
  if (open_editor(index) != ui::mr_ok) return;
  events.replace_event(index, state.ev_data);
  EventsListBox->set_item_index(index);
  after_added_or_edited();
}

void TMainForm::delete_event(int index) {
  if (index < 0 || index >= events.count()) return;
  write_start_up_backup(true);
  state.list_changed = true;
  events.delete_event(index);
  if (events.empty()) enable_event_commands(false);
  if (state.list_window_open) CancelBitBtn->set_enabled(true);
  write_event_file();
}

void TMainForm::enable_event_commands(bool on) {
  SearchLabel->set_enabled(on);
  SearchEdit->set_enabled(on);
  enable_edit_delete_commands(on);
}

}  // namespace reminder
