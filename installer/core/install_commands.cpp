#include "installer/core/install_commands.h"

#include <utility>
#include <vector>

#include "installer/core/command_line.h"
#include "installer/core/paths.h"
#include "installer/core/script.h"
#include "platform/portable/strings.h"

namespace qz {

namespace {

bool common_key(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u == 8 || u == ' ' || u == '-' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
         (u >= 'a' && u <= 'z') || u == '_' || u == '~';
}

// The characters that cmd treats specially in a command line, and the line ends.
constexpr const char* cmd_special = "&|<>^%\"\r\n";

bool is_batch_file(const std::string& program) {
  // Windows drops the dots and blanks at a name's end: "x.bat." is a batch file too.
  std::string name = program;
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  const std::string ext = rt::lower_case(file_extension(name));
  return ext == ".bat" || ext == ".cmd";
}

}  // namespace

bool directory_key_accepted(char c) { return common_key(c) || c == '\\'; }

bool group_key_accepted(char c) { return common_key(c); }

std::string link_folder_path(const std::string& base, const std::string& sub) {
  if (!IsAbsolutePath(base) || base.front() == '"' || !stays_in_folder(sub)) return "";
  return WithTrailingBackslash(base) + sub;
}

std::string link_folder_for(const std::string& command_text, const shell_folders& folders,
                            const std::string& program_group) {
  const std::pair<const char*, const std::string*> options[] = {
      {"-startup", &folders.startup},
      {"-desktop", &folders.desktop},
      {"-programs", &folders.programs},
      {"-startmenu", &folders.start_menu},
  };
  for (const auto& [option, folder] : options)
    if (has_option(command_text, option)) return link_folder_path(*folder, "");
  return link_folder_path(folders.programs, program_group);
}

program_item parse_program_item(const std::string& line, const std::string& target_dir) {
  program_item item;
  const std::vector<std::string> fields = SplitCommaList(line);
  if (!fields.empty()) {
    std::vector<std::string> parts;
    SplitQuoted(fields[0], parts);
    if (parts.size() == 2 && !parts[0].empty()) {
      item.has_program = true;
      item.target = WithTrailingBackslash(target_dir) + parts[0];
      item.arguments = parts[1];
    }
  }
  if (fields.size() >= 2) item.caption = fields[1];
  item.working_dir = fields.size() >= 3 && !fields[2].empty() ? fields[2] : target_dir;
  return item;
}

std::string base_directory(file_command command, const std::string& command_text,
                           const base_directories& dirs) {
  if (command == file_command::open) {
    if (has_option(command_text, "-sourcedir")) return dirs.source;
    if (has_option(command_text, "-targetdir")) return dirs.target;
  }
  if (has_option(command_text, "-windir")) return dirs.windows;
  if (has_option(command_text, "-systemdir")) return dirs.system;
  return command == file_command::open ? dirs.installer : dirs.target;
}

line_path path_of_line(const std::string& line, const std::string& base) {
  if (IsAbsolutePath(line)) return {true, line};
  if (rt::trim(base).empty()) return {};
  return {true, WithTrailingBackslash(base) + line};
}

std::string open_file_name(const std::string& line) {
  const std::string t = rt::trim(line);
  if (t.empty() || t[0] != '"') return t;
  const size_t close = t.find('"', 1);
  return rt::trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

std::string no_target_message(const std::string& line) {
  return "No target directory for:\r" + line;
}

run_command build_run_command(const std::string& line, const std::string& installer_dir,
                              const std::function<bool(const std::string&)>& file_exists) {
  run_command run;
  const std::string t = rt::trim(line);
  const std::string dir = WithTrailingBackslash(installer_dir);
  std::string program;
  std::string arguments;
  if (!t.empty() && t[0] == '"') {
    const size_t close = t.find('"', 1);
    program = t.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (close != std::string::npos) arguments = rt::trim(t.substr(close + 1));
    program = dir + program;
  } else {
    // The shortest prefix up to a blank that is a program below the installer's folder.
    const program_finder below_dir = [&](const std::string& name) {
      return file_exists(dir + name) ? dir + name : std::string();
    };
    size_t end = 0;
    do {
      end = t.find(' ', end + 1);
      program = find_with_exe(t.substr(0, end), below_dir);
    } while (program.empty() && end != std::string::npos);
    if (program.empty()) {
      end = t.find(' ');
      program = dir + t.substr(0, end);
    }
    if (end != std::string::npos) arguments = rt::trim(t.substr(end));
  }
  run.program = program;
  run.command_line = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
  // Windows hands a batch file's whole command line to cmd, which reads it again: one of
  // its own characters in the arguments would run more than the script says
  // ("echo.bat safe & evil.bat").
  if (is_batch_file(program) && arguments.find_first_of(cmd_special) != std::string::npos) {
    run.error = batch_arguments_refused + t;
    return run;
  }
  if (run.command_line.size() > longest_run_command_line) {
    run.error = "CommandLine too long\r" + run.command_line;
    return run;
  }
  run.ok = true;
  return run;
}

}  // namespace qz
