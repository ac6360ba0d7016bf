// The wizard window running whole scripts in this process with scripted answers, and
// the directory controls on a temporary tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "installer/win32/form_main.h"
#include "installer/win32/tests/test_folder.h"
#include "platform/portable/strings.h"
#include "platform/win32/application.h"
#include "platform/win32/controls/directory_list_box.h"
#include "platform/win32/controls/drive_combo_box.h"
#include "platform/win32/timer.h"

namespace qz {
namespace {

using Strings = std::vector<std::string>;
using test::TestFolder;

// The program's main form: closing the wizard in a test then only hides it.
ui::form& host() {
  static ui::form* f = [] {
    auto* h = new ui::form("TTestHost");
    h->set_client_size(100, 100);
    return h;
  }();
  return *f;
}

class scripted_dialogs : public script_dialogs {
 public:
  void show_message(const std::string& text) override { shown.push_back(text); }
  bool confirm(const std::string& text) override {
    shown.push_back(text);
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void beep(int) override {}

  std::deque<bool> answers;
  Strings shown;
};

// The user at the window: every 50 ms presses the button a wait is for, or Quit.
class user {
 public:
  explicit user(TFormMain& w) : window_(w) {
    tick_.on_timer = [this](ui::timer&) { act(); };
    tick_.set_enabled(true);
  }
  int quits_before_next = 0;  // Quit presses at the first waits, before any Next

 private:
  void act() {
    if (!window_.Script->WaitingNext && !window_.Script->WaitingOpening) return;
    if (quits_before_next > 0) {
      --quits_before_next;
      window_.ButtonAbort.click();
    } else if (window_.Script->WaitingOpening) {
      window_.FirstButton.click();
    } else {
      window_.ButtonScript.click();
    }
  }
  TFormMain& window_;
  ui::timer tick_{50};
};

class WizardScript : public ::testing::Test {
 protected:
  void SetUp() override { host(); }

  // Runs the script as the window's start timer does, with the user's answers.
  std::unique_ptr<TFormMain> run(const std::string& script, std::deque<bool> answers = {},
                                 int quits = 0) {
    folder_file_ = folder_ / "install.script";
    test::write_file(folder_file_, script);
    dialogs_.answers = std::move(answers);
    auto w = std::make_unique<TFormMain>(dialogs_, folder_file_);
    w->show();
    user u(*w);
    u.quits_before_next = quits;
    w->Timer1Timer();
    return w;
  }

  TestFolder folder_;
  std::string folder_file_;
  scripted_dialogs dialogs_;
};

TEST_F(WizardScript, ShowsTheTextsAndWaits) {
  auto w = run(
      "<wait openingtext>\r\nWelcome\r\n#emptyline\r\nto the set-up\r\n"
      "<set title>\r\nLicence\r\n<set label>\r\nFolder:\r\n<set editbox>\r\nc:\\plim\r\n"
      "<readonly editbox>\r\ntrue\r\n<wait message>\r\nRead this.\r\n#EMPTYLINE\r\nThen go on.\r\n"
      "<wait button>\r\nInstall\r\n<set message>\r\nDone.\r\n");
  EXPECT_EQ(w->MemoTitle.lines(), (Strings{"Welcome", " ", "to the set-up"}));
  EXPECT_FALSE(w->PanelAbout.visible());
  EXPECT_TRUE(w->PanelInstall.visible());
  EXPECT_EQ(w->LabelTitle.text(), "Licence");
  EXPECT_EQ(w->Label1.text(), "Folder:");
  EXPECT_EQ(w->Edit1.text(), "c:\\plim");
  EXPECT_TRUE(w->Edit1.read_only());
  EXPECT_TRUE(w->ButtonEdit.visible());
  EXPECT_FALSE(w->ButtonEdit.enabled());
  EXPECT_EQ(w->Memo1.lines(), Strings{"Done."});
  EXPECT_EQ(w->ButtonScript.text(), "Install");
  EXPECT_FALSE(w->visible());  // the run's end closed it
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(WizardScript, QuitAnsweredNoKeepsWaitingAndYesEndsTheRun) {
  auto w = run("<wait message>\r\nFirst\r\n<set title>\r\nNever\r\n<wait message>\r\nSecond\r\n",
               {false, true}, 2);
  EXPECT_EQ(dialogs_.shown, (Strings{quit_question, quit_question}));
  EXPECT_TRUE(w->Script->Aborted);
  EXPECT_EQ(w->LabelTitle.text(), "Installation");
  EXPECT_EQ(w->Memo1.lines(), Strings{"First"});
  EXPECT_FALSE(w->visible());
}

TEST_F(WizardScript, HiddenButtonsComeBackForTheWait) {
  auto w =
      run("<hide button>\r\n<hide quitbutton>\r\n<hide title>\r\n<wait button>\r\n"
          "<show quitbutton>\r\n<hide editbox>\r\n<hide label>\r\n");
  EXPECT_TRUE(w->ButtonScript.visible());
  EXPECT_TRUE(w->ButtonAbort.visible());
  EXPECT_FALSE(w->LabelTitle.visible());
  EXPECT_FALSE(w->Edit1.visible());
  EXPECT_FALSE(w->ButtonEdit.visible());
  EXPECT_FALSE(w->Label1.visible());
}

TEST_F(WizardScript, ALongTextFillsTheMemoInOneStep) {
  std::string script = "<wait openingtext>\r\n";
  for (int i = 0; i < 3000; ++i) script += "Licence line " + std::to_string(i) + "\r\n";
  const DWORD start = GetTickCount();
  auto w = run(script);
  EXPECT_LT(GetTickCount() - start, 3000u);
  const Strings lines = w->MemoTitle.lines();
  ASSERT_EQ(lines.size(), 3000u);
  EXPECT_EQ(lines.back(), "Licence line 2999");
  EXPECT_EQ(SendMessageA(w->MemoTitle.handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(WizardScript, MissingFileAndFailingCommand) {
  {
    auto w = std::make_unique<TFormMain>(dialogs_, folder_ / "missing.script");
    w->show();
    w->Timer1Timer();
    EXPECT_EQ(dialogs_.shown, Strings{"Error opening installation script file: \r\r" +
                                      (folder_ / "missing.script")});
    EXPECT_FALSE(w->visible());
  }
  // An exception escaping a command ends the run and closes the window, whose Quit
  // button the script hid.
  struct throwing_script : TQZScript {
    using TQZScript::TQZScript;
    void CmdRun(std::string&, bool&, int&) override { throw std::runtime_error("no program"); }
  };
  test::write_file(folder_ / "install.script",
                   "<hide quitbutton>\r\n<run>\r\nsetup.exe\r\n<set title>\r\nNever\r\n");
  TFormMain w(dialogs_, folder_ / "install.script");
  w.Script = std::make_unique<throwing_script>("c:\\");
  w.Script->BindView(&w, &dialogs_);
  w.show();
  std::string error;
  ui::app().on_exception = [&](const std::exception& e) { error = e.what(); };
  ui::app().set_cursor(ui::cursor_kind::hourglass);
  w.Timer1Timer();
  ui::app().on_exception = nullptr;
  EXPECT_EQ(error, "no program");
  EXPECT_EQ(ui::app().cursor(), ui::cursor_kind::normal);
  EXPECT_FALSE(w.visible());
  EXPECT_EQ(w.LabelTitle.text(), "Installation");
  // Activation after the run never starts it again.
  w.FormActivate();
  EXPECT_FALSE(w.Timer1.enabled());
}

std::string current_directory() {
  char dir[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, dir);
  return dir;
}

TEST(DirectoryControls, ListTheLevelsAndSubfoldersWithoutChangingTheCurrentDirectory) {
  TestFolder tree;
  for (const char* d : {"top", "top\\beta", "top\\Alpha", "top\\beta\\deep"})
    CreateDirectoryA((tree / d).c_str(), nullptr);
  test::write_file(tree / "top\\file.txt", "x");
  const std::string cwd = current_directory();

  ui::form& f = host();
  ui::directory_list_box list(&f);
  ui::drive_combo_box drives(&f);
  drives.set_dir_list(&list);
  int changes = 0;
  list.on_change = [&](ui::control&) { ++changes; };

  list.set_directory(tree / "top\\");
  EXPECT_EQ(list.directory(), tree / "top");
  Strings items;
  for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i));
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(items.front(), "c:\\");
  EXPECT_EQ(Strings(items.end() - 3, items.end()), (Strings{"top", "Alpha", "beta"}));
  EXPECT_EQ(list.item_index(), list.level_count() - 1);
  EXPECT_EQ(list.path_of(0), "C:\\");

  list.open(list.count() - 1);
  EXPECT_EQ(list.directory(), tree / "top\\beta");
  EXPECT_EQ(list.item(list.count() - 1), "deep");
  list.open(0);
  EXPECT_EQ(list.directory(), "C:\\");
  EXPECT_EQ(changes, 3);

  Strings letters;
  for (int i = 0; i < drives.count(); ++i) letters.push_back(drives.item(i).substr(0, 2));
  EXPECT_NE(std::find(letters.begin(), letters.end(), "c:"), letters.end());
  EXPECT_NE(std::find(letters.begin(), letters.end(), "z:"), letters.end());
  drives.set_drive('Z');
  EXPECT_EQ(drives.drive(), 'z');
  EXPECT_EQ(rt::lower_char(list.drive()), 'z');
  EXPECT_THROW(drives.set_drive('q'), ui::in_out_error);
  EXPECT_EQ(current_directory(), cwd);

  // The closed box keeps the height it was given; the opened list is taller.
  drives.set_bounds(10, 10, 191, 19);
  RECT closed, opened;
  GetWindowRect(drives.handle(), &closed);
  SendMessageA(drives.handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&opened));
  EXPECT_LT(closed.bottom - closed.top, 30);
  EXPECT_GT(opened.bottom - opened.top, 60);
}

}  // namespace
}  // namespace qz
