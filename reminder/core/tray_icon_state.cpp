#include "reminder/core/tray_icon_state.h"

namespace reminder {

tray_icon_state::tray_icon_state(tray_shell& shell, tray_app_window& app, bool have_shell,
                                 std::string_view tip, bool minimized)
    : shell_(shell), app_(app), have_shell_(have_shell), minimized_(minimized) {
  set_tip(tip);
}

void tray_icon_state::set_tip(std::string_view text) {
  record_.tip = std::string(text.substr(0, tray_tip_length));
  if (text.empty()) {
    record_.flags &= ~nif_tip;
  } else {
    record_.flags |= nif_tip;
  }
}

bool tray_icon_state::add_icon() {
  if (!active_ || !have_shell_ || !icon_absent_) return true;
  if (!shell_.add(record_)) {
    refused_ = true;
    return false;
  }
  icon_absent_ = false;
  return true;
}

void tray_icon_state::delete_icon() {
  if (have_shell_ && !icon_absent_) shell_.remove(record_);
  icon_absent_ = true;
}

void tray_icon_state::modify_icon() {
  // Only an icon that the shell holds can change; the next add carries the record as it
  // then is. The shell is another process: a call that can only fail would still wait for
  // its answer (at every start, whose hint comes before the program first hides).
  if (active_ && have_shell_ && !icon_absent_) shell_.modify(record_);
}

void tray_icon_state::set_active(bool value) {
  active_ = value;
  if (icon_wanted()) {
    add_icon();
  } else {
    delete_icon();
  }
}

void tray_icon_state::set_separate_icon(bool value) {
  separate_icon_ = value;
  if (value && active_) {
    add_icon();
  } else if (!value && active_ && !minimized_) {
    delete_icon();
  }
}

void tray_icon_state::set_hint(std::string_view value) {
  if (value == hint_) return;
  hint_ = std::string(value);
  set_tip(value);
  modify_icon();
}

void tray_icon_state::app_minimized() {
  minimized_ = true;
  if (!active_) return;
  if (have_shell_ && add_icon() && !hidden_) {
    app_.hide();
    hidden_ = true;
  }
}

void tray_icon_state::app_restored() {
  if (active_) {
    app_.show_restored();
    hidden_ = false;
    if (!separate_icon_) delete_icon();
  }
  minimized_ = false;
}

void tray_icon_state::shell_restarted() {
  icon_absent_ = true;
  if (!icon_wanted()) return;
  // A program kept on its taskbar button because the icon was refused goes into the
  // tray now that the icon is there.
  if (add_icon() && minimized_ && !hidden_) {
    app_.hide();
    hidden_ = true;
  }
}

bool tray_icon_state::take_refusal_report() {
  if (!refused_ || refusal_reported_) return false;
  refusal_reported_ = true;
  return true;
}

}  // namespace reminder
