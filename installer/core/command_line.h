// Taking script lines apart and building the command that opens a document.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qz {

// Longest command line that RunCommandLine starts.
constexpr size_t max_command_line = 250;

// The text between the first two double quotes (trimmed) and the text behind the
// second (trimmed); an empty list when the text holds fewer than two quotes.
void SplitQuoted(const std::string& text, std::vector<std::string>& list);

// Fields separated by commas outside double quotes, each trimmed; the quotes stay in
// the fields. A text ending in a comma gives no empty last field.
std::vector<std::string> SplitCommaList(const std::string& text);

// The text with its first "%systemroot%" (in any case) replaced by `windows_dir` (which
// ends in a backslash); the case of the rest is kept.
std::string ExpandSystemRoot(const std::string& text, const std::string& windows_dir);

// The path without the double quotes round it, if it has them at both ends.
std::string unquoted(const std::string& path);

// The command line that opens `file` with an association's open command. "%1" and
// "%L"/"%l" stand for the document: each is filled with the path, in double quotes
// where the placeholder stands as a whole argument, bare inside a quoted argument or
// as part of a longer one; "%*" (further arguments, of which
// there are none) is dropped; a command without a placeholder gets the quoted path
// behind a blank. `expand_env` expands environment variables in the command's own text
// (never in the inserted path).
std::string build_open_command(const std::string& command, const std::string& file,
                               const std::function<std::string(const std::string&)>& expand_env);

// The full path of an existing program file that a name stands for, or empty for none.
using program_finder = std::function<std::string(const std::string& name)>;
// What `find` gives for the name as it stands, else for the name with ".exe"; empty for
// an empty name.
std::string find_with_exe(const std::string& name, const program_finder& find);

// A command line's program and the rest. A program in double quotes is the text between
// them; an unquoted one is the longest blank-delimited prefix that `find` knows (each
// prefix tried as it stands, then with ".exe"), so that "C:\Program Files\App\app.exe %1"
// never starts C:\Program.exe. `program` is what `find` gave; when it knows none,
// `found` is false and `program` is the quoted text or the first word as written.
struct program_split {
  bool found = false;
  std::string program;
  std::string written;    // the program's text as the command line has it
  std::string arguments;  // trimmed
};
program_split split_program(const std::string& command_line, const program_finder& find);

// What starts `file` through an association's open command: its program, found with
// `find` (a "%1" standing for the program is the document itself), and the command line
// with that program in quotes and the document filled into the arguments as
// build_open_command does. The case of the command is kept.
struct program_start {
  bool found = false;  // the program exists; otherwise nothing may be started
  std::string program;
  std::string command_line;
};
program_start build_open_start(const std::string& command, const std::string& file,
                               const std::function<std::string(const std::string&)>& expand_env,
                               const program_finder& find);

}  // namespace qz
