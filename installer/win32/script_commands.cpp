// The interpreter the wizard window runs: the portable one with the commands that
// need the file system, the shell and the dialogs.
#include <windows.h>

#include <functional>

#include "installer/core/errors.h"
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

// The one absolute form of a directory the script or the user names: relative to the
// installer's folder, with "." and ".." resolved, ending in a backslash.
std::string full_directory(const std::string& entry) {
  const std::string absolute = MakeAbsolutePath(rt::trim(entry));
  char buf[MAX_PATH * 2] = {};
  const DWORD n = GetFullPathNameA(absolute.c_str(), sizeof buf, buf, nullptr);
  return WithTrailingBackslash(n > 0 && n < sizeof buf ? std::string(buf, n) : absolute);
}

// MakeDirPath's "already exists" is success only when a directory stands there; a file
// of the directory's name is no place to install into.
int made_status(const std::string& path, int status) {
  return status == status_already_exists && folder_exists(path) ? status_ok : status;
}

enum class answer { abort, retry, ignore };

// The target a delete or deltree line names: the line as it stands.
std::string line_itself(const std::string& line) { return line; }

class install_script : public TQZScript {
 public:
  explicit install_script(const std::string& installer_dir) : TQZScript(installer_dir) {}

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
  // The prompt of the directory and group commands: Edit1 with its key filter and the
  // More button's chooser, until Next.
  void prompt(const std::string& caption, const std::string& text, bool directory);
  std::string edit_text(const std::string& fallback) { return View ? View->edit_text() : fallback; }
  void show_message(const std::string& text) {
    if (Dialogs) Dialogs->show_message(text);
  }
  void beep() {
    if (Dialogs) Dialogs->beep(simple_beep);
  }
  // The beep, then an error box with Abort, Retry and Ignore; Abort ends the run.
  answer ask_abort_retry_ignore(const std::string& text);
  base_directories directories() const {
    return {GetWindowsDir(), GetSystemDir(), SourceDir, TargetDir, InstallerDir};
  }
  bool parameter(bool IsCommand, int Status) const {
    return !IsCommand && Status == run_status::go_on;
  }
  // The parameter lines of a file command, each naming a target below base (name_of
  // takes its name from the line): each one resolved is acted on, and a problem the action
  // tells of is asked about (Abort, Retry, Ignore) when ask is set, Retry acting again. A
  // line that names no target is reported; Abort ends the lines.
  void for_each_target(std::string& Line, bool& IsCommand, int& Status, const std::string& base,
                       bool ask, std::string (*name_of)(const std::string& line),
                       const std::function<std::string(const std::string& path)>& act);
};

void install_script::prompt(const std::string& caption, const std::string& text, bool directory) {
  ShowLabel(caption);
  ShowEditBox(text, false);
  if (View) {
    View->set_edit_key_filter([this, directory](char key) {
      if (directory ? directory_key_accepted(key) : group_key_accepted(key)) return true;
      beep();
      return false;
    });
    View->set_more_button([this, directory] {
      if (directory)
        ChooseDirectory();
      else
        ChooseProgramGroup();
    });
  }
  WaitForNext(next_caption);
  if (View) View->set_more_button(nullptr);
}

void install_script::ChooseDirectory() {
  TFormDirBox box;
  box.AllowCreateDir = true;
  box.Directory = "c:\\";
  if (box.show_modal() == ui::mr_ok && View) View->set_edit_text(box.Directory);
}

void install_script::ChooseProgramGroup() {
  TFormProgramGroupBox box;
  box.AllowCreateGroup = true;
  const bool ok = box.show_modal() == ui::mr_ok;
  // Only a group the user chose; "<selected not found>" would end up as a folder name.
  if (is_chosen_group(ok, box.SelectedGroup) && View) {
    View->set_edit_text(box.SelectedGroup);
    View->process_messages();
  }
}

answer install_script::ask_abort_retry_ignore(const std::string& text) {
  beep();
  ui::app().set_cursor(ui::cursor_kind::normal);
  const int r = ui::message_dlg(text, ui::msg_type::error, ui::msg_buttons::abort_retry_ignore);
  if (r == ui::mr_abort) {
    Abort();
    return answer::abort;
  }
  return r == ui::mr_retry ? answer::retry : answer::ignore;
}

void install_script::CmdCreateDirectory(std::string& Line, bool& IsCommand, int& Status) {
  bool ask = !has_option(Line, "-noask");
  NextLine(Line, IsCommand, Status);
  if (!parameter(IsCommand, Status)) return;
  const std::string default_dir = Line;
  for (;;) {
    std::string entry = default_dir;
    if (ask) {
      prompt("Install directory", default_dir, true);
      if (stopping()) return;
      entry = edit_text(default_dir);
    }
    // A blank entry would make the installation's files land in whatever the current
    // directory is: it is refused like a directory that cannot be made.
    std::string target;
    std::string message;
    int status = status_cannot_make;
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
    show_message("Unable to create directory\r" + target + "\r" + "\r" +
                 "specify another directory.");
    ask = true;
  }
}

void install_script::CmdCreateSubdirectory(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!parameter(IsCommand, Status)) return;
  if (TargetRootDir.empty()) {
    show_message(no_target_message(Line));
    Status = status_cannot_make;
    return;
  }
  TargetDir = TargetRootDir + WithTrailingBackslash(Line);
  std::string message;
  MakeDirPath(TargetDir, Status, message);
  Status = made_status(TargetDir, Status);
  LastError = message;
  if (Status != 0) show_message("Unable to create directory\r" + TargetDir + "\r");
}

void install_script::CmdSetTargetDirectory(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!parameter(IsCommand, Status)) return;
  const std::string candidate = TargetRootDir + WithTrailingBackslash(Line);
  if (!TargetRootDir.empty() && folder_exists(candidate)) {
    TargetDir = candidate;
    return;
  }
  beep();
  show_message("Set target directory: \r" + candidate + "\r" + "does not exist");
}

void install_script::CmdSetTargetRootDirectory(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!parameter(IsCommand, Status)) return;
  const std::string root = rt::trim(Line).empty() ? "" : full_directory(Line);
  if (!root.empty() && folder_exists(root)) {
    TargetRootDir = root;
    TargetDir = root;
    return;
  }
  beep();
  show_message("Set Target Root Directory: \r" + Line + "\r" + "does not exist");
}

void install_script::CmdSetSourceDirectory(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  if (!parameter(IsCommand, Status)) return;
  SourceDir = InstallerDir + WithTrailingBackslash(Line);
}

void install_script::CmdCreateProgramGroup(std::string& Line, bool& IsCommand, int& Status) {
  const bool ask = !has_option(Line, "-noask");
  NextLine(Line, IsCommand, Status);
  if (!parameter(IsCommand, Status)) return;
  std::string group;
  if (ask) {
    prompt("Program group:", Line, false);
    while (!stopping() && !IsValidGroupName(edit_text(Line))) {
      show_message("Invalid program group name: \r" + edit_text(Line) + "\r" +
                   "specify another program group name.");
      WaitForNext(next_caption);
    }
    if (stopping()) return;
    group = edit_text(Line);
  } else {
    // The script's own name is taken as it is, as long as it stays below Programs.
    if (!stays_in_folder(Line)) {
      beep();
      show_message("Invalid program group name: \r" + Line + "\r");
      return;
    }
    group = Line;
  }
  ProgramGroup = group;
  if (link_folder_path(Shell.ProgramsFolder, ProgramGroup).empty()) return;
  std::string folder;
  Shell.CreateGroupFolder(Shell.ProgramsFolder, ProgramGroup, folder);
}

void install_script::CmdCreateProgramItems(std::string& Line, bool& IsCommand, int& Status) {
  const shell_folders folders{Shell.ProgramsFolder, Shell.StartMenuFolder, Shell.DesktopFolder,
                              Shell.StartupFolder};
  Shell.LinkFolder = link_folder_for(Line, folders, ProgramGroup);
  ui::busy_cursor busy;
  NextLine(Line, IsCommand, Status);
  while (parameter(IsCommand, Status)) {
    CreateProgramItem(Line, TargetDir);
    NextLine(Line, IsCommand, Status);
  }
  if (GlobalShellLink) GlobalShellLink->RefreshFolders();
}

void install_script::CreateProgramItem(const std::string& line, const std::string& target_dir) {
  if (target_dir.empty()) {
    show_message(no_target_message(line));
    return;
  }
  const program_item item = parse_program_item(line, target_dir);
  if (!item.has_program || !file_exists(item.target)) return;
  Shell.LinkWorkingDir = item.working_dir;
  int status = 0;
  std::string message;
  if (stays_in_folder(item.caption)) {
    Shell.CreateLink(item.caption, item.target, item.arguments, status, message);
  } else {
    status = status_cannot_open;
  }
  if (status != 0) {
    show_message("Can not create shortcut:\r" +
                 (item.caption.empty() ? item.target : item.caption) + "\r" + "in folder:\r" +
                 (Shell.LinkFolder.empty() ? "(none)" : Shell.LinkFolder));
  }
}

void install_script::CmdCopyFiles(std::string& Line, bool& IsCommand, int& Status) {
  const std::string base = base_directory(file_command::copy, Line, directories());
  NextLine(Line, IsCommand, Status);
  ui::busy_cursor busy;
  while (parameter(IsCommand, Status) && !stopping()) {
    const std::string needed = GetField(1, Line);
    const line_path target = path_of_line(GetField(2, Line), base);
    if (!target.ok) {
      show_message(no_target_message(Line));
    } else {
      for (;;) {
        ui::app().set_cursor(ui::cursor_kind::hourglass);
        if (View) View->process_messages();
        if (stopping()) break;
        const std::string source = SourceDir + needed;
        if (file_exists(source)) {
          int status = 0;
          CopyFileIfNewer(source, target.path, status, LastError);
          if (status != 0 && ask_abort_retry_ignore(LastError) == answer::retry) continue;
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
        if (View && View->next_button_visible()) WaitForNext(next_caption);
      }
    }
    if (stopping()) break;
    NextLine(Line, IsCommand, Status);
  }
}

void install_script::CmdDeleteFiles(std::string& Line, bool& IsCommand, int& Status) {
  const std::string base = base_directory(file_command::remove, Line, directories());
  const bool show_errors = has_option(Line, "-showerror");
  NextLine(Line, IsCommand, Status);
  ui::busy_cursor busy;
  for_each_target(Line, IsCommand, Status, base, show_errors, line_itself,
                  [this](const std::string& path) -> std::string {
                    if (View) View->process_messages();
                    if (!file_exists(path))
                      return "To be deleted file does not exist: \r" + path + "\r";
                    // Under Wine a link would take the file it points to along.
                    const bool gone = is_unix_link(path) ? remove_unix_link(path)
                                                         : DeleteFileA(path.c_str()) != 0;
                    return gone ? std::string() : "Unable to delete file: \r" + path + "\r";
                  });
}

void install_script::CmdDeltree(std::string& Line, bool& IsCommand, int& Status) {
  const std::string base = base_directory(file_command::deltree, Line, directories());
  const bool show_errors = has_option(Line, "-showerror");
  NextLine(Line, IsCommand, Status);
  for_each_target(Line, IsCommand, Status, base, show_errors, line_itself,
                  [this](const std::string& path) -> std::string {
                    const std::string missing =
                        "To be deleted directory does not exist: \r" + path + "\r";
                    if (!folder_exists(path)) return missing;
                    // A directory that cannot be removed raises, which ends the run with its
                    // message; false is a directory that went away since the test above.
                    return DeleteTree(path, LastError) ? std::string() : missing;
                  });
}

void install_script::CmdOpenFile(std::string& Line, bool& IsCommand, int& Status) {
  const std::string base = base_directory(file_command::open, Line, directories());
  NextLine(Line, IsCommand, Status);
  for_each_target(Line, IsCommand, Status, base, true, open_file_name,
                  [](const std::string& path) -> std::string {
                    if (!ProgramFileExists(path))
                      return "To be opened file does not exist: \r" + path + "\r";
                    return OpenWithAssociation(path, "").problem;
                  });
}

void install_script::for_each_target(
    std::string& Line, bool& IsCommand, int& Status, const std::string& base, bool ask,
    std::string (*name_of)(const std::string& line),
    const std::function<std::string(const std::string& path)>& act) {
  while (parameter(IsCommand, Status) && !stopping()) {
    const line_path p = path_of_line(name_of(Line), base);
    if (!p.ok) {
      show_message(no_target_message(Line));
    } else {
      for (;;) {
        const std::string problem = act(p.path);
        if (ask && !problem.empty() && ask_abort_retry_ignore(problem) == answer::retry) continue;
        break;
      }
    }
    if (Aborted) break;
    NextLine(Line, IsCommand, Status);
  }
}

void install_script::CmdRun(std::string& Line, bool& IsCommand, int& Status) {
  NextLine(Line, IsCommand, Status);
  while (parameter(IsCommand, Status) && !stopping()) {
    const run_command run = build_run_command(Line, InstallerDir, file_exists);
    // It starts in the installer's folder, beside its files.
    const std::string problem =
        run.ok ? start_program(run.program, run.command_line, InstallerDir) : run.error;
    if (!problem.empty()) show_message(problem);
    NextLine(Line, IsCommand, Status);
  }
}

}  // namespace

std::unique_ptr<TQZScript> make_script(const std::string& installer_dir) {
  return std::make_unique<install_script>(installer_dir);
}

}  // namespace qz
