// The installation-script interpreter: loading, the line reader, the command table and
// dispatcher, and the commands that show texts, wait and pause. It draws nothing
// itself: the wizard window is reached through wizard_view, message boxes through
// script_dialogs, so that whole scripts run without windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// The two memos the scripts fill: MemoTitle on the opening page, Memo1 on the wizard page.
enum class memo_id { title, message };
// Controls that commands hide or show: Edit1 (with ButtonEdit), Label1, LabelTitle,
// ButtonAbort, ButtonScript.
enum class part_id { edit_box, label, title, quit_button, next_button };
// The buttons a wait hooks: ButtonScript and FirstButton.
enum class wait_button { next, opening };

// The wizard window as the commands see it.
class wizard_view {
 public:
  virtual ~wizard_view() = default;
  // Replaces the memo's text by the lines in one step and shows its first line.
  virtual void fill_memo(memo_id memo, const std::vector<std::string>& lines) = 0;
  virtual void show_label(const std::string& text) = 0;
  virtual void show_title(const std::string& text) = 0;
  // Edit1 shows the text with the read-only state, and ButtonEdit shows.
  virtual void show_edit_box(const std::string& text, bool read_only) = 0;
  virtual void set_edit_read_only(bool read_only) = 0;
  virtual std::string edit_text() = 0;
  virtual void set_edit_text(const std::string& text) = 0;
  // From now on Edit1 takes a character typed into it only when accepted(c) holds; a
  // refused one is swallowed.
  virtual void set_edit_key_filter(std::function<bool(char c)> accepted) = 0;
  virtual void remove_edit_key_filter() = 0;
  // ButtonEdit enabled, its click running on_click; with none, disabled and doing nothing.
  virtual void set_more_button(std::function<void()> on_click) = 0;
  virtual bool next_button_visible() = 0;
  virtual void set_visible(part_id part, bool visible) = 0;
  // The Next button takes the caption (an empty one keeps the current) and shows.
  virtual void prepare_next_button(const std::string& caption) = 0;
  // While hooked, a click on the button calls the script's NextClicked or OpeningClicked
  // instead of the button's own handler. The Next button is enabled only while hooked: a
  // click between two waits finds it disabled instead of being lost.
  virtual void hook_click(wait_button button, bool hooked) = 0;
  // Brings the opening page to the front; false when the opening button does not sit
  // directly on a panel.
  virtual bool show_opening_page() = 0;
  // Runs the opening button's own click handler (it turns to the wizard page).
  virtual void opening_done() = 0;
  virtual void process_messages() = 0;
  virtual void pause(int milliseconds) = 0;
  // The program is ending: every wait and loop stops.
  virtual bool terminating() = 0;
};

// Message boxes and dialogs of the run.
class script_dialogs {
 public:
  virtual ~script_dialogs() = default;
  virtual void show_message(const std::string& text) = 0;
  // A Yes/No confirmation; true for Yes.
  virtual bool confirm(const std::string& text) = 0;
  // MessageBeep with the given type.
  virtual void beep(int type) = 0;
};

// The run status of the handlers.
namespace run_status {
constexpr int go_on = 0;
constexpr int lines_used_up = 1;
constexpr int end_command = 99;
}  // namespace run_status

// The beep of MessageBeep(0xFFFFFFFF), the simple one: script_dialogs::beep's type.
constexpr int simple_beep = -1;

constexpr const char* next_caption = "&Next >>";
constexpr const char* empty_line_marker = "#emptyline";
constexpr int sleep_step_ms = 100;
constexpr int longest_sleep_ms = 20000;

// The lines of a script file's bytes, trimmed, the last one also without a line break.
// Lines end at LF; a CR before it (or anywhere at an end) goes with the trimming. A UTF-8
// byte-order mark that begins the file is skipped.
std::vector<std::string> split_script_lines(std::string_view bytes);

// The n-th field (from 1) of a text whose fields are separated by `separator`, trimmed.
std::string GetField(int n, const std::string& text, char separator = ',');

// Whether the lower-cased command text carries the option (such as "-noask"): the
// option, in any case, where a word begins; what follows it does not matter.
bool has_option(const std::string& command_text, const std::string& option);

// The number of 100 ms steps that "sleep" pauses for the milliseconds.
int sleep_steps(std::int32_t milliseconds);

enum class command_id {
  none,  // an empty command text: nothing runs
  remark,
  set_message,
  wait_message,
  wait_opening_text,
  wait_button,
  create_directory,
  create_subdirectory,
  create_program_group,
  create_program_items,
  copy_files,
  delete_files,
  open_file,
  set_target_directory,
  set_target_root_directory,
  deltree,
  set_source_directory,
  run,
  set_label,
  set_title,
  set_editbox,
  readonly_editbox,
  hide_editbox,
  hide_label,
  hide_title,
  hide_quitbutton,
  hide_button,
  show_quitbutton,
  sleep,
  end,
  unknown,
};

// The command of a command text (lower-cased and trimmed).
command_id classify_command(const std::string& command_text);

class TQZScript {
 public:
  // installer_dir: the installer's folder, ending in a backslash.
  explicit TQZScript(const std::string& installer_dir);
  virtual ~TQZScript() = default;
  TQZScript(const TQZScript&) = delete;
  TQZScript& operator=(const TQZScript&) = delete;

  // The window and the dialogs the commands use; without a view the window's commands
  // do nothing (as with unbound controls).
  void BindControls(wizard_view* view, script_dialogs* dialogs);

  // Status 0 and the lines in Lines, or status_cannot_open (errors.h) with ErrorText when
  // the file does not open.
  void LoadScript(const std::string& file_name, std::string& ErrorText, int& Status);
  void load_script_text(std::string_view bytes);
  void CloseScript() {}
  void NextLine(std::string& Line, bool& IsCommand, int& Status);
  void Run(int& Status);
  void ExecuteCommand(std::string& Line, int& Status);
  std::string GetField(int n, const std::string& text) const;
  void Abort();

  void AddMessageLine(std::vector<std::string>& lines, const std::string& line) const;
  void WaitForNext(const std::string& caption);
  void NextClicked() { WaitingNext = false; }
  void OpeningClicked() { WaitingOpening = false; }
  void ShowLabel(const std::string& text);
  void ShowEditBox(const std::string& text, bool read_only);

  using handler = void (TQZScript::*)(std::string& Line, bool& IsCommand, int& Status);
  // The handler of a command; nullptr for none.
  static handler handler_of(command_id id);

  void CmdUnknown(std::string& Line, bool& IsCommand, int& Status);
  void CmdEnd(std::string& Line, bool& IsCommand, int& Status);
  void CmdSkipRemark(std::string& Line, bool& IsCommand, int& Status);
  void CmdSetMessage(std::string& Line, bool& IsCommand, int& Status);
  void CmdWaitMessage(std::string& Line, bool& IsCommand, int& Status);
  void CmdWaitOpeningText(std::string& Line, bool& IsCommand, int& Status);
  void CmdWaitButton(std::string& Line, bool& IsCommand, int& Status);
  void CmdSleep(std::string& Line, bool& IsCommand, int& Status);
  void CmdSetLabel(std::string& Line, bool& IsCommand, int& Status);
  void CmdSetTitle(std::string& Line, bool& IsCommand, int& Status);
  void CmdSetEditbox(std::string& Line, bool& IsCommand, int& Status);
  void CmdReadonlyEditbox(std::string& Line, bool& IsCommand, int& Status);
  void CmdHideEditbox(std::string& Line, bool& IsCommand, int& Status);
  void CmdHideLabel(std::string& Line, bool& IsCommand, int& Status);
  void CmdHideTitle(std::string& Line, bool& IsCommand, int& Status);
  void CmdHideQuitButton(std::string& Line, bool& IsCommand, int& Status);
  void CmdHideButton(std::string& Line, bool& IsCommand, int& Status);
  void CmdShowQuitButton(std::string& Line, bool& IsCommand, int& Status);

  // The directory, program-group, shortcut, copy, delete, open and run commands are
  // carried out by a derived interpreter that has the file system and the shell; here
  // their blocks are passed over.
  virtual void CmdCreateDirectory(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdCreateSubdirectory(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdCreateProgramGroup(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdCreateProgramItems(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdCopyFiles(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdDeleteFiles(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdOpenFile(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdSetTargetDirectory(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdSetTargetRootDirectory(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdDeltree(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdSetSourceDirectory(std::string& Line, bool& IsCommand, int& Status);
  virtual void CmdRun(std::string& Line, bool& IsCommand, int& Status);

  std::string ProgramGroup;
  std::string SourceDir;
  std::string InstallerDir;
  std::string TargetDir;
  std::string TargetRootDir;
  std::string LastError;
  bool WaitingNext = false;
  bool WaitingOpening = false;
  bool Aborted = false;
  std::vector<std::string> Lines;
  size_t LineIndex = 0;
  char FieldSeparator = ',';

 protected:
  // Reads the parameter lines of the block up to the next command, as a memo's lines.
  bool fill_memo(memo_id memo, std::string& Line, bool& IsCommand, int& Status);
  // A wait or loop must stop: the run was aborted or the program is ending.
  bool stopping();

  wizard_view* View = nullptr;
  script_dialogs* Dialogs = nullptr;
};

}  // namespace qz
