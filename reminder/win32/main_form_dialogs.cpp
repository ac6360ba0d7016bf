// The print dialog, the About box and the conversions of older event files, as the main
// window's commands open them.
#include "engine/ini_data.h"
#include "platform/portable/files.h"
#include "platform/win32/dialogs.h"
#include "reminder/core/conversion.h"
#include "reminder/win32/about_form.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/print_form.h"
#include "reminder/win32/tray_menu.h"

namespace reminder {

namespace {

class main_event_file : public event_file_host {
 public:
  explicit main_event_file(TMainForm& main) : main_(main) {}
  bool write_event_file(bool read_whole) override {
    return main_.write_converted_events(read_whole);
  }

 private:
  TMainForm& main_;
};

}  // namespace

void TMainForm::open_print_dialog() {
  TPrintForm f(*this);
  f.show_modal();
}

void TMainForm::open_about_box() {
  TAboutForm f(*this);
  f.show_modal();
}

void TMainForm::run_conversion(menu_command c) {
  // The tray icon has no menu while the command's message boxes are open.
  const tray_menu_detached away(*this);
  switch (c) {
    case menu_command::plimconv: PlimconvClick(); break;
    case menu_command::conv162: Conv162Click(); break;
    default: Conv202Click(); break;
  }
}

// Started by its application name, quoted on its command line: unquoted, a program
// folder with a blank in it would start whatever program its first word names.
void TMainForm::PlimconvClick() {
  if (ui::message_dlg(plimconv_question, ui::msg_type::information, ui::msg_buttons::yes_no,
                      state.msg_x, state.msg_y) == ui::mr_no)
    return;
  const std::string exe = state.program_dir + converter_file_name;
  std::string command_line = "\"" + exe + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi{};
  if (CreateProcessA(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     state.program_dir.c_str(), &si, &pi)) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

void TMainForm::Conv162Click() { convert_events(1); }
void TMainForm::Conv202Click() { convert_events(2); }

void TMainForm::convert_events(int from_version) {
  write_start_up_backup(true);
  const old_layout layout = from_version == 1 ? old_layout::v162 : old_layout::v202;
  const char* question = layout == old_layout::v162 ? conv162_question : conv202_question;
  if (ui::message_dlg(question, ui::msg_type::warning, ui::msg_buttons::yes_no, state.msg_x,
                      state.msg_y) == ui::mr_no)
    return;
  main_event_file host(*this);
  const conversion_result r =
      convert_old_events(layout, events.store(), state.program_dir, engine::ini_data, host,
                         [](const std::string& path) { return rt::file_exists(path); });
  if (r.status == conversion_status::converted) {
    state.heights_valid = false;
    // The event file now holds the converted events: the list window's Cancel must not
    // take them out of the store again.
    if (state.list_window_open) snapshot_event_list();
    enable_event_commands(!events.empty());
  }
  if (const auto notice = conversion_message(layout, r)) {
    ui::message_dlg(notice->text, notice->error ? ui::msg_type::error : ui::msg_type::information,
                    ui::msg_buttons::ok, state.msg_x, state.msg_y);
  }
}

// A conversion that has just read the event file whole into the store may replace a file
// that start-up could not read: none of its events is lost then.
bool TMainForm::write_converted_events(bool read_whole) {
  const bool kept = keep_event_file_;
  if (read_whole) keep_event_file_ = false;
  if (write_event_file()) return true;
  keep_event_file_ = kept;
  return false;
}

}  // namespace reminder
