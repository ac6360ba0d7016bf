// The installer's borderless wizard window: the opening page, the wizard page, and the
// one run of the script, started by a timer once the window shows.
#pragma once

#include <memory>
#include <string>

#include "installer/core/script.h"
#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"
#include "platform/win32/timer.h"
#include "plim_version.h"

namespace qz {

// The interpreter the window runs; the file commands live in the one it makes.
std::unique_ptr<TQZScript> make_script(const std::string& installer_dir);

// Message boxes of a real run.
class message_dialogs : public script_dialogs {
 public:
  void show_message(const std::string& text) override;
  bool confirm(const std::string& text) override;
  void beep(int type) override;
};

extern std::string ScriptFile;

constexpr const char* quit_question = "Are you sure you want to abort the installation procedure?";

class TFormMain : public ui::form, public wizard_view {
 public:
  // argument: the command line's first argument, empty when there is none.
  TFormMain(script_dialogs& dialogs, const std::string& argument);
  ~TFormMain() override;

  void FormCreate(const std::string& argument);
  void FormShow();
  void FormActivate();
  void Timer1Timer();
  void ButtonAbortClick();
  void FirstButtonClick();
  void FormCloseQuery(bool& can_close);

  // Whether the script was found (or named); false when the program is ending.
  bool script_located() const { return located_; }

  // wizard_view
  void fill_memo(memo_id memo, const std::vector<std::string>& lines) override;
  void show_label(const std::string& text) override;
  void show_title(const std::string& text) override;
  void show_edit_box(const std::string& text, bool read_only) override;
  void set_edit_read_only(bool read_only) override;
  std::string edit_text() override;
  void set_edit_text(const std::string& text) override;
  void set_edit_key_filter(std::function<bool(char c)> accepted) override;
  void remove_edit_key_filter() override;
  void set_more_button(std::function<void()> on_click) override;
  bool next_button_visible() override;
  void set_visible(part_id part, bool visible) override;
  void prepare_next_button(const std::string& caption) override;
  void hook_click(wait_button button, bool hooked) override;
  bool show_opening_page() override;
  void opening_done() override;
  void process_messages() override;
  void pause(int milliseconds) override;
  bool terminating() override;

  std::unique_ptr<TQZScript> Script;
  ui::timer Timer1{300};

  // Created before PanelAbout, so that the opening page lies on top.
  ui::panel PanelInstall{this};
  ui::button ButtonScript{&PanelInstall, "&Next >>"};
  ui::edit Edit1{&PanelInstall};
  ui::memo Memo1{&PanelInstall, ui::scroll_bars::vertical};
  ui::button ButtonAbort{&PanelInstall, "&Quit"};
  ui::button ButtonEdit{&PanelInstall, "&More..."};
  ui::label LabelTitle{&PanelInstall, "Installation"};
  ui::label Label1{&PanelInstall, "....."};

  ui::panel PanelAbout{this};
  ui::memo MemoTitle{&PanelAbout, ui::scroll_bars::vertical};
  ui::button FirstButton{&PanelAbout, "&Next >>"};
  ui::label Label2{&PanelAbout, "Plimora"};
  ui::label Label5{&PanelAbout, "Plimora"};
  ui::label Label4{&PanelAbout, "www.plimora.example"};
  ui::label Label3{&PanelAbout, PLIM_VERSION_TEXT};

 protected:
  bool handle_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void end_run();

  script_dialogs& dialogs_;
  bool located_ = false;
  bool started_ = false;
  bool running_ = false;
  ui::notify_event saved_next_click_;
  bool next_had_focus_ = false;  // when the last wait for Next ended
  ui::notify_event saved_opening_click_;
  UINT test_dir_box_message_ = 0;
};

}  // namespace qz
