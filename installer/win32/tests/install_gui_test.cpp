// Whole installations: QZInstall.exe in a folder whose path holds a blank runs a script
// of ours against private shell folders and a private file association, driven from
// outside through every prompt and dialog; then the disk is checked.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "installer/win32/tests/test_folder.h"
#include "testing/gui/gui_driver.h"

namespace {

using namespace std::chrono_literals;
using qz::test::exists;
using qz::test::read_file;
using qz::test::read_when_written;
using qz::test::TestFolder;
using qz::test::write_file;

constexpr const char* quit_question = "Are you sure you want to abort the installation procedure?";

void screenshot(const std::string& name) {
  if (const char* dir = std::getenv("QZ_SCREENSHOT_DIR"))
    gui::screenshot(nullptr, std::string(dir) + "\\" + name);
}

void copy(const std::string& from, const std::string& to) {
  ASSERT_TRUE(CopyFileA(gui::to_windows_path(from).c_str(), to.c_str(), FALSE)) << to;
}

void make_dirs(const std::string& root, std::initializer_list<const char*> names) {
  for (const char* n : names) CreateDirectoryA((root + "\\" + n).c_str(), nullptr);
}

void set_value(HKEY root, const std::string& key, const char* name, const std::string& value,
               DWORD type = REG_SZ) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(k, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(k);
}

std::string get_value(HKEY root, const std::string& key, const char* name) {
  char buf[1024] = {};
  DWORD size = sizeof buf - 1;
  if (RegGetValueA(root, key.c_str(), name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                   nullptr, buf, &size) != ERROR_SUCCESS)
    return "";
  return buf;
}

const char* const shell_folders_key =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// Wine writes the desktop's Shell Folders value anew from this key when its shell starts.
const char* const user_shell_folders_key =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

struct link_data {
  bool read = false;
  std::string path, arguments, working_dir;
};

link_data read_link(const std::string& file) {
  link_data d;
  CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* pf = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pf)))) {
      std::wstring wide(file.begin(), file.end());
      if (SUCCEEDED(pf->Load(wide.c_str(), STGM_READ))) {
        char buf[MAX_PATH * 2] = {};
        link->GetPath(buf, sizeof buf, nullptr, 0);
        d.path = buf;
        buf[0] = 0;
        link->GetArguments(buf, sizeof buf);
        d.arguments = buf;
        buf[0] = 0;
        link->GetWorkingDirectory(buf, sizeof buf);
        d.working_dir = buf;
        d.read = true;
      }
      pf->Release();
    }
    link->Release();
  }
  CoUninitialize();
  return d;
}

// The stage of an installation: T\my setup\QZInstall.exe with its disks and programs,
// a decoy T\my.exe where an unquoted path would split, the target T\target, and the
// user's shell folders below T.
class Installation : public ::testing::Test {
 protected:
  void SetUp() override {
    make_dirs(t_.path(), {"my setup", "my setup\\disk1", "my setup\\disk1\\disk2",
                          "my setup\\tools", "my setup\\docs", "target", "start", "start\\Programs",
                          "start\\Programs\\Accessories", "start\\Programs\\Games",
                          "start\\Programs\\Startup", "desk", "work"});
    copy(QZINSTALL_EXE, setup("QZInstall.exe"));
    copy(QZ_MARKER_EXE, t_ / "my.exe");
    copy(QZ_MARKER_EXE, setup("runner.exe"));
    copy(QZ_MARKER_EXE, setup("tools\\run me.exe"));
    copy(QZ_MARKER_EXE, setup("disk1\\runner.exe"));
    copy(QZ_ECHO_ARGS_EXE, t_ / "opener.exe");
    const char* const names[] = {"Programs", "Start Menu", "Desktop", "Startup"};
    const std::string mine[] = {t_ / "start\\Programs", t_ / "start", t_ / "desk",
                                t_ / "start\\Programs\\Startup"};
    for (int i = 0; i < 4; ++i) {
      saved_[i] = get_value(HKEY_CURRENT_USER, shell_folders_key, names[i]);
      set_value(HKEY_CURRENT_USER, shell_folders_key, names[i], mine[i]);
    }
    saved_user_desktop_ = get_value(HKEY_CURRENT_USER, user_shell_folders_key, "Desktop");
    set_value(HKEY_CURRENT_USER, user_shell_folders_key, "Desktop", mine[2], REG_EXPAND_SZ);
    set_value(HKEY_CURRENT_USER, "Software\\Classes\\.qzdoc", nullptr, "QZTest.Doc");
    set_value(HKEY_CURRENT_USER, "Software\\Classes\\QZTest.Doc\\shell\\open\\command", nullptr,
              "\"" + (t_ / "opener.exe") + "\" \"%1\"");
  }
  void TearDown() override {
    const char* const names[] = {"Programs", "Start Menu", "Desktop", "Startup"};
    for (int i = 0; i < 4; ++i)
      set_value(HKEY_CURRENT_USER, shell_folders_key, names[i], saved_[i]);
    set_value(HKEY_CURRENT_USER, user_shell_folders_key, "Desktop", saved_user_desktop_,
              REG_EXPAND_SZ);
    SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Classes\\.qzdoc");
    SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Classes\\QZTest.Doc");
    if (p_.running()) p_.kill();
    // Nothing may have started the decoy.
    EXPECT_FALSE(exists(t_ / "my.exe.ran")) << read_file(t_ / "my.exe.ran");
  }

  std::string setup(const std::string& name) const { return t_ / ("my setup\\" + name); }
  std::string target(const std::string& name) const { return t_ / ("target\\" + name); }

  // Starts the installer on the script, from a current directory of its own.
  void start(const std::string& script) {
    write_file(setup("install.script"), script);
    p_ = gui::Process::start(setup("QZInstall.exe"), "", t_ / "work");
    main_ = gui::wait_window({.pid = p_.pid(), .class_name = "TFormMain"});
    ASSERT_NE(main_, nullptr);
  }

  // Clicks the button once it is shown and enabled (Next is enabled only while a wait of
  // the script is for it).
  void click(HWND parent, const std::string& text) {
    HWND b = gui::wait_visible_child(parent, "Button", text);
    ASSERT_NE(b, nullptr) << text;
    ASSERT_TRUE(gui::wait_until([&] { return gui::is_enabled(b); })) << text;
    gui::click(b);
  }
  // Edit1, the one-line edit of the wizard page.
  HWND edit1() {
    for (HWND w : gui::children(main_, "Edit"))
      if (gui::is_visible(w) && !(GetWindowLongA(w, GWL_STYLE) & ES_MULTILINE)) return w;
    return nullptr;
  }
  // The prompt shows its text; true when it did.
  bool prompt_shows(const std::string& text) {
    return gui::wait_until([&] {
      for (HWND w : gui::children(main_, "Edit"))
        if (gui::is_visible(w) && gui::text_of(w) == text &&
            !(GetWindowLongA(w, GWL_STYLE) & ES_MULTILINE))
          return true;
      return false;
    });
  }
  HWND dialog(const char* cls) { return gui::wait_window({.pid = p_.pid(), .class_name = cls}); }
  gui::MessageBox answer(const std::string& button, const std::string& shot = "") {
    const gui::MessageBox box = gui::wait_message_box(p_.pid());
    if (!shot.empty()) screenshot(shot);
    if (box.window) gui::click(gui::child(box.window, "Button", button));
    if (box.window) {
      const HWND w = box.window;
      gui::wait_until([&] { return !IsWindow(w) || !gui::is_visible(w); });
    }
    return box;
  }
  // The mark a started program leaves.
  std::string marker(const std::string& exe) { return read_when_written(exe + ".ran"); }

  TestFolder t_;
  gui::Process p_;
  HWND main_ = nullptr;
  std::string saved_[4];
  std::string saved_user_desktop_;
};

TEST_F(Installation, WholeScript) {
  // What is there before: an installed file newer than its source, one older, a
  // read-only one, files and a tree to delete.
  make_dirs(t_.path(), {"target\\bin", "target\\bin\\oldtree", "target\\bin\\oldtree\\deep"});
  write_file(setup("disk1\\plain.txt"), "plain");
  copy(std::string(QZ_FIXTURES_DIR) + "/sample.da_", setup("disk1\\sample.da_"));
  write_file(setup("disk1\\older.txt"), "older source");
  write_file(target("bin\\older.txt"), "installed");
  qz::test::set_write_time(setup("disk1\\older.txt"), 0);
  qz::test::set_write_time(target("bin\\older.txt"), 3600);
  write_file(setup("disk1\\newer.txt"), "newer source");
  write_file(target("bin\\newer.txt"), "stale");
  qz::test::set_write_time(target("bin\\newer.txt"), 0);
  qz::test::set_write_time(setup("disk1\\newer.txt"), 3600);
  write_file(setup("disk1\\readonly.txt"), "fresh");
  write_file(target("bin\\readonly.txt"), "locked");
  qz::test::set_write_time(target("bin\\readonly.txt"), 0);
  SetFileAttributesA(target("bin\\readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  write_file(setup("disk1\\disk2\\second.txt"), "second disk");
  write_file(target("bin\\old1.txt"), "old");
  write_file(target("bin\\oldtree\\deep\\f.txt"), "old");
  write_file(setup("docs\\plain.qzdoc"), "doc");
  write_file(setup("docs\\quoted doc.qzdoc"), "doc");

  start(
      "Text before the first command is skipped.\r\n"
      "<rem>\r\ndeltree C:\\\r\ndelete files -windir win.ini\r\nrun ..\\my.exe\r\n"
      "<wait openingtext>\r\nWelcome to the test installation.\r\n"
      "<set title>\r\nWhere to\r\n"
      "<create directory>\r\n" +
      t_ / "target" +
      "\r\n"
      "<create subdirectory>\r\nbin\r\n"
      "<set source directory>\r\ndisk1\r\n"
      "<copy files>\r\n"
      "plain.txt, plain.txt\r\nsample.da_, sample.dat\r\nolder.txt, older.txt\r\n"
      "newer.txt, newer.txt\r\nrunner.exe, runner.exe\r\nreadonly.txt, readonly.txt\r\n"
      "second.txt, second.txt\r\n"
      "<delete files -ShowError>\r\nold1.txt\r\nmissing.txt\r\n"
      "<deltree>\r\noldtree\r\n"
      "<frobnicate>\r\n..\\my.exe\r\n"
      "<truncate>\r\n..\\my.exe\r\n"
      "<create program group>\r\nDefault Group\r\n"
      "<create program items>\r\n"
      "\"runner.exe\" --flag \"two words\", Runner, " +
      t_ / "work" +
      "\r\n"
      "\"missing.exe\", Missing\r\n"
      "<create program items -desktop>\r\n\"runner.exe\", Desktop Runner\r\n"
      "<open file>\r\ndocs\\plain.qzdoc\r\n\"docs\\quoted doc.qzdoc\"\r\n"
      "<run>\r\n\"tools\\run me.exe\" alpha beta\r\nrunner gamma\r\n"
      "<end>\r\n<run>\r\n..\\my.exe\r\n");

  ASSERT_NE(gui::wait_visible_child(main_, "Edit", "Welcome to the test installation."), nullptr);
  screenshot("install-opening.bmp");
  click(main_, "&Next >>");

  // The target directory, accepted as the script proposes it.
  ASSERT_TRUE(prompt_shows(t_ / "target"));
  ASSERT_NE(gui::wait_visible_child(main_, "Static", "Install directory"), nullptr);
  screenshot("install-directory.bmp");
  click(main_, "&Next >>");

  // The read-only target: the failure is reported at once; Retry once it is writable.
  const gui::MessageBox failed = gui::wait_message_box(p_.pid());
  EXPECT_EQ(failed.text, "Can not copy file to:\r" + target("bin\\readonly.txt"));
  screenshot("install-copy-failed.bmp");
  SetFileAttributesA(target("bin\\readonly.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  gui::click(gui::child(failed.window, "Button", "&Retry"));

  // The file missing from the first disk: Change to the second folder.
  HWND disk = dialog("TFormDialogNextDisk");
  ASSERT_NE(disk, nullptr);
  EXPECT_NE(gui::wait_visible_child(disk, "Static", "second.txt"), nullptr);
  const RECT r = gui::window_rect(disk);
  EXPECT_EQ(r.left, 221);
  EXPECT_EQ(r.top, 216);
  screenshot("install-next-disk.bmp");
  click(disk, "Ch&ange");
  HWND box = dialog("TFormDirBox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(gui::text_of(box), "New location");
  HWND list = gui::child(box, "ListBox");
  std::vector<std::string> items;
  int index = -1;
  EXPECT_TRUE(gui::wait_until([&] {
    items = gui::list_items(list);
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == "disk2") index = static_cast<int>(i);
    return index >= 0;
  }));
  ASSERT_GE(index, 0);
  gui::send(list, LB_SETCURSEL, static_cast<WPARAM>(index));
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_DBLCLK),
               reinterpret_cast<LPARAM>(list));
  ASSERT_TRUE(gui::wait_until([&] {
    const auto now = gui::list_items(list);
    return !now.empty() && now.back() == "disk2" && now.size() <= items.size();
  }));
  screenshot("install-new-location.bmp");
  click(box, "&OK");
  ASSERT_TRUE(gui::wait_no_window({.pid = p_.pid(), .class_name = "TFormDialogNextDisk"}));
  click(main_, "&Next >>");  // the copy waits for Next before it tries again

  // The missing file to delete: Ignore goes on.
  const gui::MessageBox missing = answer("&Ignore", "install-missing-entry.bmp");
  EXPECT_EQ(missing.text,
            "To be deleted file does not exist: \r" + target("bin\\missing.txt") + "\r");

  // The group: More, Create group, a new name, OK.
  ASSERT_TRUE(prompt_shows("Default Group"));
  click(main_, "&More...");
  HWND groups = dialog("TFormProgramGroupBox");
  ASSERT_NE(groups, nullptr);
  HWND group_list = gui::child(groups, "ListBox");
  EXPECT_TRUE(gui::wait_until([&] {
    return gui::list_items(group_list) ==
           std::vector<std::string>{"Accessories", "Games", "Startup"};
  })) << ::testing::PrintToString(gui::list_items(group_list));
  EXPECT_TRUE(gui::wait_until([&] { return gui::list_selected(group_list) == 1; }));
  screenshot("install-groups.bmp");
  click(groups, "Create &group");
  HWND create = dialog("TFormCreateProgramGroup");
  ASSERT_NE(create, nullptr);
  HWND name = gui::child(create, "Edit");
  gui::type_text(name, "Plimora: Test");  // the colon is refused
  ASSERT_TRUE(gui::wait_text(name, "Plimora Test"));
  screenshot("install-create-group.bmp");
  click(create, "&OK");
  EXPECT_EQ(answer("OK").text, "obsolete function");
  ASSERT_TRUE(gui::wait_until([&] {
    const auto now = gui::list_items(group_list);
    const int sel = gui::list_selected(group_list);
    return sel >= 0 && sel < static_cast<int>(now.size()) && now[sel] == "Plimora Test";
  }));
  click(groups, "&OK");
  ASSERT_TRUE(prompt_shows("Plimora Test"));
  click(main_, "&Next >>");

  EXPECT_EQ(p_.wait_exit(20s), 0);

  // Copies: plain, expanded, dates deciding, the read-only one after Retry, the second disk.
  EXPECT_EQ(read_file(target("bin\\plain.txt")), "plain");
  EXPECT_EQ(read_file(target("bin\\sample.dat")),
            read_file(gui::to_windows_path(std::string(QZ_FIXTURES_DIR) + "/sample.dat")));
  EXPECT_EQ(read_file(target("bin\\older.txt")), "installed");
  EXPECT_EQ(read_file(target("bin\\newer.txt")), "newer source");
  EXPECT_EQ(read_file(target("bin\\readonly.txt")), "fresh");
  EXPECT_EQ(read_file(target("bin\\second.txt")), "second disk");
  WIN32_FILE_ATTRIBUTE_DATA a{}, b{};
  GetFileAttributesExA(setup("disk1\\newer.txt").c_str(), GetFileExInfoStandard, &a);
  GetFileAttributesExA(target("bin\\newer.txt").c_str(), GetFileExInfoStandard, &b);
  EXPECT_EQ(CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime), 0);
  const std::string listing = qz::test::list_folder(t_ / "target\\bin");
  EXPECT_EQ(listing.find("~qz"), std::string::npos) << listing;
  // Deletions.
  EXPECT_FALSE(exists(target("bin\\old1.txt")));
  EXPECT_FALSE(exists(target("bin\\oldtree")));
  // Shortcuts: in the new group with arguments and working directory, on the desktop;
  // none for the missing program.
  const link_data runner = read_link(t_ / "start\\Programs\\Plimora Test\\Runner.lnk");
  ASSERT_TRUE(runner.read);
  EXPECT_EQ(runner.path, target("bin\\runner.exe"));
  EXPECT_EQ(runner.arguments, "--flag \"two words\"");
  EXPECT_EQ(runner.working_dir, t_ / "work");
  EXPECT_FALSE(exists(t_ / "start\\Programs\\Plimora Test\\Missing.lnk"));
  const link_data desktop = read_link(t_ / "desk\\Desktop Runner.lnk");
  ASSERT_TRUE(desktop.read);
  EXPECT_EQ(desktop.path, target("bin\\runner.exe"));
  EXPECT_EQ(desktop.working_dir, target("bin\\"));
  // Documents opened through the association, plain and quoted.
  ASSERT_TRUE(gui::wait_until([&] { return exists(setup("docs\\plain.qzdoc.args")); }));
  EXPECT_NE(
      read_file(setup("docs\\plain.qzdoc.args")).find("\"" + setup("docs\\plain.qzdoc") + "\""),
      std::string::npos);
  ASSERT_TRUE(gui::wait_until([&] { return exists(setup("docs\\quoted doc.qzdoc.args")); }));
  // Programs run: the quoted one with blanks, the unquoted one found below the folder.
  const std::string quoted = marker(setup("tools\\run me.exe"));
  EXPECT_EQ(quoted, "\"" + setup("tools\\run me.exe") + "\" alpha beta\n" + t_ / "my setup" + "\n");
  const std::string unquoted = marker(setup("runner.exe"));
  EXPECT_EQ(unquoted.substr(0, unquoted.find('\n')), "\"" + setup("runner.exe") + "\" gamma");
  std::this_thread::sleep_for(500ms);  // a decoy started late would show now
}

TEST_F(Installation, QuitAtTheDirectoryPrompt) {
  start("<create directory>\r\n" + t_ / "target\\never" + "\r\n<run>\r\nrunner\r\n");
  click(main_, "&Next >>");
  ASSERT_TRUE(prompt_shows(t_ / "target\\never"));
  click(main_, "&Quit");
  EXPECT_EQ(answer("&Yes").text, quit_question);
  EXPECT_EQ(p_.wait_exit(5s), 0);
  EXPECT_FALSE(exists(t_ / "target\\never"));
  EXPECT_FALSE(exists(setup("runner.exe.ran")));
}

TEST_F(Installation, BlankEntryAtThePromptIsRefused) {
  start("<create directory>\r\n" + t_ / "target\\default" +
        "\r\n<set title>\r\nDone\r\n<wait message>\r\nx\r\n");
  click(main_, "&Next >>");  // the opening page
  ASSERT_TRUE(prompt_shows(t_ / "target\\default"));
  gui::set_text(edit1(), "   ");
  click(main_, "&Next >>");
  EXPECT_EQ(answer("OK", "install-cannot-create.bmp").text,
            "Unable to create directory\r\r\rspecify another directory.");
  // The prompt again, with the script's default.
  ASSERT_TRUE(prompt_shows(t_ / "target\\default"));
  gui::set_text(edit1(), t_ / "target\\chosen\\..\\chosen");
  click(main_, "&Next >>");
  const bool done = gui::wait_visible_child(main_, "Static", "Done") != nullptr;
  screenshot("install-blank-done.bmp");
  ASSERT_TRUE(done);
  EXPECT_TRUE(qz::test::exists(t_ / "target\\chosen"));
  EXPECT_FALSE(exists(t_ / "target\\default"));
}

TEST_F(Installation, QuitInALongCopyBlock) {
  write_file(setup("big.bin"), std::string(256 << 10, 'x'));
  std::string script = "<create directory -NoAsk>\r\n" + t_ / "target" + "\r\n<copy files>\r\n";
  for (int i = 0; i < 3000; ++i) script += "big.bin, copy" + std::to_string(i) + ".bin\r\n";
  script += "<run>\r\nrunner\r\n";
  start(script);
  click(main_, "&Next >>");
  ASSERT_TRUE(gui::wait_until([&] { return exists(target("copy20.bin")); }));
  click(main_, "&Quit");
  EXPECT_EQ(answer("&Yes").text, quit_question);
  EXPECT_EQ(p_.wait_exit(10s), 0);
  EXPECT_FALSE(exists(target("copy2999.bin")));
  EXPECT_FALSE(exists(setup("runner.exe.ran")));
}

TEST_F(Installation, NextDiskCancelAsksFirst) {
  struct Way {
    const char* name;
    bool by_button;
  } ways[] = {{"Cancel", true}, {"close box", false}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    start("<create directory -NoAsk>\r\n" + t_ / "target" +
          "\r\n<copy files>\r\nmissing.txt, a.txt\r\nrunner.exe, b.exe\r\n<run>\r\nrunner\r\n");
    click(main_, "&Next >>");
    HWND disk = dialog("TFormDialogNextDisk");
    ASSERT_NE(disk, nullptr);
    auto cancel = [&] {
      if (way.by_button)
        click(disk, "&Cancel");
      else
        gui::close(disk);
    };
    cancel();
    EXPECT_EQ(answer("&No", "install-next-disk-cancel.bmp").text, quit_question);
    std::this_thread::sleep_for(300ms);  // time for a dialog that No did not keep to close
    EXPECT_TRUE(gui::is_visible(disk));
    cancel();
    EXPECT_EQ(answer("&Yes").text, quit_question);
    EXPECT_EQ(p_.wait_exit(5s), 0);
    EXPECT_FALSE(exists(target("b.exe")));
    EXPECT_FALSE(exists(setup("runner.exe.ran")));
  }
}

TEST_F(Installation, SubdirectoryOverAFileEndsTheRun) {
  write_file(target("bin"), "a file");
  start("<create directory -NoAsk>\r\n" + t_ / "target" +
        "\r\n<create subdirectory>\r\nbin\r\n<run>\r\nrunner\r\n");
  click(main_, "&Next >>");
  EXPECT_EQ(answer("OK").text, "Unable to create directory\r" + target("bin\\") + "\r");
  EXPECT_EQ(p_.wait_exit(5s), 0);
  EXPECT_EQ(read_file(target("bin")), "a file");
  EXPECT_FALSE(exists(setup("runner.exe.ran")));
}

// A file type registered with an unquoted command whose folder holds blanks, as many
// are: "open file" starts the viewer, never the C:\\program.exe that the first word and
// ".exe" name.
TEST_F(Installation, OpenFileStartsTheViewerOfAnUnquotedCommand) {
  const std::string viewer_dir = "C:\\Program Files\\Viewer App";
  const std::string viewer = viewer_dir + "\\viewer.exe";
  const std::string decoy = "C:\\program.exe";
  CreateDirectoryA(viewer_dir.c_str(), nullptr);
  copy(QZ_ECHO_ARGS_EXE, viewer);
  copy(QZ_MARKER_EXE, decoy);
  set_value(HKEY_CURRENT_USER, "Software\\Classes\\.qzview", nullptr, "QZTest.Viewer");
  set_value(HKEY_CURRENT_USER, "Software\\Classes\\QZTest.Viewer\\shell\\open\\command", nullptr,
            viewer + " %1");
  const std::string doc = setup("docs\\Holiday Photo.qzview");
  write_file(doc, "picture");

  start("<open file>\r\ndocs\\Holiday Photo.qzview\r\n");
  click(main_, "&Next >>");
  EXPECT_EQ(p_.wait_exit(10s), 0);
  const std::string args = read_when_written(doc + ".args");
  const bool opened = args != "<missing>";
  std::this_thread::sleep_for(500ms);  // a decoy started late would show now
  const bool decoy_ran = exists(decoy + ".ran");

  SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Classes\\.qzview");
  SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Classes\\QZTest.Viewer");
  for (const std::string& f : {viewer, decoy, decoy + ".ran"}) DeleteFileA(f.c_str());
  RemoveDirectoryA(viewer_dir.c_str());

  ASSERT_TRUE(opened);
  // The viewer, named in quotes as the program, with the document.
  EXPECT_EQ(args, "\"" + viewer + "\" \"" + doc + "\"");
  EXPECT_FALSE(decoy_ran);
}

TEST_F(Installation, NoAskGroupOutsideProgramsIsRefused) {
  copy(QZ_MARKER_EXE, target("runner.exe"));
  start("<create directory -NoAsk>\r\n" + t_ / "target" +
        "\r\n<create program group -NoAsk>\r\n..\\Startup\r\n"
        "<create program items>\r\n\"runner.exe\", Runner\r\n\"runner.exe\", ..\\Escaped\r\n"
        "\"runner.exe\", COM1\r\n");
  click(main_, "&Next >>");
  EXPECT_EQ(answer("OK").text, "Invalid program group name: \r..\\Startup\r");
  // A caption that would leave the folder is reported with the folder.
  EXPECT_EQ(answer("OK").text,
            "Can not create shortcut:\r..\\Escaped\rin folder:\r" + t_ / "start\\Programs\\");
  // So is a device's name, which would make no file.
  EXPECT_EQ(answer("OK").text,
            "Can not create shortcut:\rCOM1\rin folder:\r" + t_ / "start\\Programs\\");
  EXPECT_EQ(p_.wait_exit(5s), 0);
  EXPECT_EQ(qz::test::list_folder(t_ / "start\\Programs\\Startup"), "");
  EXPECT_FALSE(exists(t_ / "start\\Startup"));
  EXPECT_FALSE(exists(t_ / "start\\Escaped.lnk"));
  // The shortcut goes into the Programs folder itself, as without any group.
  EXPECT_TRUE(exists(t_ / "start\\Programs\\Runner.lnk"));
}

}  // namespace
