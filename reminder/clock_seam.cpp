#include "platform/win32/application.h"
#include "reminder/main_form.h"

namespace reminder {

void TMainForm::CurrDateTimeTimer() {
  CurrDateTime->set_enabled(false);
  if (CurrDateTime->tag == 2) {
    close();
    return;
  }
  CurrDateTime->tag = 0;
}

void TMainForm::check_due_events() {}

void TMainForm::hide_event_list() {
  add_system_menu_items();
  ui::app().minimize();
  list_window_open = false;
}

}  // namespace reminder
