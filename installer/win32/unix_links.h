// Unix symbolic links as Wine shows them. Wine reports a link to a file as the file
// itself and follows links when it deletes: DeleteFileA on a link removes the file it
// points to, RemoveDirectoryA on a link to an empty folder removes that folder. The
// tree deletion tells links apart here and removes them as links.
#pragma once

#include <string>

namespace qz {

// Whether the entry itself (not what it points to) is a Unix symbolic link. Always
// false outside Wine on Linux, where links are reparse points and Windows says so.
bool is_unix_link(const std::string& path);
// Removes the link itself; true when it is gone.
bool remove_unix_link(const std::string& path);

}  // namespace qz
