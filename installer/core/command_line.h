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

// The text lower-cased, with its first "%systemroot%" replaced by `windows_dir`
// (which ends in a backslash).
std::string ExpandSystemRoot(const std::string& text, const std::string& windows_dir);

// The command line that opens `file` with an association's open command. "%1" and
// "%L"/"%l" stand for the document: each is filled with the path, in double quotes
// where the placeholder stands as a whole argument, bare inside a quoted argument or
// as part of a longer one; "%*" (further arguments, of which
// there are none) is dropped; a command without a placeholder gets the quoted path
// behind a blank. `expand_env` expands environment variables in the command's own text
// (never in the inserted path).
std::string BuildOpenCommand(const std::string& command, const std::string& file,
                             const std::function<std::string(const std::string&)>& expand_env);

}  // namespace qz
