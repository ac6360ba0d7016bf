// The interpreter the wizard window runs: the portable one with the commands that
// need the file system, the shell and the dialogs.
#include <windows.h>

#include <functional>

#include "installer/core/group_dialogs.h"
#include "installer/core/install_commands.h"
#include "installer/core/paths.h"
#include "installer/core/qz_strings.h"
#include "installer/win32/association.h"
#include "installer/win32/dir_box.h"
#include "installer/win32/file_util.h"
#include "installer/win32/form_main.h"
#include "installer/win32/group_box.h"
#include "installer/win32/next_disk.h"
#include "installer/win32/shell.h"
#include "installer/win32/unix_links.h"
#include "platform/portable/strings.h"
#include "platform/win32/application.h"
#include "platform/win32/dialogs.h"

namespace qz {

namespace {

bool file_exists(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool directory_exists(const std::string& path) {
  std::string p = path;
  while (p.size() > 3 && p.back() == '\\') p.pop_back();
  const DWORD a = GetFileAttributesA(p.c_str());
  return !p.empty() && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The one absolute form of a directory the script or the user names: relative to the
// installer's folder, with "." and ".." resolved, ending in a backslash.
std::string full_directory(const std::string& entry) {
  const std::string absolute = MakeAbsolutePath(rt::trim(entry));
  char buf[MAX_PATH * 2] = {};
  const DWORD n = GetFullPathNameA(absolute.c_str(), sizeof buf, buf, nullptr);
  return WithTrailingBackslash(n > 0 && n < sizeof buf ? std::string(buf, n) : absolute);
}

// MakeDirPath's "already exists" (-3) is success only when a directory stands there;
// a file of the directory's name is no place to install into.
int made_status(const std::string& path, int status) {
  return status == -3 && directory_exists(path) ? 0 : status;
}

enum class answer { abort, retry, ignore };

// The target a delete or deltree line names: the line as it stands.
std::string line_itself(const std::string& line) { return line; }

class TQZInstallScript : public TQZScript {
 public:
  explicit TQZInstallScript(const std::string& installer_dir) : TQZScript(installer_dir) {}

  void CmdCreateDirectory(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdCreateSubdirectory(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdCreateProgramGroup(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdCreateProgramItems(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdCopyFiles(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdDeleteFiles(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdOpenFile(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdSetTargetDirectory(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdSetTargetRootDirectory(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdDeltree(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdSetSourceDirectory(std::string& Line, bool& IsCommand, int& Status) override;
  void CmdRun(std::string& Line, bool& IsCommand, int& Status) override;

  void ChooseDirectory();
  void ChooseProgramGroup();
  void CreateProgramItem(const std::string& line, const std::string& target_dir);

  TQZ_Shell Shell;

 private:
  TFormMain* window() { return dynamic_cast<TFormMain*>(View); }
  // The prompt of the directory and group commands: Edit1 with its key filter and the
  // More button's chooser, until Next.
  void Prompt(const std::string& caption, const std::string& text, bool directory);
  std::string EditText(const std::string& fallback) {
    TFormMain* w = window();
    return w ? w->Edit1.text() : fallback;
  }
  void Message(const std::string& text) {
    if (Dialogs) Dialogs->show_message(text);
  }
  void Beep() {
    if (Dialogs) Dialogs->beep(-1);
  }
  // The beep, then an error box with Abort, Retry and Ignore; Abort ends the run.
  answer AskAbortRetryIgnore(const std::string& text);
  base_directories Directories() const {
    return {GetWindowsDir(), GetSystemDir(), SourceDir, TargetDir, InstallerDir};
  }
  bool Parameter(bool IsCommand, int Status) const {
    return !IsCommand && Status == run_status::go_on;
  }
  void Start(const run_command& run);
  // The parameter lines of a file command, each naming a target below base (name_of
  // takes its name from the line): each one resolved is acted on, and a problem the action
  // tells of is asked about (Abort, Retry, Ignore) when ask is set, Retry acting again. A
  // line that names no target is reported; Abort ends the lines.
  void ForEachTarget(std::string& Line, bool& IsCommand, int& Status, const std::string& base,
                     bool ask, std::string (*name_of)(const std::string& line),
                     const std::function<std::string(const std::string& path)>& act);
};

void TQZInstallScript::Prompt(const std::string& caption, const std::string& text, bool directory) {
  ShowLabel(caption);
  ShowEditBox(text, false);
  TFormMain* w = window();
  if (w) {
    w->Edit1.on_key_press = [this, directory](ui::control& sender, char& key) {
      if (!dynamic_cast<ui::edit*>(&sender)) return;
      if (directory ? DirectoryKeyAccepted(key) : GroupKeyAccepted(key)) return;
      key = 0;
      Beep();
    };
    w->ButtonEdit.set_enabled(true);
    w->ButtonEdit.on_click = [this, directory](ui::control&) {
      if (directory)
        ChooseDirectory();
      else
        ChooseProgramGroup();
    };
  }
  WaitForNext(next_caption);
  if (w) {
    w->ButtonEdit.on_click = nullptr;
    w->ButtonEdit.set_enabled(false);
  }
}

void TQZInstallScript::ChooseDirectory() {
  TFormDirBox box;
  box.AllowCreateDir = true;
  box.Directory = "c:\\";
  if (box.show_modal() == ui::mr_ok && window()) window()->Edit1.set_text(box.Directory);
}

void TQZInstallScript::ChooseProgramGroup() {
  TFormProgramGroupBox box;
  box.AllowCreateGroup = true;
  const bool ok = box.show_modal() == ui::mr_ok;
  // Only a group the user chose; "<selected not found>" would end up as a folder name.
  if (IsChosenGroup(ok, box.SelectedGroup) && window()) {
    window()->Edit1.set_text(box.SelectedGroup);
    if (View) View->process_messages();
  }
}

answer TQZInstallScript::AskAbortRetryIgnore(const std::string& text) {
  Beep();
  ui::app().set_cursor(ui::cursor_kind::normal);
  const int r = ui::message_dlg(text, ui::msg_type::error, ui::msg_buttons::abort_retry_ignore);
  if (r == ui::mr_abort) {
    Abort();
    return answer::abort;
  }
  return r == ui::mr_retry ? answer::retry : answer::ignore;
}

void TQZInstallScript::CmdCreateDirectory(std::string& Line, bool& IsCommand, int& Status) {
  bool ask = !HasOption(Line, "-noask");
  NextLine(Line, IsCommand, Status);
  if (!Parameter(IsCommand, Status)) return;
  const std::string default_dir = Line;
  for (;;) {
    std::string entry = default_dir;
    if (ask) {
      Prompt("Install directory", default_dir, true);
      if (Stopping()) return;
      entry = EditText(default_dir);
    }
    // A blank entry would make the installation's files land in whatever the current
    // directory is: it is refused like a directory that cannot be made.
    std::string target;
    std::string message;
    int status = -2;
    if (!rt::trim(entry).empty()) {
      target = full_directory(entry);
      MakeDirPath(target, status, message);
      status = made_status(target, status);
    }
    Status = status;
    LastError = message;
    if (status == 0) {
      TargetDir = target;
      TargetRootDir = target;
      return;
    }
    Message("Unable to create directory\r" + target + "\r" + "\r" + "specify another directory.");
    ask = true;
  }
}

void TQZInstallScript::CmdCreateSubdirectory(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!Parameter(IsCommand, Status)) return;
  if (TargetRootDir.empty()) {
    Message(NoTargetMessage(Line));
    Status = -2;
    return;
  }
  TargetDir = TargetRootDir + WithTrailingBackslash(Line);
  std::string message;
  MakeDirPath(TargetDir, Status, message);
  Status = made_status(TargetDir, Status);
  LastError = message;
  if (Status != 0) Message("Unable to create directory\r" + TargetDir + "\r");
}

void TQZInstallScript::CmdSetTargetDirectory(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!Parameter(IsCommand, Status)) return;
  const std::string candidate = TargetRootDir + WithTrailingBackslash(Line);
  if (!TargetRootDir.empty() && directory_exists(candidate)) {
    TargetDir = candidate;
    return;
  }
  Beep();
  Message("Set target directory: \r" + candidate + "\r" + "does not exist");
}

void TQZInstallScript::CmdSetTargetRootDirectory(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!Parameter(IsCommand, Status)) return;
  const std::string root = rt::trim(Line).empty() ? "" : full_directory(Line);
  if (!root.empty() && directory_exists(root)) {
    TargetRootDir = root;
    TargetDir = root;
    return;
  }
  Beep();
  Message("Set Target Root Directory: \r" + Line + "\r" + "does not exist");
}

void TQZInstallScript::CmdSetSourceDirectory(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!Parameter(IsCommand, Status)) return;
  SourceDir = InstallerDir + WithTrailingBackslash(Line);
}

void TQZInstallScript::CmdCreateProgramGroup(std::string& Line, bool& IsCommand, int& Status) {
  const bool ask = !HasOption(Line, "-noask");
  NextLine(Line, IsCommand, Status);
  if (!Parameter(IsCommand, Status)) return;
  std::string group;
  if (ask) {
    Prompt("Program group:", Line, false);
    while (!Stopping() && !IsValidGroupName(EditText(Line))) {
      Message("Invalid program group name: \r" + EditText(Line) + "\r" +
              "specify another program group name.");
      WaitForNext(next_caption);
    }
    if (Stopping()) return;
    group = EditText(Line);
  } else {
    // The script's own name is taken as it is, as long as it stays below Programs.
    if (!StaysInFolder(Line)) {
      Beep();
      Message("Invalid program group name: \r" + Line + "\r");
      return;
    }
    group = Line;
  }
  ProgramGroup = group;
  if (LinkFolderPath(Shell.ProgramsFolder, ProgramGroup).empty()) return;
  std::string folder;
  Shell.CreateGroupFolder(Shell.ProgramsFolder, ProgramGroup, folder);
}

void TQZInstallScript::CmdCreateProgramItems(std::string& Line, bool& IsCommand, int& Status) {
  const shell_folders folders{Shell.ProgramsFolder, Shell.StartMenuFolder, Shell.DesktopFolder,
                              Shell.StartupFolder};
  Shell.LinkFolder = LinkFolderFor(Line, folders, ProgramGroup);
  ui::busy_cursor busy;
  NextLine(Line, IsCommand, Status);
  while (Parameter(IsCommand, Status)) {
    CreateProgramItem(Line, TargetDir);
    NextLine(Line, IsCommand, Status);
  }
  if (GlobalShellLink) GlobalShellLink->RefreshFolders();
}

void TQZInstallScript::CreateProgramItem(const std::string& line, const std::string& target_dir) {
  if (target_dir.empty()) {
    Message(NoTargetMessage(line));
    return;
  }
  const program_item item = ParseProgramItem(line, target_dir);
  if (!item.has_program || !file_exists(item.target)) return;
  Shell.LinkWorkingDir = item.working_dir;
  int status = 0;
  std::string message;
  if (StaysInFolder(item.caption)) {
    Shell.CreateLink(item.caption, item.target, item.arguments, status, message);
  } else {
    status = -1;
  }
  if (status != 0) {
    Message("Can not create shortcut:\r" + (item.caption.empty() ? item.target : item.caption) +
            "\r" + "in folder:\r" + (Shell.LinkFolder.empty() ? "(none)" : Shell.LinkFolder));
  }
}

void TQZInstallScript::CmdCopyFiles(std::string& Line, bool& IsCommand, int& Status) {
  const std::string base = BaseDirectory(file_command::copy, Line, Directories());
  NextLine(Line, IsCommand, Status);
  ui::busy_cursor busy;
  while (Parameter(IsCommand, Status) && !Stopping()) {
    const std::string needed = GetField(1, Line);
    const line_path target = PathOfLine(GetField(2, Line), base);
    if (!target.ok) {
      Message(NoTargetMessage(Line));
    } else {
      for (;;) {
        ui::app().set_cursor(ui::cursor_kind::hourglass);
        if (View) View->process_messages();
        if (Stopping()) break;
        const std::string source = SourceDir + needed;
        if (file_exists(source)) {
          int status = 0;
          CopyFileIfNewer(source, target.path, status, LastError);
          if (status != 0 && AskAbortRetryIgnore(LastError) == answer::retry) continue;
          break;
        }
        TFormDialogNextDisk disk;
        disk.Location = SourceDir;
        disk.NeededFile = needed;
        ui::app().set_cursor(ui::cursor_kind::normal);
        if (disk.show_modal() != ui::mr_ok) {
          Abort();
          break;
        }
        SourceDir = WithTrailingBackslash(disk.Location);
        TFormMain* w = window();
        if (w && w->ButtonScript.visible()) WaitForNext(next_caption);
      }
    }
    if (Stopping()) break;
    NextLine(Line, IsCommand, Status);
  }
}

void TQZInstallScript::CmdDeleteFiles(std::string& Line, bool& IsCommand, int& Status) {
  const std::string base = BaseDirectory(file_command::remove, Line, Directories());
  const bool show_errors = HasOption(Line, "-showerror");
  NextLine(Line, IsCommand, Status);
  ui::busy_cursor busy;
  ForEachTarget(Line, IsCommand, Status, base, show_errors, line_itself,
                [this](const std::string& path) -> std::string {
                  if (View) View->process_messages();
                  if (!file_exists(path))
                    return "To be deleted file does not exist: \r" + path + "\r";
                  // Under Wine a link would take the file it points to along.
                  const bool gone =
                      IsUnixLink(path) ? RemoveUnixLink(path) : DeleteFileA(path.c_str()) != 0;
                  return gone ? std::string() : "Unable to delete file: \r" + path + "\r";
                });
}

void TQZInstallScript::CmdDeltree(std::string& Line, bool& IsCommand, int& Status) {
  const std::string base = BaseDirectory(file_command::deltree, Line, Directories());
  const bool show_errors = HasOption(Line, "-showerror");
  NextLine(Line, IsCommand, Status);
  ForEachTarget(Line, IsCommand, Status, base, show_errors, line_itself,
                [this](const std::string& path) -> std::string {
                  if (!directory_exists(path))
                    return "To be deleted directory does not exist: \r" + path + "\r";
                  DeleteTree(path, LastError);
                  return std::string();
                });
}

void TQZInstallScript::CmdOpenFile(std::string& Line, bool& IsCommand, int& Status) {
  const std::string base = BaseDirectory(file_command::open, Line, Directories());
  NextLine(Line, IsCommand, Status);
  ForEachTarget(Line, IsCommand, Status, base, true, OpenFileName,
                [](const std::string& path) -> std::string {
                  if (!ProgramFileExists(path))
                    return "To be opened file does not exist: \r" + path + "\r";
                  OpenWithAssociation(path, "");
                  return std::string();
                });
}

void TQZInstallScript::ForEachTarget(
    std::string& Line, bool& IsCommand, int& Status, const std::string& base, bool ask,
    std::string (*name_of)(const std::string& line),
    const std::function<std::string(const std::string& path)>& act) {
  while (Parameter(IsCommand, Status) && !Stopping()) {
    const line_path p = PathOfLine(name_of(Line), base);
    if (!p.ok) {
      Message(NoTargetMessage(Line));
    } else {
      for (;;) {
        const std::string problem = act(p.path);
        if (ask && !problem.empty() && AskAbortRetryIgnore(problem) == answer::retry) continue;
        break;
      }
    }
    if (Aborted) break;
    NextLine(Line, IsCommand, Status);
  }
}

void TQZInstallScript::Start(const run_command& run) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION pi{};
  std::string command_line = run.command_line;
  // The program is named on its own, so that no part of a path with blanks is ever
  // taken for a program; it starts in the installer's folder, beside its files.
  if (CreateProcessA(run.program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     InstallerDir.c_str(), &si, &pi)) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

void TQZInstallScript::CmdRun(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  while (Parameter(IsCommand, Status) && !Stopping()) {
    const run_command run = BuildRunCommand(Line, InstallerDir, file_exists);
    if (run.ok)
      Start(run);
    else
      Message(run.error);
    NextLine(Line, IsCommand, Status);
  }
}

}  // namespace

std::unique_ptr<TQZScript> MakeScript(const std::string& installer_dir) {
  return std::make_unique<TQZInstallScript>(installer_dir);
}

}  // namespace qz
