#include "reminder/win32/clock.h"

#include <cstdlib>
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

bool modal_dialog_open(HWND list_window) {
  return list_window && IsWindow(list_window) && !IsWindowEnabled(list_window);
}

}  // namespace reminder
// The main window's clock ------------------------------------------------------------------

namespace reminder {

bool editor_open = false;
TDueEvForm* DueEvForm = nullptr;

namespace {

// The tray menu as the announcement found it; one announcement is shown at a time.
ui::popup_menu* menu_before_announcement = nullptr;

}  // namespace

overlap_view list_overlap_view(TMainForm& main) {
  overlap_view v;
  v.scroll_to = [&main](int top) { main.EventsListBox->set_top_index(top); };
  v.warn = [](const char* text) {
    ui::message_dlg(text, ui::msg_type::warning, ui::msg_buttons::ok, msg_x, msg_y);
  };
  return v;
}

std::unique_ptr<TDueEvForm> create_due_ev_form(TMainForm& main) {
  due_ev_host host;
  host.store = [&main]() -> event_store& { return main.events.store(); };
  host.main_window = [&main] { return main.handle(); };
  host.play_effect = [](int effect) { play_effect(effect_path(effect)); };
  host.edit_event = [&main](int index, int kind) {
    event_kind = kind;
    main.edit_event(index);
  };
  host.delete_event = [&main](int index) { main.delete_event(index); };
  host.overlap = list_overlap_view(main);
  host.detach_tray_menu = [] { menu_before_announcement = detach_tray_menu(); };
  host.restore_tray_menu = [] { restore_tray_menu(menu_before_announcement); };
  host.announcement_closed = [] {
    if (engine::ini_data.full_text_display) heights_valid = false;
  };
  host.msg_x = msg_x;
  host.msg_y = msg_y;
  auto form = std::make_unique<TDueEvForm>(std::move(host));
  DueEvForm = form.get();
  install_test_clock([&main] { main.CurrDateTimeTimer(); });
  return form;
}

void TMainForm::CurrDateTimeTimer() {
  clock_hooks h;
  h.now = clock_now;
  h.tick_count = [] { return static_cast<std::uint32_t>(GetTickCount()); };
  h.set_curr_date_time = [](double minute) { engine::curr_date_time = minute; };
  h.show_time = [this](const std::string& s) { DateTimeLabel->set_text(s); };
  h.update_tray_hint = [this] { update_tray_hint(); };
  h.check_due_events = [this] { check_due_events(); };
  h.hide_event_list = [this] { hide_event_list(); };
  h.close_program = [this] {
    quiet_close = true;
    close();
  };
  h.set_interval = [this](int ms) { CurrDateTime->set_interval(ms); };
  h.list_window_open = [] { return list_window_open; };
  h.modal_dialog_open = [this] { return modal_dialog_open(handle()); };
  h.last_activity_tick = [] { return last_activity_tick; };
  clock_tick(CurrDateTime->tag, h);
}

void TMainForm::check_due_events() {
  if (!DueEvForm) return;
  reminder::check_due_events(events.store(), engine::curr_date_time, engine::ini_data.expiry_days,
                             {.list_window_open = list_window_open, .editor_open = editor_open},
                             [](int index) {
                               DueEvForm->tag = index;
                               DueEvForm->start();
                             });
}

void TMainForm::hide_event_list() {
  add_system_menu_items();
  ui::app().minimize();
  list_window_open = false;
}

}  // namespace reminder