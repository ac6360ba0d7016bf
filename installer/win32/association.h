// Opening documents with the programs that Windows associates with them, and starting
// programs.
#pragma once

#include <string>

namespace qz {

// The open command of the extension (dot included) from HKEY_CLASSES_ROOT as it is
// registered, case kept, with "%systemroot%" expanded. Sets RegistryRootKey to
// HKEY_CLASSES_ROOT.
bool GetAssociatedCommand(const std::string& extension, std::string& command);
// Puts the Windows directory in place of the text's first "%systemroot%" (in any case).
void ExpandSystemRoot(const std::string& text, std::string& result);
// The command line that OpenWithAssociation starts: the associated program in quotes
// with the file filled into its arguments (build_open_start), or the file itself in
// quotes when there is no association.
bool build_association_command_line(const std::string& file, const std::string& extension,
                                    std::string& command_line);

// What opening a file came to.
struct open_result {
  bool associated = false;  // an associated command was found (and its program run)
  std::string problem;      // empty when the program started, else why not
};
// Starts the associated program with the file, or the file itself when there is none.
// Throws command_line_error for a command line over 250 characters.
open_result OpenWithAssociation(const std::string& file, const std::string& extension);

// Starts the program that the command line names first (in quotes, or the longest
// prefix that is an existing file), shown normally; empty when it started, else the
// message. Throws command_line_error for a line over 250 characters.
std::string RunCommandLine(const std::string& command_line);

// Starts program (a full path) with the command line, shown normally, in directory
// (empty: the installer's current one), without waiting for it. The program is named on
// its own, so that no part of a path with blanks is ever taken for one. Empty when it
// started, else the message.
std::string start_program(const std::string& program, const std::string& command_line,
                          const std::string& directory);

}  // namespace qz
