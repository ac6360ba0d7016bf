// Turning a file event's text into the file or program to start and its parameters.
#pragma once

#include <functional>
#include <string>

namespace reminder {

struct program_command {
  std::string program;
  std::string parameters;
  bool operator==(const program_command&) const = default;
};

// Whether a path names an existing file or folder.
using exists_fn = std::function<bool(const std::string& path)>;

// The text up to its first blank is the program and the rest its parameters (no blank:
// all of it is the program) when that first word names an existing file, or when nothing
// longer does. Otherwise the program is the longest run of words from the start, cut at a
// blank, that names an existing file, so that "C:\Program Files\App\app.exe notes.txt"
// starts app.exe with notes.txt.
program_command split_program(const std::string& text, const exists_fn& exists);

// The message when the shell cannot open the file or start the program.
constexpr const char* run_failed_message = "Unable to open file or run program";
// ShellExecute's results of 32 and less are errors.
constexpr bool run_succeeded(long long shell_result) { return shell_result > 32; }

}  // namespace reminder
