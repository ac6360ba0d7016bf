#include "reminder/core/program_run.h"

namespace reminder {

namespace {

program_command split_at(const std::string& text, std::size_t blank) {
  if (blank == std::string::npos) return {text, ""};
  return {text.substr(0, blank), text.substr(blank + 1)};
}

}  // namespace

program_command split_program(const std::string& text, const exists_fn& exists) {
  const std::size_t first = text.find(' ');
  if (first == std::string::npos || exists(text.substr(0, first))) return split_at(text, first);
  if (exists(text)) return {text, ""};
  for (std::size_t blank = text.rfind(' '); blank != std::string::npos && blank > first;
       blank = text.rfind(' ', blank - 1)) {
    if (exists(text.substr(0, blank))) return split_at(text, blank);
  }
  return split_at(text, first);
}

}  // namespace reminder
