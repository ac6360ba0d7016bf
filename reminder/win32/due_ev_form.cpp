#include "reminder/win32/due_ev_form.h"

#include <algorithm>

#include "engine/ini_data.h"
#include "platform/win32/application.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/layout.h"
#include "platform/win32/system_libraries.h"
#include "reminder/core/due_scan.h"
#include "reminder/win32/program_run.h"
#include "reminder/win32/put_off_form.h"

namespace reminder {

namespace {

// Hit-test codes of the eight sizing borders.
constexpr LRESULT first_sizing_border = HTLEFT;        // 10
constexpr LRESULT last_sizing_border = HTBOTTOMRIGHT;  // 17

}  // namespace

// The announcement's reach outside itself: this dialog, the shell and the main window.
class TDueEvForm::announcement_link : public announcement_host {
 public:
  explicit announcement_link(TDueEvForm& f) : f_(f) {}

  void play_event_sound(std::uint8_t type, const std::string& path, std::int32_t count,
                        std::int32_t spacing) override {
    reminder::play_event_sound(type, path, count, spacing);
  }
  void play_effect(int effect) override { f_.host_->play_effect(effect); }
  void show_modal(const announcement_view& v) override {
    f_.show_view(v);
    f_.show_modal();
  }
  void close() override { f_.close(); }
  long long run_program(const std::string& file, const std::string& parameters,
                        const std::string& folder) override {
    return ::run_program(file, parameters, folder, SW_SHOW, f_.host_->main_window());
  }
  bool exists(const std::string& path) override { return path_exists(path); }
  void error(const char* text) override {
    ui::message_dlg(text, ui::msg_type::error, ui::msg_buttons::ok, f_.state_.msg_x,
                    f_.state_.msg_y);
  }
  overlap_view* overlap() override { return f_.host_->overlap(); }
  bool put_off_dialog(int index) override { return f_.put_off_dialog(index); }
  void edit_event(int index, engine::event_kind kind) override {
    f_.host_->edit_event(index, kind);
  }
  void delete_event(int index) override { f_.host_->delete_event(index); }
  void set_stay_on_top(bool on_top) override { f_.set_stay_on_top(on_top); }

 private:
  TDueEvForm& f_;
};

TDueEvForm::TDueEvForm(program_state& state, std::unique_ptr<due_ev_host> host)
    : form("TDueEvForm"),
      host_(std::move(host)),
      state_(state),
      link_(std::make_unique<announcement_link>(*this)),
      announcement_(host_->store(), state_, *link_) {
  ui::set_up_form(*this, {.background = rt::silver, .font_name = "Arial", .font_height = 14});

  for (ui::label* l : {&EvSchedDateTimeLabel, &EvRecurrPeriodLabel, &EvTextLabel})
    l->set_auto_size(false);
  EvTextLabel.set_word_wrap(true);
  // A date longer than its box wraps, and the box grows to hold its lines.
  EvSchedDateTimeLabel.set_word_wrap(true);
  place_controls(0);
  TextPanel.set_bevel_outer(ui::bevel_cut::lowered);
  TextPanel.set_bevel_width(4);

  OKBitBtn.set_default(true);
  set_default_button(&OKBitBtn);

  OKBitBtn.on_click = [this](ui::control&) { OKBitBtnClick(); };
  EditBitBtn.on_click = [this](ui::control&) { EditBitBtnClick(); };
  DeleteBitBtn.on_click = [this](ui::control&) { DeleteBitBtnClick(); };
  PutOffBitBtn.on_click = [this](ui::control&) { PutOffBitBtnClick(); };
  SkipBitBtn.on_click = [this](ui::control&) { SkipBitBtnClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_close_query = [this](ui::form&, bool& can_close) { FormCloseQuery(can_close); };
  on_close = [this](ui::form&, ui::close_action&) { FormClose(); };
  FormCreate();
}

TDueEvForm::~TDueEvForm() = default;

void TDueEvForm::start() { announcement_.start(tag); }

// The date box takes the width the recurrence box can spare (its longest texts, such as
// "every 999 mths", need about a quarter of the dialog); extra: the height of the date's
// lines beyond the first, by which the box, the group and the dialog grow.
void TDueEvForm::place_controls(int extra) {
  constexpr int date_width = 352, recurr_left = 10 + date_width + 8;
  const int button_top = 182 + extra;
  ui::lay_out({
      {&MainGroupBox, 8, 2, 520, 66 + extra},
      {&SchedDateTimeLabel, 12, 16, 220, 16},
      {&SchedBevel, 10, 34, date_width, 24 + extra},
      {&EvSchedDateTimeLabel, 16, 38, date_width - 10, 17 + extra},
      {&RecurrPeriodLabel, recurr_left + 2, 16, 510 - recurr_left - 6, 16},
      {&RecurrBevel, recurr_left, 34, 510 - recurr_left, 24},
      {&EvRecurrPeriodLabel, recurr_left + 6, 38, 510 - recurr_left - 10, 17},
      {&TextPanel, 8, 74 + extra, 520, 102},
      {&EvTextLabel, 10, 10, 500, 82},
      {&OKBitBtn, 20, button_top, 64, 64},
      {&EditBitBtn, 122, button_top, 64, 64},
      {&DeleteBitBtn, 224, button_top, 64, 64},
      {&PutOffBitBtn, 326, button_top, 82, 64},
      {&SkipBitBtn, 446, button_top, 64, 64},
  });
  set_client_size(536, 252 + extra);
}

void TDueEvForm::show_view(const announcement_view& v) {
  PutOffBitBtn.set_visible(v.put_off_visible);
  EditBitBtn.set_visible(v.edit_visible);
  DeleteBitBtn.set_visible(v.delete_visible);
  SkipBitBtn.set_visible(v.skip_visible);
  set_caption(v.caption);
  EvTextLabel.set_text(v.text);
  EvSchedDateTimeLabel.set_text(v.sched_date_time);
  // The box grows by the lines the date takes beyond one (the label wraps words).
  const auto height = [this](const std::string& t) {
    return static_cast<int>(EvSchedDateTimeLabel.measure(t, DT_EXPANDTABS).bottom);
  };
  place_controls(std::max(0, height(v.sched_date_time) - height("X")));
  EvRecurrPeriodLabel.set_text(v.recurr_period);
  set_active_control(&OKBitBtn);
}

bool TDueEvForm::put_off_dialog(int index) {
  TPutOffForm put_off(host_->store(), state_, [this](int effect) { host_->play_effect(effect); });
  put_off.tag = index;
  return put_off.show_modal() == ui::mr_ok;
}

void TDueEvForm::FormCreate() {
  RemoveMenu(GetSystemMenu(handle(), FALSE), SC_CLOSE, MF_BYCOMMAND);
}

void TDueEvForm::FormShow() { host_->detach_tray_menu(); }

void TDueEvForm::FormCloseQuery(bool& can_close) { can_close = announcement_.close_query(); }

void TDueEvForm::FormClose() {
  host_->restore_tray_menu();
  host_->announcement_closed();
}

bool TDueEvForm::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_NCHITTEST:
      result = default_proc(msg, wp, lp);
      if (result >= first_sizing_border && result <= last_sizing_border) result = HTNOWHERE;
      return true;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_CLOSE) {
        OKBitBtnClick();
        result = 0;
        return true;
      }
      break;
  }
  return form::handle_message(msg, wp, lp, result);
}

// Sounds ---------------------------------------------------------------------------------

namespace {

class system_wait_clock : public wait_clock {
 public:
  std::uint32_t tick_count() override { return static_cast<std::uint32_t>(GetTickCount()); }
  // The steps keep their length, but sleep instead of spinning the processor.
  void pause_until(std::uint32_t t, std::uint32_t after) override {
    for (std::uint32_t passed; (passed = GetTickCount() - t) <= after;) Sleep(after + 1 - passed);
  }
  void process_messages() override { ui::app().process_messages(); }
};

class system_sound_output : public sound_output {
 public:
  void beep() override { MessageBeep(0xFFFFFF); }
  // Synchronous: returns when the sound has ended, at once when there is no device.
  void play_wave(const std::string& p) override { ui::snd_play_sound(p.c_str(), 0); }
  void wait_ms(int ms) override { reminder::wait_ms(ms); }
  void message(const char* text) override { ui::show_message(text); }
};

}  // namespace

void wait_ms(std::int32_t ms) {
  system_wait_clock clock;
  wait_ms(ms, clock);
}

void play_event_sound(std::uint8_t type, const std::string& path, std::int32_t count,
                      std::int32_t spacing) {
  system_sound_output out;
  play_event_sound(type, path, count, spacing, out);
}

}  // namespace reminder
