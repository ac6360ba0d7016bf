// The decisions of the directory, group, shortcut, copy, delete, open and run commands:
// which characters the prompts take, what a program-item line says, where shortcuts go,
// which folder a file line is taken from, and the command line that "run" starts.
// Nothing here touches the file system; the Win32 side asks through `file_exists`.
#pragma once

#include <functional>
#include <string>

namespace qz {

// The prompts' key filters: backspace, blank, - digits letters _ ~, and for the
// directory prompt also the backslash. Everything else is refused with a beep.
bool directory_key_accepted(char c);
bool group_key_accepted(char c);

// The folder a shortcut is written into: base + sub. Empty (no folder) when the base
// is not absolute (a Shell Folders value was missing) or the sub-folder would leave it
// (stays_in_folder).
std::string link_folder_path(const std::string& base, const std::string& sub);

// The user's folders that "create program items" can write into.
struct shell_folders {
  std::string programs, start_menu, desktop, startup;
};

// The folder that the options of "create program items" select: -startup, -desktop,
// -programs, -startmenu in this order, else the program group below Programs.
std::string link_folder_for(const std::string& command_text, const shell_folders& folders,
                            const std::string& program_group);

// One line of "create program items": "program" arguments, caption, working directory.
struct program_item {
  bool has_program = false;  // a non-empty program in double quotes
  std::string target;        // the program below the target directory
  std::string arguments;
  std::string caption;
  std::string working_dir;  // the target directory when the line gives none
};
program_item parse_program_item(const std::string& line, const std::string& target_dir);

// The commands that take paths from their parameter lines.
enum class file_command { copy, remove, deltree, open };

struct base_directories {
  std::string windows, system, source, target, installer;
};

// The base of a command's relative lines, by its options: -windir, -systemdir, else the
// target directory; "open file" has -sourcedir, -targetdir, -windir, -systemdir and
// otherwise takes its lines from the installer's folder.
std::string base_directory(file_command command, const std::string& command_text,
                           const base_directories& dirs);

// The path a parameter line names: an absolute line as it is, a relative one below the
// base. No path (`ok` false) for a relative line while the base is empty: it would be
// taken from whatever the current directory is.
struct line_path {
  bool ok = false;
  std::string path;
};
line_path path_of_line(const std::string& line, const std::string& base);

// The file an "open file" line names: a line that begins with a double quote names
// the text up to the closing quote.
std::string open_file_name(const std::string& line);

// The message for a line that is skipped because no target directory is set.
std::string no_target_message(const std::string& line);

// The program "run" starts and its command line. A quoted line names the program
// between the quotes; an unquoted one the shortest blank-delimited prefix that is an
// existing file below the installer's folder (also tried with ".exe"), else its first
// word. The program is always quoted in the command line, so a folder with blanks can
// never start another program. A command line over 255 characters is refused, and so is
// a batch file (.bat, .cmd) whose arguments hold a character that cmd treats specially
// (& | < > ^ % " or a line end); a program file keeps its arguments as written.
struct run_command {
  bool ok = false;
  std::string program;       // full path, for CreateProcessA's application name
  std::string command_line;  // "program" arguments
  std::string error;         // why it is refused
};
constexpr size_t longest_run_command_line = 255;
// The message for a refused batch file, before the script's line.
constexpr const char* batch_arguments_refused =
    "A batch file is not run with & | < > ^ % \" or a line end in its arguments:\r";
run_command build_run_command(const std::string& line, const std::string& installer_dir,
                              const std::function<bool(const std::string&)>& file_exists);

}  // namespace qz
