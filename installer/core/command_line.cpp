#include "installer/core/command_line.h"

#include <algorithm>
#include <string_view>

#include "installer/core/qz_strings.h"
#include "platform/portable/strings.h"

namespace qz {

void SplitQuoted(const std::string& text, std::vector<std::string>& list) {
  list.clear();
  std::string t = rt::trim(text);
  size_t open = t.find('"');
  if (open == std::string::npos) return;
  size_t close = t.find('"', open + 1);
  if (close == std::string::npos) return;
  list.push_back(rt::trim(t.substr(open + 1, close - open - 1)));
  list.push_back(rt::trim(t.substr(close + 1)));
}

std::vector<std::string> SplitCommaList(const std::string& text) {
  std::vector<std::string> list;
  int quotes = 0;
  size_t field_start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      ++quotes;
    } else if (text[i] == ',' && quotes % 2 == 0) {
      list.push_back(rt::trim(text.substr(field_start, i - field_start)));
      field_start = i + 1;
    }
  }
  // The last field, whatever its final character (a closing quote included).
  if (field_start < text.size()) list.push_back(rt::trim(text.substr(field_start)));
  return list;
}

std::string ExpandSystemRoot(const std::string& text, const std::string& windows_dir) {
  constexpr std::string_view placeholder = "%systemroot%";
  const size_t at = rt::lower_case(text).find(placeholder);
  if (at == std::string::npos) return text;
  std::string out = text;
  out.replace(at, placeholder.size(), windows_dir);
  return out;
}

std::string unquoted(const std::string& path) {
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    return path.substr(1, path.size() - 2);
  }
  return path;
}

namespace {

// A character of an environment variable's name: "%l" followed by one begins a variable
// (such as %localappdata%), not the document placeholder.
bool name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The command's text with the document's placeholders filled and "%*" dropped, as
// build_open_command says; `filled` tells whether a placeholder was there.
std::string fill_document(const std::string& command, const std::string& path,
                          const std::function<std::string(const std::string&)>& expand_env,
                          bool& filled) {
  std::string out;
  std::string literal;
  filled = false;
  auto flush = [&] {
    out += expand_env(literal);
    literal.clear();
  };
  for (size_t i = 0; i < command.size(); ++i) {
    char next = i + 1 < command.size() ? command[i + 1] : '\0';
    char after = i + 2 < command.size() ? command[i + 2] : '\0';
    bool document = next == '1' || ((next == 'l' || next == 'L') && !name_char(after));
    if (command[i] == '%' && document) {
      // Quotes go round the path only where the placeholder is a whole argument of its
      // own: inside a quoted argument ("/open=%1") they would end that argument early.
      const bool in_quotes = std::count(command.begin(), command.begin() + i, '"') % 2 == 1;
      const bool whole = (i == 0 || command[i - 1] == ' ') && (after == '\0' || after == ' ');
      flush();
      out += in_quotes || !whole ? path : "\"" + path + "\"";
      filled = true;
      ++i;
    } else if (command[i] == '%' && next == '*') {
      // A dropped "%*" takes its quotes and the blanks before it along.
      ++i;
      if (!literal.empty() && literal.back() == '"' && i + 1 < command.size() &&
          command[i + 1] == '"') {
        literal.pop_back();
        ++i;
      }
      while (!literal.empty() && literal.back() == ' ') literal.pop_back();
    } else {
      literal += command[i];
    }
  }
  flush();
  return out;
}

}  // namespace

std::string find_with_exe(const std::string& name, const program_finder& find) {
  if (name.empty()) return "";
  std::string path = find(name);
  return path.empty() ? find(name + ".exe") : path;
}

std::string build_open_command(const std::string& command, const std::string& file,
                               const std::function<std::string(const std::string&)>& expand_env) {
  const std::string path = unquoted(file);
  bool filled = false;
  std::string out = fill_document(command, path, expand_env, filled);
  if (!filled) out = rt::trim(out) + " \"" + path + "\"";
  return out;
}

program_split split_program(const std::string& command_line, const program_finder& find) {
  program_split split;
  const std::string t = rt::trim(command_line);
  size_t rest = std::string::npos;  // where the arguments begin
  std::string path;
  if (!t.empty() && t[0] == '"') {
    const size_t close = t.find('"', 1);
    split.written = t.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (close != std::string::npos) rest = close + 1;
    path = find_with_exe(split.written, find);
  } else {
    // The longest prefix first: a shorter one may name a program that only looks like
    // the start of a path with blanks.
    for (size_t end = t.size(); end != std::string::npos && end > 0; end = t.rfind(' ', end - 1)) {
      path = find_with_exe(rt::trim_right(t.substr(0, end)), find);
      if (!path.empty()) {
        split.written = rt::trim_right(t.substr(0, end));
        rest = end;
        break;
      }
    }
    if (path.empty()) {
      rest = t.find(' ');
      split.written = t.substr(0, rest);
    }
  }
  split.found = !path.empty();
  split.program = split.found ? path : split.written;
  if (rest != std::string::npos) split.arguments = rt::trim(t.substr(rest));
  return split;
}

program_start build_open_start(const std::string& command, const std::string& file,
                               const std::function<std::string(const std::string&)>& expand_env,
                               const program_finder& find) {
  const std::string path = unquoted(file);
  // The program's text as the system takes it: variables expanded, and a placeholder
  // (the "%1" of the command that starts programs themselves) the document.
  auto program_text = [&](const std::string& text, bool& filled) {
    std::string out = fill_document(text, path, expand_env, filled);
    if (filled) out.erase(std::remove(out.begin(), out.end(), '"'), out.end());
    return rt::trim(out);
  };
  const program_split split = split_program(command, [&](const std::string& name) {
    bool filled = false;
    return find(program_text(name, filled));
  });
  bool document_is_program = false;
  const std::string written = program_text(split.written, document_is_program);
  program_start start;
  start.found = split.found;
  start.program = split.found ? split.program : written;
  bool filled = false;
  std::string arguments = rt::trim(fill_document(split.arguments, path, expand_env, filled));
  if (!filled && !document_is_program) {
    arguments += (arguments.empty() ? "\"" : " \"") + path + "\"";
  }
  start.command_line = "\"" + start.program + "\"" + (arguments.empty() ? "" : " " + arguments);
  return start;
}

}  // namespace qz
