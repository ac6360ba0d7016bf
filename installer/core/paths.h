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

// A name below a folder (a program group, possibly nested with backslashes, a shortcut's
// caption, a group's folder) that makes a file or folder of its own in that folder: no
// drive or colon, no leading backslash or slash, and no component that Windows takes for
// something else: one made of dots only, one ending in a dot or a blank (Windows drops
// them), or a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without
// an extension). Any other character is left to the file system. The empty name is the
// folder itself.
bool stays_in_folder(const std::string& name);

// The temporary file beside a target that a copy writes before it takes the target's
// place: "<target's name>.~qz<4 hex digits>.tmp", the name cut so that the whole stays
// within the 255 characters of a file name.
std::string copy_temp_name(const std::string& target_name, unsigned number);
// Whether file_name is one that copy_temp_name gives for target_name (with any number),
// comparing the target's name without regard to case, as the file system does.
bool is_copy_temp_of(const std::string& target_name, const std::string& file_name);
// A search pattern ("*" for the number and the end) that every name copy_temp_name gives
// for target_name matches; a match is checked with is_copy_temp_of.
std::string copy_temp_pattern(const std::string& target_name);

// The extension of the last component, dot included; empty when there is none.
std::string file_extension(const std::string& path);
// The folder part of a path, without a trailing backslash except at a drive root
// ("d:\"), or "d:" for "d:name"; empty for a bare name.
std::string folder_of(const std::string& path);

}  // namespace qz
