// Opening documents with the programs that Windows associates with them, and starting
// command lines.
#pragma once

#include <string>

namespace qz {

// The open command of the extension (dot included) from HKEY_CLASSES_ROOT, lower-cased,
// with "%systemroot%" expanded. Sets RegistryRootKey to HKEY_CLASSES_ROOT.
bool GetAssociatedCommand(const std::string& extension, std::string& command);
// Lower-cases the text and puts the Windows directory in place of its first
// "%systemroot%".
void ExpandSystemRoot(const std::string& text, std::string& result);
// The command line that OpenWithAssociation starts: the associated command filled with
// the file, or the file itself (quoted when it holds a blank) when there is none.
bool BuildAssociationCommandLine(const std::string& file, const std::string& extension,
                                 std::string& command_line);
// Starts the associated program with the file, or the file itself when there is none;
// true when an association was found.
bool OpenWithAssociation(const std::string& file, const std::string& extension);
// Starts the line with WinExec, shown normally; throws command_line_error for a line
// over 250 characters.
void RunCommandLine(const std::string& command_line);

}  // namespace qz
