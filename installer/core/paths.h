// Path texts of the installer (no file-system access).
#pragma once

#include <string>
#include <vector>

namespace qz {

// Empty for a blank text, else the text ending in one backslash (not trimmed).
std::string WithTrailingBackslash(const std::string& text);

// A drive letter and colon, or a leading backslash (root of the drive, network path),
// after trimming and one leading double quote.
bool IsAbsolutePath(const std::string& path);
// An absolute path unchanged; any other behind `installer_dir` (which ends in a
// backslash). Relative paths are never taken from the current directory.
std::string MakeAbsolutePath(const std::string& path, const std::string& installer_dir);

// The path and its parent folders, deepest first, down to and including the root:
// d:\a\b gives d:\a\b, d:\a, d:\; \a\b gives \a\b, \a, \; \\server\share\a stops at
// \\server\share. A relative path gives its own parents without any root.
std::vector<std::string> ListPathPrefixes(const std::string& path);

// The extension of the last component, dot included; empty when there is none.
std::string FileExtension(const std::string& path);
// The folder part of a path, without a trailing backslash except at a drive root
// ("d:\"), or "d:" for "d:name"; empty for a bare name.
std::string FolderOf(const std::string& path);

}  // namespace qz
