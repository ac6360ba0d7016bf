#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/core/errors.h"
#include "installer/core/paths.h"
#include "installer/win32/association.h"
#include "installer/win32/file_util.h"
#include "installer/win32/registry.h"
#include "installer/win32/shell.h"
#include "installer/win32/tests/test_folder.h"

namespace qz {
namespace {

using test::exists;
using test::list_folder;
using test::read_file;
using test::read_when_written;
using test::TestFolder;
using test::write_file;

struct ShortcutFile {
  std::string path, arguments, working_dir;
};

ShortcutFile read_shortcut(const std::string& file) {
  ShortcutFile out;
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link)))) {
    return out;
  }
  IPersistFile* persist = nullptr;
  link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist));
  std::wstring wide(file.begin(), file.end());
  if (persist && SUCCEEDED(persist->Load(wide.c_str(), STGM_READ))) {
    char buf[MAX_PATH] = {};
    link->GetPath(buf, MAX_PATH, nullptr, 0);
    out.path = buf;
    buf[0] = 0;
    link->GetArguments(buf, MAX_PATH);
    out.arguments = buf;
    buf[0] = 0;
    link->GetWorkingDirectory(buf, MAX_PATH);
    out.working_dir = buf;
  }
  if (persist) persist->Release();
  link->Release();
  return out;
}

class Shell : public ::testing::Test {
 protected:
  file_and_shell_unit unit;
};

TEST_F(Shell, UnitHoldsTheGlobalShellLink) {
  ASSERT_NE(GlobalShellLink, nullptr);
  EXPECT_EQ(GlobalShellLink->FolderName, "");
  EXPECT_EQ(GlobalShellLink->base_folder_name, "Programs");
  GlobalShellLink->RefreshFolders();  // no folder: nothing happens
}

TEST_F(Shell, FoldersComeFromTheShellFoldersKey) {
  TQZ_Shell shell;
  struct Case {
    const std::string& folder;
    int csidl;
  } cases[] = {{shell.ProgramsFolder, CSIDL_PROGRAMS},
               {shell.StartMenuFolder, CSIDL_STARTMENU},
               {shell.DesktopFolder, CSIDL_DESKTOPDIRECTORY},
               {shell.StartupFolder, CSIDL_STARTUP}};
  for (const Case& c : cases) {
    char expected[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathA(nullptr, c.csidl, nullptr, 0, expected), S_OK);
    EXPECT_EQ(lstrcmpiA(c.folder.c_str(), expected), 0) << c.folder << " / " << expected;
  }
  EXPECT_EQ(lstrcmpiA(GetProgramsFolder().c_str(), shell.ProgramsFolder.c_str()), 0);
  EXPECT_EQ(shell.LinkFolder, "");
  EXPECT_EQ(shell.LinkWorkingDir, "");
}

TEST_F(Shell, CreateLinkWritesAShortcutThatReadsBack) {
  TestFolder dir;
  const std::string target = dir / "app.exe";
  write_file(target, "MZ");
  CreateDirectoryA((dir / "links").c_str(), nullptr);
  TQZ_Shell shell;
  for (const std::string& folder : {dir / "links", dir / "links\\"}) {
    shell.LinkFolder = folder;
    shell.LinkWorkingDir = dir / "work";
    int status = 99;
    std::string message = "old";
    shell.CreateLink("My App", target, "-x \"y z\"", status, message);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(message, "");
    ShortcutFile lnk = read_shortcut(dir / "links\\My App.lnk");
    EXPECT_EQ(lstrcmpiA(lnk.path.c_str(), target.c_str()), 0) << lnk.path;
    EXPECT_EQ(lnk.arguments, "-x \"y z\"");
    EXPECT_EQ(lnk.working_dir, dir / "work");
    DeleteFileA((dir / "links\\My App.lnk").c_str());
  }
  shell.LinkWorkingDir = "";
  int status = 99;
  std::string message;
  shell.CreateLink("Plain", target, "", status, message);
  ShortcutFile lnk = read_shortcut(dir / "links\\Plain.lnk");
  EXPECT_EQ(lnk.arguments, "");
  EXPECT_EQ(lnk.working_dir, "");
}

TEST_F(Shell, CreateLinkMakesNoFileWithoutTargetCaptionOrFolder) {
  TestFolder dir;
  const std::string target = dir / "app.exe";
  write_file(target, "MZ");
  CreateDirectoryA((dir / "links").c_str(), nullptr);
  TQZ_Shell shell;
  shell.LinkFolder = dir / "links";
  struct Case {
    const char* caption;
    std::string target, folder;
    int status;
    std::string message;
  } cases[] = {
      {"Gone", dir / "missing.exe", dir / "links", 0, ""},
      {"Folder", dir / "links", dir / "links", 0, ""},  // a directory is no target
      {"", target, dir / "links", -1, "No caption for the shortcut to:\r" + target},
      {"  ", target, dir / "links", -1, "No caption for the shortcut to:\r" + target},
      {"Nowhere", target, "", -1, "No folder for the shortcut:\rNowhere"},
      {"Lost", target, dir / "missing", -2,
       "Can not create shortcut:\r" + dir / "missing\\Lost.lnk"},
  };
  char cwd[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, cwd);
  for (const Case& c : cases) {
    shell.LinkFolder = c.folder;
    int status = 99;
    std::string message;
    shell.CreateLink(c.caption, c.target, "", status, message);
    EXPECT_EQ(status, c.status) << c.caption;
    EXPECT_EQ(message, c.message) << c.caption;
  }
  EXPECT_EQ(list_folder(dir / "links"), "");
  EXPECT_FALSE(exists(std::string(cwd) + "\\Nowhere.lnk"));
  EXPECT_EQ(list_folder(dir.path()), "app.exe links");
}

TEST_F(Shell, GroupFolders) {
  TestFolder dir;
  TQZ_Shell shell;
  std::string folder;
  shell.CreateGroupFolder(dir.path(), "Group", folder);
  EXPECT_EQ(folder, dir / "Group");
  EXPECT_EQ(shell.LinkFolder, dir / "Group");
  EXPECT_TRUE(IsDirectory(dir / "Group"));
  shell.CreateGroupFolder(dir.path() + "\\", "Group", folder);
  EXPECT_EQ(folder, dir / "Group");

  shell.CreateGroupFolder(dir / "missing", "Group", folder);
  EXPECT_EQ(folder, "");
  EXPECT_EQ(shell.LinkFolder, dir / "Group");
  EXPECT_FALSE(exists(dir / "missing"));

  shell.SetLinkFolder(dir.path(), "", folder);
  EXPECT_EQ(folder, dir.path() + "\\");
  shell.SetLinkFolder("", "", folder);
  EXPECT_EQ(shell.LinkFolder, "");

  // A nested group gets each missing level.
  shell.CreateGroupFolder(dir.path(), "Tools\\Sub", folder);
  EXPECT_EQ(shell.LinkFolder, dir / "Tools\\Sub");
  EXPECT_TRUE(IsDirectory(dir / "Tools\\Sub"));
}

TEST(ProgramGroups, AreTheVisibleFoldersOfTheProgramsFolder) {
  const std::string programs = GetProgramsFolder();
  ASSERT_NE(programs, "");
  CreateDirectoryA(programs.c_str(), nullptr);
  // Entries of this test process only: other tests may use the folder at the same time.
  const std::string mark = "qzgroup" + std::to_string(GetCurrentProcessId());
  const std::string base = WithTrailingBackslash(programs) + mark;
  for (const char* name : {" visible", " hidden", " system"}) {
    ASSERT_TRUE(CreateDirectoryA((base + name).c_str(), nullptr)) << base + name;
  }
  SetFileAttributesA((base + " hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesA((base + " system").c_str(), FILE_ATTRIBUTE_SYSTEM);
  write_file(base + " file", "");
  std::vector<std::string> groups = {"old"};
  ListProgramGroups(groups);
  std::vector<std::string> ours;
  for (const std::string& g : groups) {
    EXPECT_TRUE(g != "." && g != "..");
    if (g.compare(0, mark.size(), mark) == 0) ours.push_back(g);
  }
  EXPECT_EQ(ours, std::vector<std::string>{mark + " visible"});
  for (const char* name : {" visible", " hidden", " system"}) {
    SetFileAttributesA((base + name).c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA((base + name).c_str());
  }
  DeleteFileA((base + " file").c_str());
}

// Association data of this test process under HKCU\Software\Classes, removed at the end.
class Association : public ::testing::Test {
 protected:
  void SetUp() override {
    ext = ".qz" + std::to_string(GetCurrentProcessId());
    type = "QZTest.Document" + std::to_string(GetCurrentProcessId());
  }
  void TearDown() override {
    SHDeleteKeyA(HKEY_CURRENT_USER, ("Software\\Classes\\" + ext).c_str());
    SHDeleteKeyA(HKEY_CURRENT_USER, ("Software\\Classes\\" + type).c_str());
  }
  void associate(const std::string& command) {
    set("Software\\Classes\\" + ext, type);
    set("Software\\Classes\\" + type + "\\shell\\open\\command", command);
  }
  static void set(const std::string& key, const std::string& value) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(k);
  }
  std::string ext, type;
};

TEST_F(Association, CommandLinesAreBuiltFromTheRegistry) {
  SetEnvironmentVariableA("QZ_TOOLS", "c:\\Tools");
  const std::string file = "c:\\My Docs\\Read Me" + ext;
  const std::string windows = GetWindowsDir();
  // The program in quotes, the case of the command kept; a program that exists is named
  // by its full path (a bare name is looked for in the system folder, then the Windows
  // folder).
  struct Case {
    std::string command, expected;
  } cases[] = {
      {"Viewer.exe %1", "\"Viewer.exe\" \"" + file + "\""},
      {"\"C:\\Prog Files\\V.exe\" \"%1\" %*", "\"C:\\Prog Files\\V.exe\" \"" + file + "\""},
      {"Viewer.exe", "\"Viewer.exe\" \"" + file + "\""},
      {"v.exe /x %L", "\"v.exe\" /x \"" + file + "\""},
      {"%SystemRoot%\\Notepad.EXE %1", "\"" + windows + "\\Notepad.EXE\" \"" + file + "\""},
      {"Notepad.EXE %1", "\"" + GetSystemDir() + "Notepad.EXE\" \"" + file + "\""},
      {"%QZ_TOOLS%\\v.exe %1", "\"c:\\Tools\\v.exe\" \"" + file + "\""},
  };
  for (const Case& c : cases) {
    associate(c.command);
    std::string line;
    EXPECT_TRUE(build_association_command_line(file, "", line)) << c.command;
    EXPECT_EQ(line, c.expected) << c.command;
  }
  EXPECT_EQ(RegistryRootKey, HKEY_CLASSES_ROOT);

  // No association: the file itself, quoted for its blanks.
  std::string line;
  EXPECT_FALSE(build_association_command_line("c:\\My Docs\\a.qzz-none", "", line));
  EXPECT_EQ(line, "\"c:\\My Docs\\a.qzz-none\"");
  // An extension given is used in place of the file's own.
  associate("v.exe %1");
  EXPECT_TRUE(build_association_command_line("c:\\a.txt-none", ext, line));
  EXPECT_EQ(line, "\"v.exe\" \"c:\\a.txt-none\"");
  // A quoted file keeps its own extension and is not quoted twice.
  EXPECT_TRUE(build_association_command_line("\"c:\\a b" + ext + "\"", "", line));
  EXPECT_EQ(line, "\"v.exe\" \"c:\\a b" + ext + "\"");

  // A type name that is no text raises, and the root key still is the classes root.
  RegistryRootKey = HKEY_CURRENT_USER;
  HKEY k;
  const std::string ext_key = "Software\\Classes\\" + ext;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, ext_key.c_str(), 0, KEY_WRITE, &k), ERROR_SUCCESS);
  DWORD number = 1;
  RegSetValueExA(k, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
  RegCloseKey(k);
  EXPECT_THROW(build_association_command_line(file, "", line), registry_error);
  EXPECT_EQ(RegistryRootKey, HKEY_CLASSES_ROOT);
}

TEST_F(Association, OpenStartsTheAssociatedProgram) {
  TestFolder dir;
  const std::string doc = dir / "Read Me" + ext;
  write_file(doc, "text");
  associate("\"" + GetInstallerDir() + QZ_ECHO_ARGS "\" %1 %*");
  const open_result opened = OpenWithAssociation(doc, "");
  ASSERT_TRUE(opened.associated);
  EXPECT_EQ(opened.problem, "");
  const std::string args = doc + ".args";
  std::string line = read_when_written(args);
  // The program got the whole path as its one argument.
  EXPECT_NE(line.find("\" \"" + doc + "\""), std::string::npos) << line;
  EXPECT_EQ(line.find("%*"), std::string::npos) << line;
}

// An unquoted command whose folder has blanks starts its program, not the one that the
// first word and ".exe" name.
TEST_F(Association, AnUnquotedCommandStartsItsProgramNotADecoy) {
  TestFolder dir;
  CreateDirectoryA((dir / "Viewer App").c_str(), nullptr);
  const std::string viewer = dir / "Viewer App\\viewer.exe";
  ASSERT_TRUE(CopyFileA((GetInstallerDir() + QZ_ECHO_ARGS).c_str(), viewer.c_str(), FALSE));
  ASSERT_TRUE(
      CopyFileA((GetInstallerDir() + QZ_ECHO_ARGS).c_str(), (dir / "Viewer.exe").c_str(), FALSE));
  const std::string doc = dir / "Read Me" + ext;
  write_file(doc, "text");
  associate(viewer + " %1");
  std::string line;
  ASSERT_TRUE(build_association_command_line(doc, "", line));
  EXPECT_EQ(line, "\"" + viewer + "\" \"" + doc + "\"");
  EXPECT_EQ(OpenWithAssociation(doc, "").problem, "");
  const std::string args = doc + ".args";
  EXPECT_EQ(read_when_written(args), line);
}

TEST(CommandLine, LongLinesAreRefused) {
  try {
    RunCommandLine(std::string(251, 'x'));
    FAIL() << "no exception";
  } catch (const command_line_error& e) {
    EXPECT_EQ(std::string(e.what()), "CommandLine too long\r" + std::string(251, 'x'));
  }
  // 250 characters are tried; a program that is not there is reported.
  EXPECT_EQ(RunCommandLine("qz-no-such-program " + std::string(231, 'x')),
            "Program not found:\rqz-no-such-program\r");
}

TEST(registry_reader, ReadRegistryString) {
  HKEY k;
  const std::string key = "Software\\Classes\\QZTest" + std::to_string(GetCurrentProcessId());
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k,
                            nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(k, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>("value"), 6);
  DWORD number = 7;
  RegSetValueExA(k, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
  RegCloseKey(k);

  HKEY saved = RegistryRootKey;
  RegistryRootKey = HKEY_CURRENT_USER;
  registry_reader registry;
  std::string value = "kept";
  EXPECT_TRUE(ReadRegistryString(registry, "\\" + key, "Text", value));
  EXPECT_EQ(value, "value");
  value = "kept";
  EXPECT_FALSE(ReadRegistryString(registry, "\\" + key, "Missing", value));
  EXPECT_FALSE(ReadRegistryString(registry, "\\" + key, "", value));  // no default value
  EXPECT_FALSE(ReadRegistryString(registry, "\\" + key + "\\none", "Text", value));
  EXPECT_EQ(value, "kept");
  EXPECT_THROW(ReadRegistryString(registry, "\\" + key, "Number", value), registry_error);
  RegistryRootKey = saved;
  SHDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

}  // namespace
}  // namespace qz
