#include "installer/win32/shell.h"

#include <windows.h>
#include <objbase.h>
#include <ole2.h>
#include <shlobj.h>

#include <vector>

#include "installer/core/errors.h"
#include "installer/core/paths.h"
#include "installer/core/qz_strings.h"
#include "installer/win32/file_util.h"
#include "installer/win32/registry.h"
#include "platform/portable/strings.h"

namespace qz {

TQZ_ShellLink* GlobalShellLink = nullptr;

namespace {

const char* const explorer_key = "\\Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer";

std::string read_folder(registry_reader& registry, const char* name) {
  if (!registry.value_exists(name)) return "";
  try {
    return registry.read_string(name);
  } catch (const registry_error&) {
    return "";
  }
}

template <class T>
struct com_ptr {
  T* p = nullptr;
  ~com_ptr() {
    if (p) p->Release();
  }
};

std::wstring to_wide(const std::string& text) {
  int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::vector<wchar_t> buf(n > 0 ? n : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, buf.data(), n);
  return std::wstring(buf.data());
}

}  // namespace

TQZ_Shell::TQZ_Shell() {
  registry_reader registry;
  registry.set_root_key(HKEY_CURRENT_USER);
  if (registry.open_key_read_only(explorer_key) && registry.open_key_read_only("Shell Folders")) {
    ProgramsFolder = read_folder(registry, "Programs");
    StartMenuFolder = read_folder(registry, "Start Menu");
    DesktopFolder = read_folder(registry, "Desktop");
    StartupFolder = read_folder(registry, "Startup");
  }
}

void TQZ_Shell::CreateLink(const std::string& caption, const std::string& target,
                           const std::string& arguments, int& status, std::string& message) {
  status = 0;
  message.clear();
  if (!file_exists(target)) return;
  // Neither a file called ".lnk" nor one in whatever the current directory is.
  if (rt::trim(caption).empty()) {
    status = status_cannot_open;
    message = "No caption for the shortcut to:\r" + target;
    return;
  }
  if (rt::trim(LinkFolder).empty()) {
    status = status_cannot_open;
    message = "No folder for the shortcut:\r" + caption;
    return;
  }
  com_ptr<IUnknown> object;
  HRESULT hr =
      CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                       IID_IUnknown, reinterpret_cast<void**>(&object.p));
  if (FAILED(hr)) throw ole_error(rt::format("OLE error %08lX", static_cast<unsigned long>(hr)));
  com_ptr<IShellLinkA> link;
  com_ptr<IPersistFile> file;
  if (FAILED(object.p->QueryInterface(IID_IShellLinkA, reinterpret_cast<void**>(&link.p))) ||
      FAILED(object.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)))) {
    throw ole_error("Interface not supported");
  }
  link.p->SetArguments(arguments.c_str());
  link.p->SetPath(target.c_str());
  link.p->SetWorkingDirectory(LinkWorkingDir.c_str());
  std::string name = WithTrailingBackslash(LinkFolder) + caption + ".lnk";
  if (FAILED(file.p->Save(to_wide(name).c_str(), FALSE))) {
    status = status_cannot_make;
    message = "Can not create shortcut:\r" + name;
  }
}

void TQZ_Shell::CreateGroupFolder(const std::string& base, const std::string& name,
                                  std::string& folder) {
  folder.clear();
  if (base.empty() || !folder_exists(base)) return;
  const size_t base_length = WithTrailingBackslash(base).size();
  folder = WithTrailingBackslash(base) + name;
  LinkFolder = folder;
  // A nested group (a\b) gets each of its missing levels below the base.
  size_t at = base_length;
  do {
    at = folder.find('\\', at + 1);
    const std::string level = folder.substr(0, at);
    if (!folder_exists(level)) CreateDirectoryA(level.c_str(), nullptr);
  } while (at != std::string::npos);
}

void TQZ_Shell::SetLinkFolder(const std::string& base, const std::string& sub,
                              std::string& folder) {
  folder = WithTrailingBackslash(base) + sub;
  LinkFolder = folder;
}

void TQZ_ShellLink::Clear() {
  FolderName.clear();
  link_name.clear();
  base_folder_name = "Programs";
  target_path.clear();
  Arguments.clear();
  WorkingDir.clear();
  Description.clear();
  icon_path.clear();
  hot_key_text.clear();
  icon_index = 0;
  show_command = 0;
  hot_key = 0;
}

void TQZ_ShellLink::RefreshFolders() {
  if (FolderName.empty()) return;
  const std::string away = FolderName + "_X";
  MoveFileA(FolderName.c_str(), away.c_str());
  MoveFileA(away.c_str(), FolderName.c_str());
  MoveFileA(FolderName.c_str(), away.c_str());
  MoveFileA(away.c_str(), FolderName.c_str());
}

file_and_shell_unit::file_and_shell_unit() {
  OleInitialize(nullptr);
  link_ = std::make_unique<TQZ_ShellLink>();
  GlobalShellLink = link_.get();
}

file_and_shell_unit::~file_and_shell_unit() {
  GlobalShellLink = nullptr;
  link_.reset();
  OleUninitialize();
}

}  // namespace qz
