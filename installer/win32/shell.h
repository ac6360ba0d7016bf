// The user's Start-menu and desktop folders, shortcut files, and the OLE set-up of the
// program.
#pragma once

#include <memory>
#include <string>

namespace qz {

class TQZ_Shell {
 public:
  // Reads the four folders from the Shell Folders key of the current user.
  TQZ_Shell();

  // Writes caption + ".lnk" into LinkFolder for an existing target file. A missing
  // target gives status 0 and no shortcut, as before. An empty caption or an empty
  // LinkFolder makes no file (status_cannot_open); a shortcut that cannot be saved gives
  // status_cannot_make.
  // Throws ole_error when the shell-link object cannot be made.
  void CreateLink(const std::string& caption, const std::string& target,
                  const std::string& arguments, int& status, std::string& message);
  // LinkFolder := base + name, made when missing (each level of a nested name);
  // nothing when base is not a folder.
  void CreateGroupFolder(const std::string& base, const std::string& name, std::string& folder);
  void SetLinkFolder(const std::string& base, const std::string& sub, std::string& folder);

  std::string ProgramsFolder;
  std::string StartMenuFolder;
  std::string DesktopFolder;
  std::string StartupFolder;
  std::string LinkWorkingDir;
  std::string LinkFolder;
};

class TQZ_ShellLink {
 public:
  TQZ_ShellLink() { Clear(); }
  void Clear();
  // Renames FolderName away and back twice, so that the shell shows it anew.
  void RefreshFolders();

  std::string FolderName;
  std::string link_name;
  std::string base_folder_name;
  std::string target_path;
  std::string Arguments;
  std::string WorkingDir;
  std::string Description;
  std::string icon_path;
  std::string hot_key_text;
  int icon_index = 0;
  int show_command = 0;
  int hot_key = 0;
};

// The program's one shell-link object; exists while a file_and_shell_unit does.
extern TQZ_ShellLink* GlobalShellLink;

// Initialises OLE for the thread and makes GlobalShellLink; the end of its life frees
// GlobalShellLink and ends OLE. The program keeps one around its main window.
class file_and_shell_unit {
 public:
  file_and_shell_unit();
  ~file_and_shell_unit();
  file_and_shell_unit(const file_and_shell_unit&) = delete;
  file_and_shell_unit& operator=(const file_and_shell_unit&) = delete;

 private:
  std::unique_ptr<TQZ_ShellLink> link_;
};

}  // namespace qz
