// QZInstall.exe started from a folder of its own with a script, driven from outside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "installer/win32/tests/test_folder.h"
#include "testing/gui/gui_driver.h"

namespace {

using namespace std::chrono_literals;
using qz::test::TestFolder;

constexpr const char* quit_question = "Are you sure you want to abort the installation procedure?";

// A folder with QZInstall.exe in it.
class installer_folder {
 public:
  installer_folder() {
    CopyFileA(gui::to_windows_path(QZINSTALL_EXE).c_str(), exe().c_str(), FALSE);
  }
  std::string exe() const { return folder_ / "QZInstall.exe"; }
  std::string path(const std::string& name) const { return folder_ / name; }
  const std::string& dir() const { return folder_.path(); }
  void write(const std::string& name, const std::string& bytes) const {
    qz::test::write_file(path(name), bytes);
  }
  gui::Process start(const std::string& args = "", const std::string& cwd = "") const {
    return gui::Process::start(exe(), args, cwd.empty() ? dir() : cwd);
  }

 private:
  TestFolder folder_;
};

// Screenshots go to QZ_SCREENSHOT_DIR when it is set, for a look at the windows.
void screenshot(const std::string& name) {
  if (const char* dir = std::getenv("QZ_SCREENSHOT_DIR"))
    gui::screenshot(nullptr, std::string(dir) + "\\" + name);
}

HWND main_window(const gui::Process& p) {
  return gui::wait_window({.pid = p.pid(), .class_name = "TFormMain"});
}

// The visible edit or memo whose text begins with the prefix.
bool shows_edit_text(HWND parent, const std::string& prefix) {
  return gui::wait_until([&] {
    for (HWND w : gui::children(parent, "Edit"))
      if (gui::is_visible(w) && gui::text_of(w).rfind(prefix, 0) == 0) return true;
    return false;
  });
}

// The Next button once it takes a click: shown, and enabled, which it is only while a
// wait of the script is for it.
HWND wait_next(HWND window) {
  HWND found = nullptr;
  gui::wait_until([&] {
    found = gui::visible_child(window, "Button", "&Next >>");
    return found && gui::is_enabled(found);
  });
  return found;
}

void click_next(HWND window) {
  HWND next = wait_next(window);
  ASSERT_NE(next, nullptr);
  gui::click(next);
}

const std::string two_pages =
    "<wait openingtext>\r\nWelcome to Plimora Pro.\r\n#emptyline\r\nPress Next.\r\n"
    "<set title>\r\nLicence\r\n<wait message>\r\nPlease read this.\r\n"
    "<set title>\r\nReady\r\n<wait message>\r\nPress Next to end.\r\n";

TEST(WizardWindow, ShowsTheScriptsTextsAndWaitsForNext) {
  installer_folder folder;
  folder.write("install.script", two_pages);
  gui::Process p = folder.start();
  HWND w = main_window(p);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(shows_edit_text(w, "Welcome to Plimora Pro.\r\n \r\nPress Next."));
  // The opening page shows the version that the program's version resource carries.
  const std::string version = gui::version_of(QZINSTALL_EXE).product_text;
  ASSERT_FALSE(version.empty());
  EXPECT_NE(gui::visible_child(w, "Static", version), nullptr) << version;
  screenshot("opening.bmp");
  click_next(w);
  ASSERT_NE(gui::wait_visible_child(w, "Static", "Licence"), nullptr);
  ASSERT_TRUE(shows_edit_text(w, "Please read this."));
  screenshot("wizard.bmp");
  std::this_thread::sleep_for(400ms);  // time for a run that did not wait to end
  EXPECT_TRUE(p.running());
  click_next(w);
  ASSERT_NE(gui::wait_visible_child(w, "Static", "Ready"), nullptr);
  click_next(w);
  EXPECT_EQ(p.wait_exit(), 0);
}

// Between two waits (here while the script asks about a file) the Next button is
// disabled: a click then is refused where the user sees it, and the next wait takes the
// click that comes once it is enabled again.
TEST(WizardWindow, NextIsDisabledUntilTheNextWaitBegins) {
  installer_folder folder;
  folder.write("install.script", "<wait message>\r\nFirst\r\n<create directory -NoAsk>\r\n" +
                                     folder.path("target") +
                                     "\r\n<delete files -ShowError>\r\nmissing.txt\r\n"
                                     "<wait message>\r\nSecond\r\n");
  gui::Process p = folder.start();
  HWND w = main_window(p);
  ASSERT_NE(w, nullptr);
  click_next(w);  // the opening page
  ASSERT_TRUE(shows_edit_text(w, "First"));
  HWND next = wait_next(w);
  ASSERT_NE(next, nullptr);
  gui::click(next);
  const gui::MessageBox box = gui::wait_message_box(p.pid());
  ASSERT_NE(box.window, nullptr);
  EXPECT_FALSE(gui::is_enabled(next));
  gui::click(next);
  gui::click(gui::child(box.window, "Button", "&Ignore"));
  ASSERT_EQ(wait_next(w), next);
  EXPECT_TRUE(shows_edit_text(w, "Second"));
  // The button that was clicked has the keyboard focus again.
  EXPECT_TRUE(gui::wait_until([&] { return gui::focused_window(next) == next; }));
  // Taken by the second wait, the refused click would end the run: it keeps waiting.
  EXPECT_EQ(p.wait_exit(300ms), -1);
  click_next(w);
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST(WizardWindow, QuitAsksAndYesEndsTheRun) {
  installer_folder folder;
  folder.write("install.script",
               "<wait message>\r\nFirst\r\n<set title>\r\nAfter\r\n<wait message>\r\nSecond\r\n");
  gui::Process p = folder.start();
  HWND w = main_window(p);
  ASSERT_NE(w, nullptr);
  click_next(w);  // the opening page's button turns to the wizard page at once
  ASSERT_TRUE(shows_edit_text(w, "First"));
  HWND quit = gui::wait_visible_child(w, "Button", "&Quit");
  ASSERT_NE(quit, nullptr);
  gui::click(quit);
  EXPECT_EQ(gui::answer_message_box(p.pid(), "No").text, quit_question);
  std::this_thread::sleep_for(500ms);  // time for a run that No did not keep to end
  EXPECT_TRUE(p.running());
  EXPECT_TRUE(shows_edit_text(w, "First"));
  gui::click(quit);
  gui::answer_message_box(p.pid(), "Yes");
  EXPECT_EQ(p.wait_exit(3s), 0);
}

TEST(WizardWindow, OtherWaysOfClosingAskTheQuitQuestion) {
  struct Way {
    const char* name;
    void (*close)(HWND);
  } ways[] = {
      {"Alt+F4", [](HWND w) { PostMessageA(w, WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29)); }},
      {"window menu", [](HWND w) { gui::sys_command(w, SC_CLOSE); }},
      {"posted close", [](HWND w) { gui::close(w); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    installer_folder folder;
    folder.write("install.script", "<wait message>\r\nWaiting\r\n<wait message>\r\nMore\r\n");
    gui::Process p = folder.start();
    HWND w = main_window(p);
    ASSERT_NE(w, nullptr);
    click_next(w);
    ASSERT_TRUE(shows_edit_text(w, "Waiting"));
    way.close(w);
    EXPECT_EQ(gui::answer_message_box(p.pid(), "No").text, quit_question);
    std::this_thread::sleep_for(300ms);  // time for a run that No did not keep to end
    EXPECT_TRUE(p.running());
    way.close(w);
    gui::answer_message_box(p.pid(), "Yes");
    EXPECT_EQ(p.wait_exit(3s), 0);
  }
}

// A closed message box activates the window again; the script must not start anew.
TEST(WizardWindow, RunsTheScriptOnce) {
  installer_folder folder;
  folder.write("install.script", "<wait message>\r\nOne\r\n<wait message>\r\nTwo\r\n");
  gui::Process p = folder.start();
  HWND w = main_window(p);
  ASSERT_NE(w, nullptr);
  click_next(w);
  ASSERT_TRUE(shows_edit_text(w, "One"));
  for (int i = 0; i < 2; ++i) {
    gui::click(gui::wait_visible_child(w, "Button", "&Quit"));
    gui::answer_message_box(p.pid(), "No");
    // More than the start timer's 300 ms: time for a second run to start.
    std::this_thread::sleep_for(700ms);
  }
  click_next(w);
  ASSERT_TRUE(shows_edit_text(w, "Two"));
  click_next(w);
  EXPECT_EQ(p.wait_exit(3s), 0);
}

TEST(WizardWindow, MissingScripts) {
  {
    installer_folder folder;
    gui::Process p = folder.start();
    const gui::MessageBox box = gui::answer_message_box(p.pid(), "OK");
    EXPECT_EQ(box.text, "Error: script file\r" + folder.path("install.scr") + "\rnot found");
    EXPECT_EQ(p.wait_exit(), 0);
  }
  {
    installer_folder folder;
    gui::Process p = folder.start("missing.script");
    const gui::MessageBox box = gui::answer_message_box(p.pid(), "OK");
    EXPECT_EQ(box.text,
              "Error opening installation script file: \r\r" + folder.path("missing.script"));
    EXPECT_EQ(p.wait_exit(), 0);
  }
}

TEST(WizardWindow, FindsTheShortNameAndRelativeArguments) {
  installer_folder folder;
  TestFolder elsewhere;
  CreateDirectoryA(folder.path("sub").c_str(), nullptr);
  folder.write("install.scr", "<set title>\r\nShort name\r\n<wait message>\r\nx\r\n");
  folder.write("sub\\setup.script", "<set title>\r\nFrom sub\r\n<wait message>\r\nx\r\n");
  struct Case {
    const char* args;
    const char* title;
  } cases[] = {{"", "Short name"}, {"sub\\setup.script", "From sub"}};
  for (const Case& c : cases) {
    gui::Process p = folder.start(c.args, elsewhere.path());
    HWND w = main_window(p);
    ASSERT_NE(w, nullptr);
    click_next(w);
    EXPECT_NE(gui::wait_visible_child(w, "Static", c.title), nullptr) << c.args;
    p.kill();
  }
}

// The directory box, opened by the program's test hook at a folder of a temporary tree.
class DirectoryBoxWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(tree_.path("target").c_str(), nullptr);
    CreateDirectoryA(tree_.path("target\\alpha").c_str(), nullptr);
    CreateDirectoryA(tree_.path("target\\beta").c_str(), nullptr);
    tree_.write("install.script", "<wait message>\r\nwaiting\r\n");
    SetEnvironmentVariableA("QZINSTALL_TEST_DIRBOX", tree_.path("target").c_str());
    process_ = tree_.start();
    SetEnvironmentVariableA("QZINSTALL_TEST_DIRBOX", nullptr);
    main_ = main_window(process_);
    ASSERT_NE(main_, nullptr);
    click_next(main_);  // to the wizard page, where the choice will show
    PostMessageA(main_, RegisterWindowMessageA("QZInstall test directory box"), 0, 0);
    box_ = gui::wait_window({.pid = process_.pid(), .class_name = "TFormDirBox"});
    ASSERT_NE(box_, nullptr);
  }

  std::vector<std::string> folders() { return gui::list_items(gui::child(box_, "ListBox")); }

  installer_folder tree_;
  gui::Process process_;
  HWND main_ = nullptr;
  HWND box_ = nullptr;
};

TEST_F(DirectoryBoxWindow, ListsTheLevelsAndSubfoldersAndReturnsTheChoice) {
  EXPECT_EQ(gui::text_of(box_), "Directory selection");
  std::vector<std::string> items;
  EXPECT_TRUE(gui::wait_until([&] { return (items = folders()).size() >= 4; }));
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(items[0], "c:\\");
  EXPECT_EQ(std::vector<std::string>(items.end() - 3, items.end()),
            (std::vector<std::string>{"target", "alpha", "beta"}));
  screenshot("dirbox.bmp");
  gui::click(gui::child(box_, "Button", "&OK"));
  ASSERT_TRUE(gui::wait_no_window({.pid = process_.pid(), .class_name = "TFormDirBox"}));
  EXPECT_TRUE(shows_edit_text(main_, tree_.path("target") + "\\"));
}

TEST_F(DirectoryBoxWindow, EnterInTheCreateDialogMakesOneFolder) {
  struct Way {
    const char* name;
    void (*enter)(HWND edit);
  } ways[] = {
      {"typed character 13", [](HWND e) { gui::type_text(e, "\r"); }},
      {"Enter key", [](HWND e) { gui::press_key(e, VK_RETURN); }},
  };
  int made = 0;
  std::string base = tree_.path("target");
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    gui::click(gui::child(box_, "Button", "Create &Dir"));
    HWND create = gui::wait_window({.pid = process_.pid(), .class_name = "TFormCreateDirectory"});
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(gui::text_of(create), base);
    HWND edit = gui::child(create, "Edit");
    const std::string name = "made" + std::to_string(++made);
    gui::type_text(edit, name + "\\:");  // the two are refused
    ASSERT_TRUE(gui::wait_text(edit, name));
    if (made == 1) screenshot("create.bmp");
    way.enter(edit);
    ASSERT_TRUE(gui::wait_no_window({.pid = process_.pid(), .class_name = "TFormCreateDirectory"}));
    base += "\\" + name;
    EXPECT_TRUE(gui::wait_until([&] { return qz::test::exists(base); }));
    // The list stands in the new folder.
    EXPECT_TRUE(gui::wait_until([&] {
      const std::vector<std::string> items = folders();
      return !items.empty() && items.back() == name;
    }));
    // A second creation of the same folder would fail with a message box: time for it.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(gui::top_windows({.pid = process_.pid(), .class_name = "#32770"}).empty());
  }
}

}  // namespace
