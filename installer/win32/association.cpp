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
bool read_class_value(Registry& registry, const std::string& key, std::string& value) {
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

}  // namespace

void ExpandSystemRoot(const std::string& text, std::string& result) {
  result = ExpandSystemRoot(text, GetWindowsDir());
}

bool GetAssociatedCommand(const std::string& extension, std::string& command) {
  RegistryRootKey = HKEY_CLASSES_ROOT;
  Registry registry;
  std::string type;
  if (!read_class_value(registry, extension, type)) return false;
  std::string value;
  if (!read_class_value(registry, type + "\\shell\\open\\command", value)) return false;
  ExpandSystemRoot(rt::lower_case(value), command);
  return true;
}

bool BuildAssociationCommandLine(const std::string& file, const std::string& extension,
                                 std::string& command_line) {
  // A file that comes in double quotes has its extension before the closing quote.
  std::string bare = file;
  if (bare.size() >= 2 && bare.front() == '"' && bare.back() == '"') {
    bare = bare.substr(1, bare.size() - 2);
  }
  std::string ext = rt::trim(extension).empty() ? FileExtension(bare) : extension;
  std::string command;
  if (!ext.empty() && GetAssociatedCommand(ext, command)) {
    command_line = BuildOpenCommand(command, file, expand_environment);
    return true;
  }
  bool blank = file.find(' ') != std::string::npos;
  bool quoted = !file.empty() && file.front() == '"';
  command_line = blank && !quoted ? "\"" + file + "\"" : file;
  return false;
}

bool OpenWithAssociation(const std::string& file, const std::string& extension) {
  std::string command_line;
  bool associated = BuildAssociationCommandLine(file, extension, command_line);
  RunCommandLine(command_line);
  return associated;
}

void RunCommandLine(const std::string& command_line) {
  if (command_line.size() > max_command_line) {
    throw command_line_error("CommandLine too long\r" + command_line);
  }
  WinExec(command_line.c_str(), SW_SHOW);
}

}  // namespace qz
