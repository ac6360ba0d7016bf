#include "reminder/win32/print_form.h"

#include <utility>

#include "engine/ini_data.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/graphics.h"
#include "platform/win32/printer.h"
#include "reminder/win32/dialog_look.h"
#include "reminder/win32/main_form.h"

namespace reminder {

namespace {

// The default printer as the print job sees it.
class default_printer : public print_device {
 public:
  int page_width() override { return p_.page_width(); }
  int page_height() override { return p_.page_height(); }
  int pixels_per_inch_x() override { return p_.pixels_per_inch_x(); }
  int pixels_per_inch_y() override { return p_.pixels_per_inch_y(); }
  void begin_doc(const std::string& title) override { p_.begin_doc(title); }
  void new_page() override { p_.new_page(); }
  void end_doc() override { p_.end_doc(); }
  void abort() override { p_.abort(); }
  int page_number() const override { return p_.page_number(); }
  rt::canvas& canvas() override { return p_.canvas(); }
  void round_rect(const rt::rect& r, int w, int h) override { p_.canvas().round_rect(r, w, h); }
  int points_to_pixels(int points) override { return MulDiv(points, p_.pixels_per_inch_y(), 72); }

 private:
  ui::printer p_;
};

}  // namespace

TPrintForm::TPrintForm(TMainForm& owner) : form("TPrintForm"), owner_(owner) {
  set_caption("Print Events");
  ui::set_up_form(*this, dialog_look);
  set_show_hint(true);

  // The group box starts at the left edge: the client is as wide as it.
  ui::lay_out({
      {&MainGroupBox, 0, 0, 340, 112},
      {&StartDayLabel, 14, 22, 80, 16},
      {&StartDayEdit, 100, 18, 226, 21},
      {&EndDayLabel, 14, 50, 80, 16},
      {&EndDayEdit, 100, 46, 226, 21},
      {&ConfirmLabel, 14, 80, 316, 18},
      {&OKBitBtn, 72, 120, 64, 64},
      {&CancelBitBtn, 204, 120, 64, 64},
  });
  ConfirmLabel.set_auto_size(false);
  StartDayEdit.set_hint("Earliest event to appear on printout");
  EndDayEdit.set_hint("Latest event to appear on printout");
  ui::set_up_ok_cancel(*this, OKBitBtn, CancelBitBtn);

  StartDayEdit.on_change = [this](ui::control&) { StartDayEditChange(); };
  EndDayEdit.on_change = [this](ui::control&) { EndDayEditChange(); };
  for (ui::edit* e : {&StartDayEdit, &EndDayEdit}) {
    e->on_enter = [this, e](ui::control&) { EditEnter(*e); };
    e->on_exit = [this, e](ui::control&) { EditExit(*e); };
  }
  OKBitBtn.on_click = [this](ui::control&) { OKBitBtnClick(); };
  CancelBitBtn.on_click = [this](ui::control&) { CancelBitBtnClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_close_query = [this](ui::form&, bool& can_close) { FormCloseQuery(can_close); };
  on_close = [this](ui::form&, ui::close_action&) { FormClose(); };
  FormCreate();
}

void TPrintForm::FormCreate() {
  set_client_size(MainGroupBox.width(), OKBitBtn.top() + OKBitBtn.height() + 4);
}

void TPrintForm::FormShow() {
  set_active_control(&StartDayEdit);
  StartDayEdit.set_enabled(true);
  EndDayEdit.set_enabled(true);
  // Setting the texts runs the change handlers, which read the days.
  StartDayEdit.set_text(print_start_default);
  EndDayEdit.set_text(print_end_default);
  set_show_hint(engine::ini_data.display_hints);
  if (!owner_.state.list_window_open && !tray_menu_) tray_menu_.emplace(owner_);
}

void TPrintForm::FormClose() { tray_menu_.reset(); }

void TPrintForm::show_confirmation() { ConfirmLabel.set_text(range.confirm_text()); }

void TPrintForm::StartDayEditChange() {
  range.from = read_print_day(StartDayEdit.text(), false);
  show_confirmation();
}

void TPrintForm::EndDayEditChange() {
  range.to = read_print_day(EndDayEdit.text(), true);
  show_confirmation();
}

void TPrintForm::validate_print_range() { print_range_code = range.validate(); }

void TPrintForm::OKBitBtnClick() {
  play_effect(effect_path(owner_.state, engine::effect_ok));
  validate_print_range();
  if (print_range_code != 0) return;
  StartDayEdit.set_enabled(false);
  EndDayEdit.set_enabled(false);
  ConfirmLabel.set_text(print_now_printing);
  UpdateWindow(ConfirmLabel.handle());
  print_events();
}

void TPrintForm::CancelBitBtnClick() {
  play_effect(effect_path(owner_.state, engine::effect_cancel));
  print_range_code = 0;
}

void TPrintForm::FormCloseQuery(bool& can_close) {
  can_close = print_range_code == 0;
  if (can_close) return;
  ui::message_dlg(print_range_message(print_range_code), ui::msg_type::error, ui::msg_buttons::ok,
                  owner_.state.msg_x, owner_.state.msg_y);
  (print_range_code == 1 ? StartDayEdit : EndDayEdit).set_focus();
}

void TPrintForm::print_events() {
  OKBitBtn.set_enabled(false);
  CancelBitBtn.set_enabled(false);
  {
    default_printer printer;
    t_print_job job(printer, owner_.events.store(), range.from.bound, range.to.bound,
                    ui::screen_pixels_per_inch(), ui::screen_pixels_per_inch());
    last_job = job.print_events();
  }
  OKBitBtn.set_enabled(true);
  CancelBitBtn.set_enabled(true);
  if (!last_job.printed) {
    ui::message_dlg(last_job.error, ui::msg_type::error, ui::msg_buttons::ok, owner_.state.msg_x,
                    owner_.state.msg_y);
  }
}

void TPrintForm::EditEnter(ui::edit& e) {
  saved_color = e.get_color();
  e.set_color(ui::cl_btn_face);
}

void TPrintForm::EditExit(ui::edit& e) { e.set_color(saved_color); }

}  // namespace reminder
