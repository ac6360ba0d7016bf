// Starting a file event's program, or opening its file, through the Windows shell.
#pragma once

#include <windows.h>

#include <string>

// Opens the file with its default verb, or starts the program, with the parameters, in
// the folder, shown by show (SW_SHOW ..); the shell's error boxes belong to owner.
// Returns the shell's result: 32 or less is an error.
long long run_program(const std::string& file, const std::string& parameters,
                      const std::string& folder, int show, HWND owner);

// Whether the path names an existing file or folder.
bool path_exists(const std::string& path);
