// File, directory and copy helpers of the installer. Routines that can fail report an
// integer status (0 success, negative failure) and a message (empty on success); they
// show nothing themselves.
#pragma once

#include <string>
#include <vector>

#include "platform/portable/datetime.h"

namespace qz {

// One directory entry, as a directory search reports it.
struct TFileInfo {
  bool Exists = false;
  std::string Name;
  rt::date_time Date = 29221.0;  // 1 January 1980, 00:00
  int Size = 0;
};

std::string GetInstallerDir();
std::string GetWindowsDir();
std::string GetSystemDir();
// The path, or the path behind the installer's folder when it is relative.
std::string MakeAbsolutePath(const std::string& path);

// A file (not a folder) of that path.
bool file_exists(const std::string& path);
// A folder of that path, drive roots included; backslashes at its end do not matter.
bool folder_exists(const std::string& path);

bool IsDirectory(const std::string& path);
bool IsPlainFile(const std::string& path);
// True when the name (with ".exe", ".com" or ".bat" added when it has no extension)
// is an existing file; directories do not count.
bool ProgramFileExists(const std::string& name);

void GetFileInfo(const std::string& path, TFileInfo& info);
bool IsSourceNewer(const std::string& source, const std::string& target);
// Copies (expanding an LZ-compressed source) when the source is newer than the target.
void CopyFileIfNewer(const std::string& source, const std::string& target, int& status,
                     std::string& message);
// Expands or copies the source into a new file beside the target and puts it in the
// target's place only when it is complete: a failure leaves an existing target as it was.
void ExpandCopyFile(const std::string& source, const std::string& target, int& status,
                    std::string& message);

// Makes every missing folder of the path (taken from the installer's folder when
// relative). Fails when no folder of it exists, not even its root.
void MakeDirPath(const std::string& path, int& status, std::string& message);
void MakeDir(const std::string& path, int& status, std::string& message);

void ChangeAttributes(const std::string& path, bool archive, bool hidden, bool read_only,
                      bool system);
// Deletes the directory and everything in it; links (junctions, symbolic links) inside
// are removed as links and never followed. Throws in_out_error when a directory cannot
// be removed.
bool DeleteTree(const std::string& directory, std::string& message);

// The per-user Programs folder from the Shell Folders key; empty when not found.
std::string GetProgramsFolder();
// The program groups (subfolders of the Programs folder that are not hidden or system).
void ListProgramGroups(std::vector<std::string>& list);
void CreateProgramGroup(const std::string& name);

}  // namespace qz
