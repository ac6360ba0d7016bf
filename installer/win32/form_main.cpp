#include "installer/win32/form_main.h"

#include <cstdlib>

#include "installer/core/paths.h"
#include "installer/win32/dir_box.h"
#include "installer/win32/file_util.h"
#include "installer/win32/message.h"
#include "platform/portable/files.h"
#include "platform/win32/application.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/layout.h"

namespace qz {

std::string ScriptFile = "install.script";

void message_dialogs::show_message(const std::string& text) { qz::show_message(text); }

bool message_dialogs::confirm(const std::string& text) {
  return ui::message_dlg(text, ui::msg_type::confirmation, ui::msg_buttons::yes_no) == ui::mr_yes;
}

void message_dialogs::beep(int type) { MessageBeep(static_cast<UINT>(type)); }

namespace {

// A control's own font and colour.
struct look {
  const char* font_name;  // nullptr: the parent's font
  int font_height;
  bool bold, italic;
  rt::color font_color;
  rt::color color;  // ui::cl_parent: the parent's
};

constexpr rt::color keep = ui::cl_parent;
constexpr const char* sans = "MS Sans Serif";

void apply(ui::control& c, const look& l) {
  if (l.font_name) {
    ui::font f;
    f.name = l.font_name;
    f.height = l.font_height;
    f.bold = l.bold;
    f.italic = l.italic;
    f.text_color = l.font_color;
    c.set_font(f);
  }
  if (l.color != keep) c.set_color(l.color);
}

// The test hook's message: opens the directory box at the folder the environment names.
constexpr const char* test_dir_box_variable = "QZINSTALL_TEST_DIRBOX";

}  // namespace

TFormMain::TFormMain(script_dialogs& dialogs, const std::string& argument)
    : form("TFormMain"), dialogs_(dialogs) {
  ui::set_up_form(*this, {.border = ui::border_style::none, .background = rt::olive});
  set_client_size(508, 367);

  const std::pair<ui::place, look> rows[] = {
      {{&PanelAbout, 5, 5, 500, 356}, {nullptr, 0, false, false, 0, rt::silver}},
      {{&Label2, 97, 16, 288, 74}, {"Arial", 64, true, true, rt::white, keep}},
      {{&Label5, 94, 14, 306, 74}, {"Arial", 64, true, true, rt::purple, keep}},
      {{&Label4, 154, 80, 173, 17}, {"Arial", 15, true, true, rt::yellow, keep}},
      {{&Label3, 392, 19, 22, 18}, {"Arial", 16, true, true, rt::gray, keep}},
      {{&MemoTitle, 15, 109, 472, 185}, {"Arial", 16, false, false, rt::black, rt::aqua}},
      {{&FirstButton, 375, 311, 113, 33}, {sans, 16, true, false, rt::black, keep}},
      {{&PanelInstall, 5, 5, 498, 357}, {nullptr, 0, false, false, 0, ui::cl_btn_face}},
      {{&LabelTitle, 12, 16, 128, 29}, {"Arial", 24, true, false, rt::black, keep}},
      {{&Memo1, 8, 56, 481, 169}, {"Arial", 16, false, false, rt::black, rt::aqua}},
      {{&Label1, 9, 246, 21, 16}, {sans, 13, true, false, rt::black, keep}},
      {{&Edit1, 8, 264, 417, 24}, {sans, 13, false, false, rt::black, rt::aqua}},
      {{&ButtonEdit, 424, 264, 65, 24}, {sans, 13, true, false, rt::black, keep}},
      {{&ButtonScript, 376, 312, 113, 33}, {sans, 16, true, false, rt::black, keep}},
      {{&ButtonAbort, 10, 312, 65, 33}, {sans, 16, true, false, rt::black, keep}},
  };
  for (const auto& [where, l] : rows) {
    where.apply();
    apply(*where.target, l);
  }

  for (ui::label* l : {&Label2, &Label5, &Label4, &Label3}) l->set_auto_size(false);
  Label5.set_transparent(true);
  // The purple name lies over its white shadow, the web address over both.
  Label5.bring_to_front();
  Label4.bring_to_front();
  MemoTitle.set_read_only(true);
  Memo1.set_read_only(true);
  Memo1.set_tab_stop(false);
  Edit1.set_read_only(true);
  // Until a wait hooks it, a click on Next would do nothing: it is shown disabled.
  ButtonScript.set_enabled(false);
  ButtonAbort.set_tab_stop(false);
  PanelInstall.hide();

  Timer1.on_timer = [this](ui::timer&) { Timer1Timer(); };
  FirstButton.on_click = [this](ui::control&) { FirstButtonClick(); };
  ButtonAbort.on_click = [this](ui::control&) { ButtonAbortClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_activate = [this](ui::form&) { FormActivate(); };
  on_close_query = [this](ui::form&, bool& can_close) { FormCloseQuery(can_close); };

  if (std::getenv(test_dir_box_variable))
    test_dir_box_message_ = RegisterWindowMessageA("QZInstall test directory box");
  FormCreate(argument);
}

// The script holds the window as its view: it goes before the window's controls.
TFormMain::~TFormMain() { Script.reset(); }

void TFormMain::FormCreate(const std::string& argument) {
  Script = make_script(GetInstallerDir());
  Script->BindControls(this, &dialogs_);
  ButtonEdit.set_enabled(false);
  if (!argument.empty()) {
    ScriptFile = MakeAbsolutePath(argument);
    located_ = true;
    return;
  }
  ScriptFile = MakeAbsolutePath("install.script");
  if (!rt::file_exists(ScriptFile)) ScriptFile.resize(ScriptFile.size() - 3);
  if (!rt::file_exists(ScriptFile)) {
    dialogs_.show_message("Error: script file\r" + ScriptFile + "\r" + "not found");
    ui::app().terminate();
    return;
  }
  located_ = true;
}

void TFormMain::FormShow() {
  ui::app().process_messages();
  if (!started_) Timer1.set_enabled(true);
}

// Every message box that closes activates the window again; the run starts only once.
void TFormMain::FormActivate() {
  if (!started_) Timer1.set_enabled(true);
}

void TFormMain::Timer1Timer() {
  Timer1.set_enabled(false);
  if (started_ || !located_) return;
  started_ = true;
  running_ = true;
  try {
    std::string error;
    int status = 0;
    Script->LoadScript(ScriptFile, error, status);
    if (status != 0) {
      dialogs_.show_message("Error opening installation script file: \r\r" + ScriptFile);
    } else {
      Script->Run(status);
    }
  } catch (...) {
    // The run ends here: a command may have hidden the Quit button, and a window left
    // in that state could not be closed.
    ui::app().set_cursor(ui::cursor_kind::normal);
    ui::app().handle_exception();
  }
  end_run();
}

void TFormMain::end_run() {
  running_ = false;
  close();
}

void TFormMain::ButtonAbortClick() {
  if (!dialogs_.confirm(quit_question)) return;
  Script->Abort();
  // During the run its end closes the window, once the command in progress has stopped.
  if (!running_) close();
}

void TFormMain::FormCloseQuery(bool& can_close) {
  if (!running_) return;
  // Alt+F4, the window menu or a posted close while the script runs: ask as Quit does,
  // and let the run end before the window goes.
  can_close = false;
  if (!Script->Aborted && dialogs_.confirm(quit_question)) Script->Abort();
}

void TFormMain::FirstButtonClick() {
  PanelAbout.hide();
  PanelInstall.show();
  ui::app().process_messages();
}

bool TFormMain::handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (test_dir_box_message_ && msg == test_dir_box_message_) {
    TFormDirBox box;
    box.Directory = std::getenv(test_dir_box_variable);
    box.AllowCreateDir = true;
    if (box.show_modal() == ui::mr_ok) show_edit_box(box.Directory, true);
    result = 0;
    return true;
  }
  return form::handle_message(msg, wp, lp, result);
}

void TFormMain::fill_memo(memo_id memo, const std::vector<std::string>& lines) {
  ui::memo& m = memo == memo_id::title ? MemoTitle : Memo1;
  // One text for the whole block: a licence of a thousand lines added line by line
  // would re-read and repaint the memo at every line.
  SendMessageA(m.handle(), WM_SETREDRAW, FALSE, 0);
  m.set_lines(lines);
  SendMessageA(m.handle(), EM_SETSEL, 0, 0);
  SendMessageA(m.handle(), EM_SCROLLCARET, 0, 0);
  SendMessageA(m.handle(), WM_SETREDRAW, TRUE, 0);
  m.invalidate();
}

void TFormMain::show_label(const std::string& text) {
  Label1.set_text(text);
  Label1.show();
}

void TFormMain::show_title(const std::string& text) {
  LabelTitle.set_text(text);
  LabelTitle.show();
}

void TFormMain::show_edit_box(const std::string& text, bool read_only) {
  Edit1.set_text(text);
  Edit1.show();
  Edit1.set_read_only(read_only);
  ButtonEdit.show();
}

void TFormMain::set_edit_read_only(bool read_only) { Edit1.set_read_only(read_only); }

std::string TFormMain::edit_text() { return Edit1.text(); }

void TFormMain::set_edit_text(const std::string& text) { Edit1.set_text(text); }

void TFormMain::set_edit_key_filter(std::function<bool(char c)> accepted) {
  Edit1.on_key_press = [accepted = std::move(accepted)](ui::control& sender, char& key) {
    // The key-press handler also sees keys that other controls pass on: only the edit
    // box's own are filtered.
    if (dynamic_cast<ui::edit*>(&sender) && !accepted(key)) key = 0;
  };
}

void TFormMain::remove_edit_key_filter() { Edit1.on_key_press = nullptr; }

void TFormMain::set_more_button(std::function<void()> on_click) {
  ButtonEdit.set_enabled(static_cast<bool>(on_click));
  if (on_click) {
    ButtonEdit.on_click = [on_click = std::move(on_click)](ui::control&) { on_click(); };
  } else {
    ButtonEdit.on_click = nullptr;
  }
}

bool TFormMain::next_button_visible() { return ButtonScript.visible(); }

void TFormMain::set_visible(part_id part, bool visible) {
  switch (part) {
    case part_id::edit_box:
      Edit1.set_visible(visible);
      ButtonEdit.set_visible(visible);
      break;
    case part_id::label: Label1.set_visible(visible); break;
    case part_id::title: LabelTitle.set_visible(visible); break;
    case part_id::quit_button: ButtonAbort.set_visible(visible); break;
    case part_id::next_button: ButtonScript.set_visible(visible); break;
  }
}

void TFormMain::prepare_next_button(const std::string& caption) {
  if (!caption.empty()) ButtonScript.set_text(caption);
  ButtonScript.show();
}

void TFormMain::hook_click(wait_button button, bool hooked) {
  ui::button& b = button == wait_button::next ? ButtonScript : FirstButton;
  ui::notify_event& saved = button == wait_button::next ? saved_next_click_ : saved_opening_click_;
  if (!hooked) {
    if (button == wait_button::next) {
      // Disabling takes the keyboard focus away from the button; the next wait gives it back.
      next_had_focus_ = ButtonScript.focused();
      ButtonScript.set_enabled(false);
    }
    b.on_click = std::move(saved);
    saved = nullptr;
    return;
  }
  saved = std::move(b.on_click);
  if (button == wait_button::next) {
    b.on_click = [this](ui::control&) { Script->NextClicked(); };
    ButtonScript.set_enabled(true);
    // Meanwhile the focus went to the next control that could take it (the window's
    // activation after a message box picks one).
    if (next_had_focus_ && GetActiveWindow() == handle()) ButtonScript.set_focus();
  } else {
    b.on_click = [this](ui::control&) { Script->OpeningClicked(); };
  }
}

bool TFormMain::show_opening_page() {
  auto* page = dynamic_cast<ui::panel*>(FirstButton.parent());
  if (!page) return false;
  page->bring_to_front();
  page->show();
  return true;
}

void TFormMain::opening_done() {
  if (saved_opening_click_) saved_opening_click_(FirstButton);
}

void TFormMain::process_messages() { ui::app().process_messages(); }

void TFormMain::pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

bool TFormMain::terminating() { return ui::app().terminated(); }

}  // namespace qz
