#include "installer/core/command_line.h"

#include <algorithm>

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
  std::string out = rt::lower_case(text);
  ReplaceFirst("%systemroot%", out, windows_dir);
  return out;
}

namespace {

// A character of an environment variable's name: "%l" followed by one begins a variable
// (such as %localappdata%), not the document placeholder.
bool name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string unquoted(const std::string& path) {
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    return path.substr(1, path.size() - 2);
  }
  return path;
}

}  // namespace

std::string BuildOpenCommand(const std::string& command, const std::string& file,
                             const std::function<std::string(const std::string&)>& expand_env) {
  const std::string path = unquoted(file);
  std::string out;
  std::string literal;
  bool filled = false;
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
  if (!filled) out = rt::trim(out) + " \"" + path + "\"";
  return out;
}

}  // namespace qz
