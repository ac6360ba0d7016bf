// A DLL planted beside a program under the name of a system DLL that is no KnownDLL
// (msimg32, winmm, lz32, bcrypt) is never loaded into it. Wine loads its own DLLs
// whatever lies beside a program; with those four set to native first it searches as
// Windows does, the program's folder first.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/portable/crypto.h"
#include "platform/portable/files.h"
#include "reminder/core/password.h"
#include "reminder/core/tests/temp_folder.h"
#include "testing/gui/gui_driver.h"

namespace fs = std::filesystem;

namespace {

const char* const planted_names[] = {"MSIMG32.DLL", "WINMM.DLL", "LZ32.DLL", "bcrypt.dll"};

// The four DLLs native first for one program of the prefix, through Wine's per-program
// settings (a Wine process takes its load order from its own start, not from a variable
// that its parent sets). Wine's theming is switched off for it: Wine's uxtheme loads
// msimg32 by name when it draws a themed scroll bar, and Wine resolves its own DLLs'
// delayed imports from the program's folder first, whatever search the program has set
// (Windows takes the program's setting for those too).
class native_first {
 public:
  explicit native_first(const std::string& exe_name)
      : key_("Software\\Wine\\AppDefaults\\" + exe_name) {
    HKEY k = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str(), 0, nullptr, 0,
                        KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS)
      return;
    auto set = [k](const char* dll, const std::string& order) {
      RegSetValueExA(k, dll, 0, REG_SZ, reinterpret_cast<const BYTE*>(order.c_str()),
                     static_cast<DWORD>(order.size() + 1));
    };
    for (const char* dll : {"msimg32", "winmm", "lz32", "bcrypt"}) set(dll, "native,builtin");
    set("uxtheme", "");  // disabled
    RegCloseKey(k);
  }
  native_first(const native_first&) = delete;
  native_first& operator=(const native_first&) = delete;
  ~native_first() {
    RegDeleteKeyA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str());
  }

 private:
  std::string key_;
};

class PlantedDll : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : planted_names)
      fs::copy_file(gui::to_windows_path(STAND_IN_DLL), dir_ / name);
  }
  void TearDown() override {
    if (p_.running()) p_.kill();
    overrides_.reset();
  }

  std::string copy_in(const std::string& from, const std::string& name) {
    fs::copy_file(gui::to_windows_path(from), dir_ / name);
    return (dir_ / name).string();
  }
  void start(const std::string& exe) {
    overrides_ = std::make_unique<native_first>(fs::path(exe).filename().string());
    p_ = gui::Process::start(exe, "", dir_.string());
    ASSERT_NE(p_.pid(), 0u);
  }
  // The stand-ins that some process loaded, with that process.
  std::vector<std::string> loaded() const {
    std::vector<std::string> out;
    for (const char* name : planted_names) {
      const fs::path mark = dir_ / (std::string(name) + ".loaded");
      if (fs::exists(mark))
        out.push_back(std::string(name) + " by " + rt::read_file(mark.string()).value_or(""));
    }
    return out;
  }

  plim_test::temp_folder folder_;
  const fs::path& dir_ = folder_.path();
  gui::Process p_;
  std::unique_ptr<native_first> overrides_;
};

// The test's own proof that it sees a planted DLL: a program that imports the four by
// name loads every stand-in.
TEST_F(PlantedDll, AProgramThatImportsThemByNameLoadsThem) {
  start(copy_in(IMPORTS_BY_NAME_EXE, "imports_by_name.exe"));
  EXPECT_EQ(p_.wait_exit(), 0);
  EXPECT_EQ(loaded().size(), std::size(planted_names));
}

// The lock prompt (bcrypt, glyph buttons) and the wave-device probe (winmm) of a start.
TEST_F(PlantedDll, TheReminderLoadsNone) {
  const std::string exe = copy_in(PLIMPRO_EXE, "PlimPro.exe");
  ASSERT_TRUE(rt::write_file_replacing(
      (dir_ / "PlimPro.ini").string(),
      "[Options - Misc]\r\nSound Effects=0\r\nPassword (encrypted)=" +
          reminder::hash_password("Secret7", rt::portable_key_source()) + "\r\n"));
  start(exe);
  HWND prompt = gui::wait_window({.pid = p_.pid(), .class_name = "TAccessForm"});
  ASSERT_NE(prompt, nullptr);
  gui::set_text(gui::child(prompt, "Edit"), "Secret7");
  gui::click(gui::child(prompt, "Button", "&OK"));
  HWND main = gui::wait_window({.pid = p_.pid(), .class_name = "TMainForm"});
  ASSERT_NE(main, nullptr);
  gui::close(main);
  EXPECT_EQ(p_.wait_exit(), 0);
  EXPECT_EQ(loaded(), std::vector<std::string>{});
}

// A compressed file copied (lz32).
TEST_F(PlantedDll, TheInstallerLoadsNone) {
  const std::string exe = copy_in(QZINSTALL_EXE, "QZInstall.exe");
  copy_in(std::string(QZ_FIXTURES_DIR) + "/sample.da_", "sample.da_");
  const fs::path target = dir_ / "target";
  ASSERT_TRUE(
      rt::write_file_replacing((dir_ / "install.script").string(),
                               "<create directory -NoAsk>\r\n" + target.string() +
                                   "\r\n<copy files>\r\nsample.da_, sample.dat\r\n<end>\r\n"));
  start(exe);
  HWND main = gui::wait_window({.pid = p_.pid(), .class_name = "TFormMain"});
  ASSERT_NE(main, nullptr);
  // The opening page's button; the wizard page's is hidden.
  HWND next = gui::wait_visible_child(main, "Button", "&Next >>");
  ASSERT_NE(next, nullptr);
  gui::click(next);
  EXPECT_EQ(p_.wait_exit(), 0);
  // Expanded by the system's lz32, not copied as it is.
  EXPECT_EQ(rt::read_file((target / "sample.dat").string()),
            rt::read_file(gui::to_windows_path(std::string(QZ_FIXTURES_DIR) + "/sample.dat")));
  EXPECT_EQ(loaded(), std::vector<std::string>{});
}

}  // namespace
