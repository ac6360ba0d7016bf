#include "installer/core/script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "installer/core/errors.h"
#include "platform/portable/errors.h"
#include "platform/portable/strings.h"

namespace qz {

namespace {

bool is_word_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u >= 128;
}

bool word_starts_at(const std::string& text, size_t pos) {
  return pos == 0 || !is_word_char(text[pos - 1]);
}

bool word_ends_at(const std::string& text, size_t pos) {
  return pos >= text.size() || !is_word_char(text[pos]);
}

// The keyword standing as whole words somewhere in the text; a plural "s" may follow.
// A plain substring test sent "rerun" to "run" and "truncate" too.
bool contains_words(const std::string& text, const std::string& keyword) {
  for (size_t pos = text.find(keyword); pos != std::string::npos;
       pos = text.find(keyword, pos + 1)) {
    if (!word_starts_at(text, pos)) continue;
    const size_t end = pos + keyword.size();
    if (word_ends_at(text, end) || (text[end] == 's' && word_ends_at(text, end + 1))) return true;
  }
  return false;
}

std::string leading_word(const std::string& text) {
  size_t n = 0;
  while (n < text.size() && is_word_char(text[n])) ++n;
  return text.substr(0, n);
}

enum class match { exact, contains, leading_word };

struct command_row {
  command_id id;
  const char* keyword;
  match how;
  TQZScript::handler run;
};

// Tested from top to bottom. The remark rows stand first: a remark mentioning
// "delete files" or "run" must never reach those commands.
constexpr std::array<command_row, 30> command_table{{
    {command_id::remark, "rem", match::leading_word, &TQZScript::CmdSkipRemark},
    {command_id::remark, "remark", match::leading_word, &TQZScript::CmdSkipRemark},
    {command_id::set_message, "set message", match::exact, &TQZScript::CmdSetMessage},
    {command_id::wait_message, "wait message", match::exact, &TQZScript::CmdWaitMessage},
    {command_id::wait_opening_text, "wait openingtext", match::exact,
     &TQZScript::CmdWaitOpeningText},
    {command_id::wait_button, "wait button", match::exact, &TQZScript::CmdWaitButton},
    {command_id::create_directory, "create directory", match::contains,
     &TQZScript::CmdCreateDirectory},
    {command_id::create_subdirectory, "create subdirectory", match::contains,
     &TQZScript::CmdCreateSubdirectory},
    {command_id::create_program_group, "create program group", match::contains,
     &TQZScript::CmdCreateProgramGroup},
    {command_id::create_program_items, "create program items", match::contains,
     &TQZScript::CmdCreateProgramItems},
    {command_id::copy_files, "copy files", match::contains, &TQZScript::CmdCopyFiles},
    {command_id::delete_files, "delete files", match::contains, &TQZScript::CmdDeleteFiles},
    {command_id::open_file, "open file", match::contains, &TQZScript::CmdOpenFile},
    {command_id::set_target_directory, "set target directory", match::exact,
     &TQZScript::CmdSetTargetDirectory},
    {command_id::set_target_root_directory, "set target root directory", match::exact,
     &TQZScript::CmdSetTargetRootDirectory},
    {command_id::deltree, "deltree", match::contains, &TQZScript::CmdDeltree},
    {command_id::set_source_directory, "set source directory", match::exact,
     &TQZScript::CmdSetSourceDirectory},
    {command_id::run, "run", match::contains, &TQZScript::CmdRun},
    {command_id::set_label, "set label", match::exact, &TQZScript::CmdSetLabel},
    {command_id::set_title, "set title", match::exact, &TQZScript::CmdSetTitle},
    {command_id::set_editbox, "set editbox", match::exact, &TQZScript::CmdSetEditbox},
    {command_id::readonly_editbox, "readonly editbox", match::exact,
     &TQZScript::CmdReadonlyEditbox},
    {command_id::hide_editbox, "hide editbox", match::exact, &TQZScript::CmdHideEditbox},
    {command_id::hide_label, "hide label", match::exact, &TQZScript::CmdHideLabel},
    {command_id::hide_title, "hide title", match::exact, &TQZScript::CmdHideTitle},
    {command_id::hide_quitbutton, "hide quitbutton", match::exact, &TQZScript::CmdHideQuitButton},
    {command_id::hide_button, "hide button", match::exact, &TQZScript::CmdHideButton},
    {command_id::show_quitbutton, "show quitbutton", match::exact, &TQZScript::CmdShowQuitButton},
    {command_id::sleep, "sleep", match::exact, &TQZScript::CmdSleep},
    {command_id::end, "end", match::exact, &TQZScript::CmdEnd},
}};

// Puts a wait's button back to its own handler on every way out of the wait.
class hook_scope {
 public:
  hook_scope(wizard_view& view, wait_button button) : view_(view), button_(button) {
    view_.hook_click(button_, true);
  }
  hook_scope(const hook_scope&) = delete;
  hook_scope& operator=(const hook_scope&) = delete;
  ~hook_scope() { view_.hook_click(button_, false); }

 private:
  wizard_view& view_;
  wait_button button_;
};

}  // namespace

std::vector<std::string> split_script_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  // An editor's UTF-8 byte-order mark would make the first line no command.
  constexpr std::string_view utf8_mark = "\xef\xbb\xbf";
  if (bytes.starts_with(utf8_mark)) bytes.remove_prefix(utf8_mark.size());
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(rt::trim(bytes.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

std::string GetField(int n, const std::string& text, char separator) {
  if (n <= 0) return "";
  const size_t sep = text.find(separator);
  if (sep == std::string::npos) return n == 1 ? text : "";
  if (n == 1) return rt::trim(text.substr(0, sep));
  return rt::trim(GetField(n - 1, text.substr(sep + 1), separator));
}

bool has_option(const std::string& command_text, const std::string& option) {
  if (option.empty()) return false;
  const std::string text = rt::lower_case(command_text);
  const std::string wanted = rt::lower_case(option);
  for (size_t pos = text.find(wanted); pos != std::string::npos; pos = text.find(wanted, pos + 1))
    if (word_starts_at(text, pos)) return true;
  return false;
}

int sleep_steps(std::int32_t milliseconds) {
  if (milliseconds <= 0) return 0;
  const std::int64_t steps = (std::int64_t{milliseconds} + sleep_step_ms - 1) / sleep_step_ms;
  return static_cast<int>(std::min<std::int64_t>(steps, longest_sleep_ms / sleep_step_ms));
}

command_id classify_command(const std::string& command_text) {
  if (command_text.empty()) return command_id::none;
  const std::string first_word = leading_word(command_text);
  for (const command_row& row : command_table) {
    bool matched = false;
    switch (row.how) {
      case match::exact: matched = command_text == row.keyword; break;
      case match::contains: matched = contains_words(command_text, row.keyword); break;
      case match::leading_word: matched = first_word == row.keyword; break;
    }
    if (matched) return row.id;
  }
  return command_id::unknown;
}

TQZScript::TQZScript(const std::string& installer_dir)
    : SourceDir(installer_dir), InstallerDir(installer_dir) {}

void TQZScript::BindControls(wizard_view* view, script_dialogs* dialogs) {
  View = view;
  Dialogs = dialogs;
}

TQZScript::handler TQZScript::handler_of(command_id id) {
  if (id == command_id::unknown) return &TQZScript::CmdUnknown;
  for (const command_row& row : command_table)
    if (row.id == id) return row.run;
  return nullptr;
}

void TQZScript::LoadScript(const std::string& file_name, std::string& ErrorText, int& Status) {
  std::FILE* f = std::fopen(file_name.c_str(), "rb");
  if (!f) {
    Status = status_cannot_open;
    ErrorText = "Cannot open file \"" + file_name + "\". " + std::strerror(errno);
    CloseScript();
    return;
  }
  std::string bytes;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw rt::io_error("Read error in file \"" + file_name + "\"");
  ErrorText.clear();
  load_script_text(bytes);
  Status = 0;
}

void TQZScript::load_script_text(std::string_view bytes) {
  Lines = split_script_lines(bytes);
  LineIndex = 0;
}

void TQZScript::NextLine(std::string& Line, bool& IsCommand, int& Status) {
  IsCommand = false;
  Line.clear();
  do {
    if (LineIndex < Lines.size()) {
      Line = rt::trim(Lines[LineIndex]);
      ++LineIndex;
      Status = run_status::go_on;
    } else {
      Status = run_status::lines_used_up;
    }
  } while (Line.empty() && Status != run_status::lines_used_up);
  if (Status == run_status::go_on && Line.size() >= 2 && Line.front() == '<' &&
      Line.back() == '>') {
    Line = Line.substr(1, Line.size() - 2);
    IsCommand = true;
  }
}

void TQZScript::Run(int& Status) {
  Status = run_status::go_on;
  std::string Line;
  do {
    ExecuteCommand(Line, Status);
  } while (Status == run_status::go_on && !Aborted);
}

void TQZScript::ExecuteCommand(std::string& Line, int& Status) {
  Line = rt::trim(rt::lower_case(Line));
  bool IsCommand = false;
  Status = run_status::go_on;
  if (handler run = handler_of(classify_command(Line))) (this->*run)(Line, IsCommand, Status);
  while (!IsCommand && Status == run_status::go_on) NextLine(Line, IsCommand, Status);
}

std::string TQZScript::GetField(int n, const std::string& text) const {
  return qz::GetField(n, text, FieldSeparator);
}

void TQZScript::Abort() {
  WaitingNext = false;
  WaitingOpening = false;
  Aborted = true;
}

bool TQZScript::stopping() {
  if (View && View->terminating()) Abort();
  return Aborted;
}

void TQZScript::AddMessageLine(std::vector<std::string>& lines, const std::string& line) const {
  lines.push_back(rt::lower_case(line) == empty_line_marker ? " " : line);
}

bool TQZScript::fill_memo(memo_id memo, std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!View) return false;
  std::vector<std::string> lines;
  while (!IsCommand && Status == run_status::go_on) {
    AddMessageLine(lines, Line);
    NextLine(Line, IsCommand, Status);
  }
  View->fill_memo(memo, lines);
  return true;
}

void TQZScript::WaitForNext(const std::string& caption) {
  if (!View) return;
  View->prepare_next_button(caption);
  // While the button is still disabled: a click made before this wait is refused here
  // rather than taken for this wait's.
  View->process_messages();
  WaitingNext = true;
  hook_scope hook(*View, wait_button::next);
  while (WaitingNext && !stopping()) {
    View->pause(sleep_step_ms);
    View->process_messages();
  }
}

void TQZScript::ShowLabel(const std::string& text) {
  if (View) View->show_label(text);
}

void TQZScript::ShowEditBox(const std::string& text, bool read_only) {
  if (View) View->show_edit_box(text, read_only);
}

void TQZScript::CmdUnknown(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
}

void TQZScript::CmdEnd(std::string&, bool&, int& Status) { Status = run_status::end_command; }

void TQZScript::CmdSkipRemark(std::string& Line, bool& IsCommand, int& Status) {
  do {
    NextLine(Line, IsCommand, Status);
  } while (!IsCommand && Status == run_status::go_on);
}

void TQZScript::CmdSetMessage(std::string& Line, bool& IsCommand, int& Status) {
  if (fill_memo(memo_id::message, Line, IsCommand, Status)) View->process_messages();
}

void TQZScript::CmdWaitMessage(std::string& Line, bool& IsCommand, int& Status) {
  CmdSetMessage(Line, IsCommand, Status);
  WaitForNext(next_caption);
}

void TQZScript::CmdWaitOpeningText(std::string& Line, bool& IsCommand, int& Status) {
  if (!fill_memo(memo_id::title, Line, IsCommand, Status)) return;
  WaitingOpening = true;
  if (!View->show_opening_page()) {
    if (Dialogs) {
      Dialogs->beep(simple_beep);
      Dialogs->show_message("Illegal condition in Wait Opening text command: \rparent <> TPanel");
    }
  }
  hook_scope hook(*View, wait_button::opening);
  while (WaitingOpening && !stopping()) {
    View->pause(sleep_step_ms);
    View->process_messages();
  }
  View->opening_done();
}

void TQZScript::CmdWaitButton(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  const bool has_caption = !IsCommand && Status == run_status::go_on;
  WaitForNext(has_caption ? Line : std::string());
}

void TQZScript::CmdSleep(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (IsCommand || Status != run_status::go_on) return;
  std::int32_t milliseconds = 0;
  if (!rt::try_str_to_int(Line, milliseconds)) return;
  const int steps = sleep_steps(milliseconds);
  // A confirmed Quit or the program's end cuts the pause short.
  for (int step = 0; step < steps && !stopping(); ++step) {
    if (View) View->process_messages();
    if (View) View->pause(sleep_step_ms);
  }
}

void TQZScript::CmdSetLabel(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!IsCommand && Status == run_status::go_on) ShowLabel(Line);
}

void TQZScript::CmdSetTitle(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!IsCommand && Status == run_status::go_on && View) View->show_title(Line);
}

void TQZScript::CmdSetEditbox(std::string& Line, bool& IsCommand, int& Status) {
  if (View) View->remove_edit_key_filter();
  NextLine(Line, IsCommand, Status);
  if (!IsCommand && Status == run_status::go_on && !Line.empty()) ShowEditBox(Line, false);
}

void TQZScript::CmdReadonlyEditbox(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (IsCommand || Status != run_status::go_on || !View) return;
  View->set_edit_read_only(rt::trim(rt::lower_case(Line)) == "true");
}

namespace {

void hide(wizard_view* view, part_id part, bool process) {
  if (!view) return;
  view->set_visible(part, false);
  if (process) view->process_messages();
}

}  // namespace

void TQZScript::CmdHideEditbox(std::string&, bool&, int&) { hide(View, part_id::edit_box, true); }
void TQZScript::CmdHideLabel(std::string&, bool&, int&) { hide(View, part_id::label, true); }
void TQZScript::CmdHideTitle(std::string&, bool&, int&) { hide(View, part_id::title, true); }
void TQZScript::CmdHideButton(std::string&, bool&, int&) { hide(View, part_id::next_button, true); }
void TQZScript::CmdHideQuitButton(std::string&, bool&, int&) {
  hide(View, part_id::quit_button, false);
}
void TQZScript::CmdShowQuitButton(std::string&, bool&, int&) {
  if (View) View->set_visible(part_id::quit_button, true);
}

// Not built yet in this interpreter: the dispatcher passes over the block.
void TQZScript::CmdCreateDirectory(std::string&, bool&, int&) {}
void TQZScript::CmdCreateSubdirectory(std::string&, bool&, int&) {}
void TQZScript::CmdCreateProgramGroup(std::string&, bool&, int&) {}
void TQZScript::CmdCreateProgramItems(std::string&, bool&, int&) {}
void TQZScript::CmdCopyFiles(std::string&, bool&, int&) {}
void TQZScript::CmdDeleteFiles(std::string&, bool&, int&) {}
void TQZScript::CmdOpenFile(std::string&, bool&, int&) {}
void TQZScript::CmdSetTargetDirectory(std::string&, bool&, int&) {}
void TQZScript::CmdSetTargetRootDirectory(std::string&, bool&, int&) {}
void TQZScript::CmdDeltree(std::string&, bool&, int&) {}
void TQZScript::CmdSetSourceDirectory(std::string&, bool&, int&) {}
void TQZScript::CmdRun(std::string&, bool&, int&) {}

}  // namespace qz
