// The wizard window running whole scripts in this process with scripted answers, and
// the directory controls on a temporary tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "installer/win32/dir_box.h"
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

  // Runs the script as the window's start timer does, with the user's answers;
  // before_run sees the window made for the run.
  std::unique_ptr<TFormMain> run(const std::string& script, std::deque<bool> answers = {},
                                 int quits = 0,
                                 const std::function<void(TFormMain&)>& before_run = nullptr) {
    folder_file_ = folder_ / "install.script";
    test::write_file(folder_file_, script);
    dialogs_.answers = std::move(answers);
    auto w = std::make_unique<TFormMain>(dialogs_, folder_file_);
    w->show();
    if (before_run) before_run(*w);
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

// Counts the texts set in one window of this thread (WM_SETTEXT, EM_REPLACESEL) while it
// lives.
class text_sets {
 public:
  explicit text_sets(HWND w)
      : hook_(SetWindowsHookExA(WH_CALLWNDPROC, seen, nullptr, GetCurrentThreadId())) {
    window_ = w;
    count_ = 0;
  }
  ~text_sets() {
    UnhookWindowsHookEx(hook_);
    window_ = nullptr;
  }
  text_sets(const text_sets&) = delete;
  text_sets& operator=(const text_sets&) = delete;
  bool hooked() const { return hook_ != nullptr; }
  int count() const { return count_; }

 private:
  static LRESULT CALLBACK seen(int code, WPARAM wp, LPARAM lp) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && m->hwnd == window_ &&
        (m->message == WM_SETTEXT || m->message == EM_REPLACESEL))
      ++count_;
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static inline HWND window_ = nullptr;
  static inline int count_ = 0;
  HHOOK hook_;
};

// A licence of thousands of lines set line by line would re-read and repaint the memo at
// every line: the block reaches the memo as one text.
TEST_F(WizardScript, ALongTextFillsTheMemoInOneStep) {
  std::string script = "<wait openingtext>\r\n";
  for (int i = 0; i < 3000; ++i) script += "Licence line " + std::to_string(i) + "\r\n";
  std::unique_ptr<text_sets> sets;
  auto w = run(script, {}, 0,
               [&](TFormMain& f) { sets = std::make_unique<text_sets>(f.MemoTitle.handle()); });
  ASSERT_TRUE(sets && sets->hooked());
  EXPECT_EQ(sets->count(), 1);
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
  w.Script->BindControls(&w, &dialogs_);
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

namespace qz {
namespace {

// Reads and closes the message boxes of this thread as they come.
class message_box_closer {
 public:
  message_box_closer() {
    tick_.on_timer = [this](ui::timer&) {
      EnumThreadWindows(GetCurrentThreadId(), close_box, reinterpret_cast<LPARAM>(this));
    };
    tick_.set_enabled(true);
  }
  Strings texts;

 private:
  static BOOL CALLBACK close_box(HWND w, LPARAM self) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !IsWindowVisible(w)) return TRUE;
    std::string text;
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char child_class[16] = {};
      GetClassNameA(c, child_class, sizeof child_class);
      char t[512] = {};
      GetWindowTextA(c, t, sizeof t);
      if (std::string(child_class) == "Static" && *t) text = t;
    }
    reinterpret_cast<message_box_closer*>(self)->texts.push_back(text);
    PostMessageA(w, WM_COMMAND, IDOK, 0);
    return TRUE;
  }
  ui::timer tick_{50};
};

// Runs the steps one per timer tick while a dialog is modal.
class steps {
 public:
  explicit steps(std::vector<std::function<void()>> s) : steps_(std::move(s)) {
    tick_.on_timer = [this](ui::timer&) {
      if (next_ < steps_.size()) steps_[next_++]();
    };
    tick_.set_enabled(true);
  }

 private:
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  ui::timer tick_{120};
};

class DirectoryDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    host();
    for (const char* d : {"top", "top\\beta"}) CreateDirectoryA((tree_ / d).c_str(), nullptr);
    ui::app().on_exception = [this](const std::exception& e) { outside.push_back(e.what()); };
  }
  void TearDown() override { ui::app().on_exception = nullptr; }

  TestFolder tree_;
  Strings outside;  // exceptions the test's own handler saw
};

TEST_F(DirectoryDialogs, DirectoryBoxOpensAtTheDeepestExistingFolderAndReturnsIt) {
  struct Case {
    std::string asked;
    std::string chosen;
  } cases[] = {
      {tree_ / "top\\gone\\deeper", tree_ / "top\\"},
      {tree_ / "top\\beta", tree_ / "top\\beta\\"},
      {"q:\\no such drive", "c:\\"},
      {"c:\\", "c:\\"},
  };
  for (const Case& c : cases) {
    TFormDirBox box;
    box.Directory = c.asked;
    steps user({[&] {
      EXPECT_FALSE(box.ButtonCreateDir.enabled());
      EXPECT_EQ(box.client_width(), 389);
      EXPECT_EQ(box.client_height(), 215);
      box.ButtonOK.click();
    }});
    EXPECT_EQ(box.show_modal(), ui::mr_ok) << c.asked;
    EXPECT_TRUE(rt::same_text(box.Directory, c.chosen)) << box.Directory;
  }
}

TEST_F(DirectoryDialogs, DriveNotReadyGoesBackToDriveC) {
  message_box_closer boxes;
  TFormDirBox box;
  box.Directory = tree_ / "top";
  steps user({
      [&] { box.DriveCombo.set_drive('z'); },
      [&] { ui::app().on_exception(ui::in_out_error("I/O error 21", 21)); },
      [&] { ui::app().on_exception(std::runtime_error("Something else")); },
      [] {},
      [&] { box.ButtonCancel.click(); },
  });
  EXPECT_EQ(box.show_modal(), ui::mr_cancel);
  EXPECT_EQ(boxes.texts, (Strings{"Drive:  Z: not ready.", "Something else."}));
  EXPECT_EQ(box.DriveCombo.drive(), 'c');
  EXPECT_EQ(rt::lower_char(box.DirList.drive()), 'c');
  // The handler in place before is back.
  ui::app().on_exception(std::runtime_error("later"));
  EXPECT_EQ(outside, Strings{"later"});
}

TEST_F(DirectoryDialogs, ExceptionHandlerComesBackOnEveryWayOut) {
  message_box_closer boxes;
  {
    TFormDirBox box;
    box.show();  // the dialog's handler is in place while it shows
    ui::app().on_exception(std::runtime_error("x"));
    EXPECT_TRUE(outside.empty());
    EXPECT_EQ(boxes.texts, Strings{"x."});
  }  // freed without being hidden
  ui::app().on_exception(std::runtime_error("after"));
  EXPECT_EQ(outside, Strings{"after"});
}

TEST_F(DirectoryDialogs, CreateDirectoryMakesOneFolderBelowTheBase) {
  message_box_closer boxes;
  struct Case {
    std::string base;
    std::string typed;
    int result;
    std::string directory;
    std::string message;
  } cases[] = {
      {tree_ / "top", "new", ui::mr_ok, tree_ / "top\\new", ""},
      {tree_ / "top\\", "other", ui::mr_ok, tree_ / "top\\other", ""},
      {tree_ / "top", "beta", ui::mr_cancel, tree_ / "top",
       "Unable to create \r" + (tree_ / "top\\beta")},
      {tree_ / "top", "", ui::mr_cancel, tree_ / "top", "Unable to create \r" + (tree_ / "top\\")},
  };
  for (const Case& c : cases) {
    boxes.texts.clear();
    TFormCreateDirectory create;
    create.Directory = c.base;
    steps user({[&] {
      EXPECT_EQ(create.caption(), c.base);
      create.EditDirectory.set_text(c.typed);
      char enter = 13;
      create.EditDirectoryKeyPress(enter);
      EXPECT_EQ(enter, 0);
      create.EditDirectoryKeyPress(enter = 13);  // a second Enter changes nothing
    }});
    EXPECT_EQ(create.show_modal(), c.result) << c.typed;
    EXPECT_EQ(create.Directory, c.directory);
    EXPECT_EQ(boxes.texts, c.message.empty() ? Strings{} : Strings{c.message});
  }
  for (char refused : {'\\', ':', '\x01', '\xe9'}) {
    TFormCreateDirectory create;
    char key = refused;
    create.EditDirectoryKeyPress(key);
    EXPECT_EQ(key, 0);
  }
}

TEST_F(DirectoryDialogs, CreateDirMovesTheListIntoTheNewFolder) {
  TFormDirBox box;
  box.Directory = tree_ / "top";
  box.AllowCreateDir = true;
  steps user({
      [&] { box.ButtonCreateDir.click(); },  // runs the create dialog modally
  });
  steps create_user({
      [] {},
      [] {},
      [&] {
        HWND create = FindWindowA("TFormCreateDirectory", nullptr);
        ASSERT_NE(create, nullptr);
        auto* form = dynamic_cast<TFormCreateDirectory*>(ui::control::from_handle(create));
        ASSERT_NE(form, nullptr);
        form->EditDirectory.set_text("made");
        form->ButtonOK.click();
      },
      [] {},
      [&] {
        EXPECT_EQ(box.DirList.directory(), tree_ / "top\\made");
        box.ButtonOK.click();
      },
  });
  EXPECT_EQ(box.show_modal(), ui::mr_ok);
  EXPECT_EQ(box.Directory, tree_ / "top\\made\\");
  EXPECT_TRUE(test::exists(tree_ / "top\\made"));
}

}  // namespace
}  // namespace qz
