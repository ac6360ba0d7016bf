#include "reminder/win32/clock.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "platform/portable/datetime.h"
#include "platform/win32/application.h"
#include "platform/win32/dialogs.h"
#include "reminder/core/clock.h"
#include "reminder/core/due_scan.h"
#include "reminder/win32/due_ev_form.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/tray_menu.h"

namespace reminder {

namespace {

int test_offset_minutes = 0;
UINT test_message = 0;

}  // namespace

double clock_now() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  const double now = rt::encode_date(st.wYear, st.wMonth, st.wDay) +
                     rt::encode_time(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
  return now + test_offset_minutes / 1440.0;
}

void install_test_clock(std::function<void()> tick) {
  const char* offset = std::getenv(test_clock_variable);
  if (!offset) return;
  test_offset_minutes = std::atoi(offset);
  test_message = RegisterWindowMessageA(test_clock_message_name);
  auto previous = ui::app().on_message;
  ui::app().on_message = [previous, tick = std::move(tick)](MSG& m, bool& handled) {
    if (test_message != 0 && m.message == test_message) {
      if (m.wParam == 1) test_offset_minutes = static_cast<int>(m.lParam);
      handled = true;
      tick();
      return;
    }
    if (previous) previous(m, handled);
  };
}

}  // namespace reminder
// The main window's clock ------------------------------------------------------------------

namespace reminder {

namespace {

// The announcement's ties to the main window: its store and list, its sound effects and
// its event commands.
class main_form_link : public due_ev_host, public overlap_view {
 public:
  explicit main_form_link(TMainForm& main) : main_(main) {}

  event_store& store() override { return main_.events.store(); }
  HWND main_window() override { return main_.handle(); }
  void play_effect(int effect) override { reminder::play_effect(effect_path(main_.state, effect)); }
  void edit_event(int index, engine::event_kind kind) override {
    main_.state.event_kind = kind;
    main_.edit_event(index);
  }
  void delete_event(int index) override { main_.delete_event(index); }
  overlap_view* overlap() override { return this; }
  // The tray icon's menu is taken away while an announcement is shown; an editor opened
  // from it finds none attached and so gives none back when it closes.
  void detach_tray_menu() override { tray_menu_.emplace(main_); }
  void restore_tray_menu() override { tray_menu_.reset(); }
  void announcement_closed() override {
    if (engine::ini_data.full_text_display) main_.state.heights_valid = false;
  }

  void scroll_to(int top) override { main_.EventsListBox->set_top_index(top); }
  void warn(const char* text) override {
    ui::message_dlg(text, ui::msg_type::warning, ui::msg_buttons::ok, main_.state.msg_x,
                    main_.state.msg_y);
  }

 private:
  TMainForm& main_;
  std::optional<tray_menu_detached> tray_menu_;
};

}  // namespace

// One tick's reach: the system clock, the label, the timer and the list window.
class TMainForm::clock_link : public clock_host {
 public:
  explicit clock_link(TMainForm& f) : f_(f) {}

  double now() override { return clock_now(); }
  std::uint32_t tick_count() override { return static_cast<std::uint32_t>(GetTickCount()); }
  void set_curr_date_time(double minute) override { engine::curr_date_time = minute; }
  void show_time(const std::string& label) override { f_.DateTimeLabel->set_text(label); }
  void update_tray_hint() override { f_.update_tray_hint(); }
  void check_due_events() override { f_.check_due_events(); }
  void hide_event_list() override { f_.hide_event_list(); }
  void close_program() override {
    f_.state.quiet_close = true;
    f_.close();
  }
  void set_interval(int ms) override { f_.CurrDateTime->set_interval(ms); }
  bool list_window_open() override { return f_.state.list_window_open; }
  bool modal_dialog_open() override { return ui::window_disabler::any(); }
  std::uint32_t last_activity_tick() override { return f_.state.last_activity_tick; }

 private:
  TMainForm& f_;
};

void TMainForm::CurrDateTimeTimer() {
  clock_link link(*this);
  clock_tick(CurrDateTime->tag, link);
  if (list_asked_ && CurrDateTime->tag == tag_minute_tick) {
    list_asked_ = false;
    run_command(menu_command::event_list);
    ui::app().bring_to_front();
  }
}

void create_due_ev_form(TMainForm& main) {
  if (!main.DueEvForm)
    main.DueEvForm =
        std::make_unique<TDueEvForm>(main.state, std::make_unique<main_form_link>(main));
}

void TMainForm::start_announcements() {
  announcements_started_ = true;
  install_test_clock([this] { CurrDateTimeTimer(); });
}

void TMainForm::check_due_events() {
  if (!announcements_started_) return;
  write_start_up_backup(true);
  reminder::check_due_events(events.store(), engine::curr_date_time, engine::ini_data.expiry_days,
                             state, [this](int index) {
                               create_due_ev_form(*this);
                               DueEvForm->tag = index;
                               DueEvForm->start();
                             });
}

void TMainForm::hide_event_list() {
  if (!ui::app().minimize()) return;
  add_system_menu_items();
  state.list_window_open = false;
}

}  // namespace reminder
