// Whole-file reading and writing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rt {

bool file_exists(const std::string& path);
// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> read_file(const std::string& path);
// Writes the bytes to a temporary file beside path and then puts it in path's place, so
// path holds either its old contents or the new ones, never a part. False when any step
// failed; path is then unchanged and no temporary file is left.
bool write_file_replacing(const std::string& path, const std::string& bytes);
// False when the file exists and could not be deleted.
bool delete_file(const std::string& path);
// The names of the files (not folders) in folder; none when it cannot be listed.
std::vector<std::string> file_names_in(const std::string& folder);

}  // namespace rt
