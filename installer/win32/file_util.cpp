#include "installer/win32/file_util.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "installer/core/errors.h"
#include "installer/core/paths.h"
#include "installer/core/qz_strings.h"
#include "installer/win32/message.h"
#include "installer/win32/registry.h"
#include "installer/win32/unix_links.h"
#include "platform/portable/strings.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_libraries.h"

namespace qz {

namespace {

const char* const shell_folders_key =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The volume-label attribute of a directory entry (no name of its own in the headers).
constexpr DWORD volume_label_attribute = 0x8;

bool find_entry(const std::string& path, WIN32_FIND_DATAA& data) {
  return static_cast<bool>(ui::find_handle(path.c_str(), data));
}

// An open source of LZ32, closed at the end.
class lz_source {
 public:
  explicit lz_source(INT handle) : handle_(handle) {}
  lz_source(const lz_source&) = delete;
  lz_source& operator=(const lz_source&) = delete;
  ~lz_source() {
    if (handle_ >= 0) ui::lz_close(handle_);
  }
  INT get() const { return handle_; }
  explicit operator bool() const { return handle_ >= 0; }

 private:
  INT handle_;
};

rt::date_time to_date_time(const FILETIME& utc) {
  FILETIME local;
  WORD dos_date = 0;
  WORD dos_time = 0;
  rt::date_time date = 29221.0;
  rt::date_time time = 0;
  if (!FileTimeToLocalFileTime(&utc, &local) ||
      !FileTimeToDosDateTime(&local, &dos_date, &dos_time) ||
      !rt::try_encode_date((dos_date >> 9) + 1980, (dos_date >> 5) & 15, dos_date & 31, date) ||
      !rt::try_encode_time(dos_time >> 11, (dos_time >> 5) & 63, (dos_time & 31) * 2, 0, time)) {
    return 29221.0;
  }
  return date + time;
}

// A copy killed half-way leaves its temporary file; the next copy of the same target
// removes it, and only what copy_temp_name gives for that target.
void remove_leftover_temps(const std::string& folder, const std::string& target_name) {
  WIN32_FIND_DATAA data;
  ui::find_handle listing((folder + copy_temp_pattern(target_name)).c_str(), data);
  if (!listing) return;
  do {
    // A search matches short names too: the name found is checked itself. A temporary
    // file that another copy still writes cannot be deleted.
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        is_copy_temp_of(target_name, data.cFileName))
      DeleteFileA((folder + data.cFileName).c_str());
  } while (listing.next(data));
}

// Reserves a new file in the folder of `target` for a copy that takes its place later.
ui::kernel_handle create_file_beside(const std::string& target, std::string& name) {
  std::string folder = folder_of(target);
  if (!folder.empty() && folder.back() != ':') folder = WithTrailingBackslash(folder);
  const std::string target_name = target.substr(target.find_last_of("\\:") + 1);
  remove_leftover_temps(folder, target_name);
  static unsigned counter = 0;
  unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + copy_temp_name(target_name, seed + counter++);
    ui::kernel_handle h(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h) return h;
    DWORD e = GetLastError();
    if (e != ERROR_FILE_EXISTS && e != ERROR_ALREADY_EXISTS) break;
  }
  name.clear();
  return ui::kernel_handle();
}

// Ends a copy into temp, a file that create_file_beside reserved: closes it and moves it
// over target when the copy is complete and the close lost nothing, else deletes it.
void finish_copy(ui::kernel_handle& out, const std::string& temp, const std::string& target,
                 bool complete, int& status, std::string& message) {
  if (!out.close() || !complete) {
    DeleteFileA(temp.c_str());
    status = status_cannot_make;
    message = "Can not create file:\r" + target;
  } else if (!MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temp.c_str());
    status = status_cannot_open;
    message = "Can not copy file to:\r" + target;
  }
}

// Opens the source for LZ reading. LZOpenFileA takes paths below 128 characters; a
// longer one is opened directly and handed to LZInit.
INT open_lz_source(const std::string& source) {
  if (source.size() < 128) {
    OFSTRUCT of{};
    of.cBytes = sizeof of;
    std::string copy = source;
    return ui::lz_open_file(copy.data(), &of, OF_READ);
  }
  ui::kernel_handle f(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return -1;
  INT h = ui::lz_init(static_cast<INT>(reinterpret_cast<INT_PTR>(f.get())));
  // On success LZ32 owns the file and LZClose closes it.
  if (h >= 0) f.release();
  return h;
}

// The header of the compressed files that LZ32 expands.
bool is_lz_compressed(const std::string& path) {
  ui::kernel_handle f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return true;  // LZOpenFileA reports the failure
  static const unsigned char magic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xf0, 0x27, 0x33};
  unsigned char head[8] = {};
  DWORD got = 0;
  const bool read = ReadFile(f.get(), head, sizeof head, &got, nullptr);
  return !read || (got == sizeof head && std::memcmp(head, magic, sizeof head) == 0);
}

// A file that is not compressed is copied in large blocks: LZCopy moves it through
// small buffers, many times slower than the copy of the file system.
void plain_copy(const std::string& source, const std::string& target, int& status,
                std::string& message) {
  auto fail = [&](int code, const std::string& text) {
    status = code;
    message = text;
  };
  ui::kernel_handle in(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!in) return fail(status_cannot_open, "Can not copy file from:\r" + source);
  LARGE_INTEGER expected{};
  FILETIME written{};
  if (!GetFileSizeEx(in.get(), &expected) || !GetFileTime(in.get(), nullptr, nullptr, &written))
    return fail(status_cannot_open, "Can not copy file from:\r" + source);
  std::string temp;
  ui::kernel_handle out = create_file_beside(target, temp);
  if (!out) return fail(status_cannot_open, "Can not copy file to:\r" + target);
  constexpr DWORD block = 4 << 20;
  std::vector<char> buffer(block);
  long long copied = 0;
  bool complete = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in.get(), buffer.data(), block, &got, nullptr)) {
      complete = false;
      break;
    }
    if (got == 0) break;
    DWORD put = 0;
    if (!WriteFile(out.get(), buffer.data(), got, &put, nullptr) || put != got) {
      complete = false;
      break;
    }
    copied += got;
  }
  in.close();
  complete = complete && copied == expected.QuadPart;
  if (complete) SetFileTime(out.get(), nullptr, nullptr, &written);
  finish_copy(out, temp, target, complete, status, message);
}

void delete_contents(const std::string& base, std::string& message) {
  WIN32_FIND_DATAA data;
  ui::find_handle listing((base + "\\*.*").c_str(), data);
  if (!listing) return;
  do {
    std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    std::string full = base + "\\" + name;
    // Under Wine a link looks like what it points to; it goes as a link, or it stays
    // and keeps its parent folder (the removal below then reports that).
    if (is_unix_link(full)) {
      remove_unix_link(full);
      continue;
    }
    DWORD a = data.dwFileAttributes;
    bool link = (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (a & FILE_ATTRIBUTE_DIRECTORY) {
      // A junction or a symbolic link to a folder goes as a link; what it points to
      // is not ours to delete. A link that cannot be removed keeps its parent.
      if (link) {
        RemoveDirectoryA(full.c_str());
      } else {
        DeleteTree(full, message);
      }
    } else if (!(a & volume_label_attribute)) {
      if (!link) ChangeAttributes(full, false, false, false, false);
      DeleteFileA(full.c_str());
    }
  } while (listing.next(data));
}

}  // namespace

bool file_exists(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool folder_exists(const std::string& path) {
  std::string p = path;
  while (p.size() > 3 && p.back() == '\\') p.pop_back();
  const DWORD a = GetFileAttributesA(p.c_str());
  return !p.empty() && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string GetInstallerDir() {
  char path[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return WithTrailingBackslash(folder_of(path));
}

std::string GetWindowsDir() {
  char buf[255] = {};
  GetWindowsDirectoryA(buf, sizeof buf);
  return WithTrailingBackslash(buf);
}

std::string GetSystemDir() {
  char buf[255] = {};
  GetSystemDirectoryA(buf, sizeof buf);
  return WithTrailingBackslash(buf);
}

std::string MakeAbsolutePath(const std::string& path) {
  return MakeAbsolutePath(path, GetInstallerDir());
}

bool IsDirectory(const std::string& path) {
  WIN32_FIND_DATAA data;
  return find_entry(path, data) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsPlainFile(const std::string& path) {
  WIN32_FIND_DATAA data;
  return find_entry(path, data) &&
         !(data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | volume_label_attribute));
}

bool ProgramFileExists(const std::string& name) {
  if (!file_extension(name).empty()) return file_exists(name);
  for (const char* ext : {"", ".exe", ".com", ".bat"}) {
    if (file_exists(name + ext)) return true;
  }
  return false;
}

void GetFileInfo(const std::string& path, TFileInfo& info) {
  info.Exists = false;
  WIN32_FIND_DATAA data;
  if (find_entry(path, data)) {
    info.Name = data.cFileName;
    info.Date = to_date_time(data.ftLastWriteTime);
    info.Size = static_cast<int>(data.nFileSizeLow);
    info.Exists = true;
  } else {
    info.Date = 29221.0;
    info.Name.clear();
    info.Size = 0;
  }
}

bool IsSourceNewer(const std::string& source, const std::string& target) {
  TFileInfo s;
  TFileInfo t;
  GetFileInfo(source, s);
  GetFileInfo(target, t);
  return s.Date > t.Date;
}

void CopyFileIfNewer(const std::string& source, const std::string& target, int& status,
                     std::string& message) {
  if (IsSourceNewer(source, target)) {
    ExpandCopyFile(source, target, status, message);
  } else {
    status = 0;
    message.clear();
  }
}

void ExpandCopyFile(const std::string& source, const std::string& target, int& status,
                    std::string& message) {
  status = 0;
  message.clear();
  auto fail = [&](int code, const std::string& text) {
    status = code;
    message = text;
  };
  // A read-only target, or a folder in its place, stays as it is.
  DWORD target_attrs = GetFileAttributesA(target.c_str());
  if (target_attrs != INVALID_FILE_ATTRIBUTES &&
      (target_attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    return fail(status_cannot_open, "Can not copy file to:\r" + target);
  }
  if (!is_lz_compressed(source)) return plain_copy(source, target, status, message);
  LONG copied = -1;
  LONG expected = -1;
  std::string temp;
  ui::kernel_handle out;
  {
    lz_source src(open_lz_source(source));
    if (!src) return fail(status_cannot_open, "Can not copy file from:\r" + source);
    // The length the copy must have: the expanded length of a compressed source.
    expected = ui::lz_seek(src.get(), 0, 2);
    if (expected < 0 || ui::lz_seek(src.get(), 0, 0) != 0)
      return fail(status_cannot_open, "Can not copy file from:\r" + source);
    out = create_file_beside(target, temp);
    if (!out) return fail(status_cannot_open, "Can not copy file to:\r" + target);
    copied = ui::lz_copy(src.get(), static_cast<INT>(reinterpret_cast<INT_PTR>(out.get())));
  }
  LARGE_INTEGER size{};
  bool complete = copied >= 0 && copied == expected && GetFileSizeEx(out.get(), &size) &&
                  size.QuadPart == expected;
  // The copy carries the source's date, so that it counts as up to date afterwards.
  WIN32_FIND_DATAA data;
  if (complete && find_entry(source, data))
    SetFileTime(out.get(), nullptr, nullptr, &data.ftLastWriteTime);
  finish_copy(out, temp, target, complete, status, message);
}

void MakeDirPath(const std::string& path, int& status, std::string& message) {
  status = 0;
  message.clear();
  std::string p = rt::trim(path);
  if (p.empty()) return;
  p = MakeAbsolutePath(p);
  std::vector<std::string> list = ListPathPrefixes(p);
  size_t found = 0;
  while (found < list.size() && !folder_exists(list[found])) ++found;
  if (found == list.size()) {
    // Not even the root exists (a missing drive or share): nothing can be made.
    status = status_cannot_make;
    message = "Unable to create directory " + p;
    return;
  }
  for (size_t i = found; i-- > 0;) MakeDir(list[i], status, message);
}

void MakeDir(const std::string& path, int& status, std::string& message) {
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    status = status_already_exists;
    message = "Directory already exists";
  } else if (CreateDirectoryA(path.c_str(), nullptr)) {
    status = status_ok;
    message.clear();
  } else {
    status = status_cannot_make;
    message = "Unable to create directory " + path;
  }
}

void ChangeAttributes(const std::string& path, bool archive, bool hidden, bool read_only,
                      bool system) {
  DWORD a = GetFileAttributesA(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return;
  DWORD old = a & 0xffff;
  DWORD bits = old;
  auto set = [&bits](DWORD bit, bool on) { bits = on ? (bits | bit) : (bits & ~bit); };
  set(FILE_ATTRIBUTE_READONLY, read_only);
  set(FILE_ATTRIBUTE_ARCHIVE, archive);
  set(FILE_ATTRIBUTE_SYSTEM, system);
  set(FILE_ATTRIBUTE_HIDDEN, hidden);
  if (bits != old) SetFileAttributesA(path.c_str(), bits);
}

bool DeleteTree(const std::string& directory, std::string& message) {
  message.clear();
  std::string base = directory;
  while (base.size() > 1 && base.back() == '\\') base.pop_back();
  WIN32_FIND_DATAA data;
  // A drive root has no entry of its own and is never taken for a tree.
  bool root = base.empty() || base == "\\" || (base.size() == 2 && base[1] == ':');
  if (root || !find_entry(base, data) || !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    message = "Directory does not exist";
    return false;
  }
  // A tree that is itself a link: the link goes, never what it points to.
  if (is_unix_link(base)) {
    if (remove_unix_link(base)) return true;
    throw in_out_error("I/O error 5", ERROR_ACCESS_DENIED);
  }
  if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) delete_contents(base, message);
  if (!RemoveDirectoryA(base.c_str())) {
    DWORD code = GetLastError();
    throw in_out_error(rt::format("I/O error %lu", code), code);
  }
  return true;
}

std::string GetProgramsFolder() {
  registry_reader registry;
  registry.set_root_key(HKEY_CURRENT_USER);
  if (!registry.open_key_read_only(shell_folders_key) || !registry.value_exists("Programs"))
    return "";
  try {
    return registry.read_string("Programs");
  } catch (const registry_error&) {
    return "";
  }
}

void ListProgramGroups(std::vector<std::string>& list) {
  list.clear();
  std::string folder = GetProgramsFolder();
  if (folder.empty()) return;
  std::string pattern = WithTrailingBackslash(folder) + "*.*";
  WIN32_FIND_DATAA data;
  ui::find_handle listing(pattern.c_str(), data);
  if (!listing) return;
  do {
    std::string name = data.cFileName;
    DWORD a = data.dwFileAttributes;
    if (name == "." || name == ".." || !(a & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if (a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
    list.push_back(name);
  } while (listing.next(data));
}

void CreateProgramGroup(const std::string&) { show_message("obsolete function"); }

}  // namespace qz
