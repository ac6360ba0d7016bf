#include "installer/win32/association.h"

#include <windows.h>

#include <vector>

#include "installer/core/command_line.h"
#include "installer/core/errors.h"
#include "installer/core/paths.h"
#include "installer/core/qz_strings.h"
#include "installer/win32/file_util.h"
#include "installer/win32/registry.h"
#include "platform/portable/strings.h"
#include "platform/win32/handles.h"

namespace qz {

namespace {

std::string expand_environment(const std::string& text) {
  if (text.find('%') == std::string::npos) return text;
  DWORD n = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
  if (n == 0) return text;
  std::vector<char> buf(n + 1, '\0');
  if (ExpandEnvironmentStringsA(text.c_str(), buf.data(), n + 1) == 0) return text;
  return std::string(buf.data());
}

// The default value of a key of the classes root. The user's own classes come first,
// as in the merged view that Windows gives of HKEY_CLASSES_ROOT (Wine's has only the
// machine's classes).
bool read_class_value(registry_reader& registry, const std::string& key, std::string& value) {
  RegistryRootKey = HKEY_CURRENT_USER;
  bool found = false;
  try {
    found = ReadRegistryString(registry, "\\Software\\Classes\\" + key, "", value);
  } catch (...) {
    RegistryRootKey = HKEY_CLASSES_ROOT;  // left so, also when a value is not text
    throw;
  }
  RegistryRootKey = HKEY_CLASSES_ROOT;
  return found || ReadRegistryString(registry, "\\" + key, "", value);
}

// A program that a command line names: a full path as it stands, a bare name in the
// system folder or the Windows folder (where the rundll32.exe and notepad.exe of
// registered commands live); never a name taken from the current directory.
std::string find_program(const std::string& name) {
  if (name.empty()) return "";
  if (IsAbsolutePath(name)) return name.front() != '"' && file_exists(name) ? name : "";
  if (name.find_first_of("\\/:") != std::string::npos) return "";
  for (const std::string& folder : {GetSystemDir(), GetWindowsDir()})
    if (file_exists(folder + name)) return folder + name;
  return "";
}

}  // namespace

void ExpandSystemRoot(const std::string& text, std::string& result) {
  result = ExpandSystemRoot(text, GetWindowsDir());
}

bool GetAssociatedCommand(const std::string& extension, std::string& command) {
  RegistryRootKey = HKEY_CLASSES_ROOT;
  registry_reader registry;
  std::string type;
  if (!read_class_value(registry, extension, type)) return false;
  std::string value;
  if (!read_class_value(registry, type + "\\shell\\open\\command", value)) return false;
  ExpandSystemRoot(value, command);
  return true;
}

namespace {

// What opening the file starts through its association; false when there is none.
bool association_start(const std::string& bare, const std::string& extension,
                       program_start& start) {
  std::string ext = rt::trim(extension).empty() ? file_extension(bare) : extension;
  std::string command;
  if (ext.empty() || !GetAssociatedCommand(ext, command)) return false;
  start = build_open_start(command, bare, expand_environment, find_program);
  return true;
}

void refuse_long(const std::string& command_line) {
  if (command_line.size() > max_command_line) {
    throw command_line_error("CommandLine too long\r" + command_line);
  }
}

std::string not_found(const std::string& program) {
  return "Program not found:\r" + program + "\r";
}

}  // namespace

bool build_association_command_line(const std::string& file, const std::string& extension,
                                    std::string& command_line) {
  // A file that comes in double quotes has its extension before the closing quote.
  const std::string bare = unquoted(file);
  program_start start;
  const bool associated = association_start(bare, extension, start);
  command_line = associated ? start.command_line : "\"" + bare + "\"";
  return associated;
}

open_result OpenWithAssociation(const std::string& file, const std::string& extension) {
  open_result result;
  const std::string bare = unquoted(file);
  program_start start;
  result.associated = association_start(bare, extension, start);
  if (!result.associated) {
    result.problem = RunCommandLine("\"" + bare + "\"");
    return result;
  }
  // The program is the one found already: the command line is not taken apart again.
  refuse_long(start.command_line);
  result.problem =
      start.found ? start_program(start.program, start.command_line, "") : not_found(start.program);
  return result;
}

std::string RunCommandLine(const std::string& command_line) {
  refuse_long(command_line);
  const program_split split = split_program(command_line, find_program);
  if (!split.found) return not_found(split.program);
  return start_program(split.program, command_line, "");
}

std::string start_program(const std::string& program, const std::string& command_line,
                          const std::string& directory) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION pi{};
  std::string line = command_line;  // CreateProcessA may write into it
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.empty() ? nullptr : directory.c_str(), &si, &pi)) {
    return rt::format("Unable to run program (error %lu):\r", GetLastError()) + command_line;
  }
  ui::kernel_handle thread(pi.hThread), process(pi.hProcess);
  return "";
}

}  // namespace qz
