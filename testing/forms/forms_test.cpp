// Every form of both programs in this process, each page of it shown, with long texts where
// a form shows the user's data: every control takes its form's font unless it has one of
// its own, and no caption, label or button text is wider than its control (or, for a
// word-wrapped label, taller than it), measured with the control's own font; no control
// reaches outside its parent. CTest runs it again under en-GB.
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "engine/intl_settings.h"
#include "engine/parser_clock.h"
#include "engine/period.h"
#include "engine/tests/event_builder.h"
#include "installer/win32/dir_box.h"
#include "installer/win32/form_main.h"
#include "installer/win32/group_box.h"
#include "installer/win32/next_disk.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "platform/win32/application.h"
#include "platform/win32/canvas_gdi.h"
#include "platform/win32/handles.h"
#include "platform/win32/locale.h"
#include "platform/win32/profile.h"
#include "platform/win32/timer.h"
#include "reminder/core/event_file.h"
#include "reminder/core/options_form.h"
#include "reminder/core/tests/temp_folder.h"
#include "reminder/win32/about_form.h"
#include "reminder/win32/clock.h"
#include "reminder/win32/due_ev_form.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/options_form.h"
#include "reminder/win32/password_forms.h"
#include "reminder/win32/print_form.h"
#include "reminder/win32/put_off_form.h"
#include "reminder/win32/sched_ev_form.h"
#include "reminder/win32/tests/list_font.h"
#include "reminder/win32/work_dir_form.h"
#include "testing/gui/gui_driver.h"

namespace fs = std::filesystem;

namespace {

using own_fonts = std::set<const ui::control*>;

std::string name_of(const ui::control& c) {
  return gui::class_of(c.handle()) + " \"" + c.text() + "\"";
}

LOGFONTA log_font_of(HFONT f) {
  LOGFONTA lf{};
  GetObjectA(f, sizeof lf, &lf);
  return lf;
}

// The font the control draws with: the one its window was given, or for a window of the
// layer's own classes the layer's.
HFONT drawn_font(const ui::control& c) {
  if (auto f = reinterpret_cast<HFONT>(SendMessageA(c.handle(), WM_GETFONT, 0, 0))) return f;
  return ui::font_handle(c.get_font());
}

std::string describe(const LOGFONTA& f) {
  return std::string(f.lfFaceName) + " " + std::to_string(f.lfHeight) +
         (f.lfWeight >= FW_BOLD ? " bold" : "") + (f.lfItalic ? " italic" : "");
}

bool same_face(const LOGFONTA& a, const LOGFONTA& b) {
  return lstrcmpiA(a.lfFaceName, b.lfFaceName) == 0 && a.lfHeight == b.lfHeight &&
         (a.lfWeight >= FW_BOLD) == (b.lfWeight >= FW_BOLD) && !a.lfItalic == !b.lfItalic;
}

// Every control of the form that has no font of its own draws with the form's.
void expect_form_font(const ui::form& form, const own_fonts& own) {
  const LOGFONTA expected = log_font_of(ui::font_handle(form.get_font()));
  std::function<void(const ui::control&)> visit = [&](const ui::control& parent) {
    for (const ui::control* c : parent.controls()) {
      if (own.count(c)) continue;  // its children follow it
      const LOGFONTA f = log_font_of(drawn_font(*c));
      EXPECT_TRUE(same_face(f, expected)) << form.class_name() << ": " << name_of(*c) << " is in "
                                          << describe(f) << ", the form in " << describe(expected);
      visit(*c);
    }
  };
  visit(form);
}

struct extent {
  int width, height;
};

extent measure(HWND w, const std::string& text, UINT flags, int wrap_width = 0) {
  ui::window_dc dc(w);
  ui::selected_object font(dc.get(), drawn_font(*ui::control::from_handle(w)));
  RECT r{0, 0, wrap_width, 0};
  DrawTextA(dc.get(), text.c_str(), -1, &r, flags | DT_CALCRECT);
  return {r.right - r.left, r.bottom - r.top};
}

int font_height(HWND w) {
  ui::window_dc dc(w);
  ui::selected_object font(dc.get(), drawn_font(*ui::control::from_handle(w)));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc.get(), &tm);
  return tm.tmHeight;
}

bool shown(const ui::control& c) { return c.handle() && IsWindowVisible(c.handle()); }

// Where the control's text would be cut: the text that does not fit, or empty.
std::string cut_text(const ui::control& c) {
  HWND w = c.handle();
  const std::string text = c.text();
  RECT client{};
  GetClientRect(w, &client);
  const int cw = client.right, ch = client.bottom;
  const auto style = static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE));
  const auto over = [&](extent e, int room_w, int room_h) {
    if (e.width <= room_w && e.height <= room_h) return std::string();
    return std::to_string(e.width) + " x " + std::to_string(e.height) + " in " +
           std::to_string(room_w) + " x " + std::to_string(room_h);
  };
  if (gui::has_class(w, "Static")) {
    if (text.empty()) return {};
    const UINT type = style & SS_TYPEMASK;
    const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
    const UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    return over(measure(w, text, DT_EXPANDTABS | prefix | (wraps ? DT_WORDBREAK : DT_SINGLELINE),
                        wraps ? cw : 0),
                cw, ch);
  }
  if (gui::has_class(w, "Button")) {
    if (text.empty()) return {};
    const UINT type = style & BS_TYPEMASK;
    const extent e = measure(w, text, DT_SINGLELINE);
    switch (type) {
      case BS_GROUPBOX: return over(e, cw - 16, ch);
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return over(e, cw - GetSystemMetrics(SM_CXMENUCHECK) - 4, ch);
      case BS_OWNERDRAW: {
        // A picture button: the picture, a gap of 4 and the caption inside the frame.
        int glyph = 0;
        if (auto* b = dynamic_cast<const ui::bit_btn*>(&c); b && b->glyph()) {
          BITMAP bm{};
          GetObjectA(b->glyph(), sizeof bm, &bm);
          glyph = bm.bmHeight + 4;
        }
        return over({e.width, e.height + glyph}, cw - 6, ch - 6);
      }
      default: return over(e, cw - 6, ch - 4);
    }
  }
  if (gui::has_class(w, "Edit")) {
    return font_height(w) <= ch
               ? std::string()
               : "a line " + std::to_string(font_height(w)) + " high in " + std::to_string(ch);
  }
  if (gui::has_class(w, "TPanel") && !text.empty())
    return over(measure(w, text, DT_SINGLELINE), cw, ch);
  return {};
}

// No shown control's text is cut, and none reaches outside its parent's client area.
void expect_whole_texts(const ui::form& form, const std::string& state) {
  std::function<void(const ui::control&)> visit = [&](const ui::control& parent) {
    RECT room{};
    GetClientRect(parent.handle(), &room);
    for (const ui::control* c : parent.controls()) {
      if (!shown(*c)) continue;
      const std::string cut = cut_text(*c);
      EXPECT_EQ(cut, "") << form.class_name() << " (" << state << "): " << name_of(*c);
      const RECT r{c->left(), c->top(), c->left() + c->width(), c->top() + c->height()};
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= room.right && r.bottom <= room.bottom)
          << form.class_name() << " (" << state << "): " << name_of(*c) << " at " << r.left << ","
          << r.top << "-" << r.right << "," << r.bottom << " in " << room.right << " x "
          << room.bottom;
      visit(*c);
    }
  };
  visit(form);
}

void expect_finished(const ui::form& form, const own_fonts& own, const std::string& state) {
  ASSERT_TRUE(IsWindowVisible(form.handle())) << form.class_name() << " (" << state << ")";
  expect_form_font(form, own);
  expect_whole_texts(form, state);
  if (std::getenv("PLIM_SCREENSHOT_DIR")) {
    std::string name = form.class_name() + "_" + state;
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    RedrawWindow(form.handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ui::app().process_messages();
    gui::keep_screenshot(form.handle(), fs::temp_directory_path().string(), name);
  }
}

// Shows a modal form by open(); once it is up, inspect(form) runs from a timer of the
// form's own loop and ends it.
void while_open(const std::string& class_name, const std::function<void()>& open,
                const std::function<void(ui::form&)>& inspect) {
  bool done = false;
  ui::timer poll(50);
  poll.on_timer = [&](ui::timer&) {
    if (done) return;
    for (HWND w : gui::top_windows({.pid = GetCurrentProcessId(), .class_name = class_name})) {
      if (auto* f = dynamic_cast<ui::form*>(ui::control::from_handle(w))) {
        done = true;
        poll.set_enabled(false);
        inspect(*f);
        // What inspect left undone (a failed check returns early): the form goes.
        if (f->modal() && f->get_modal_result() == ui::mr_none) f->set_modal_result(ui::mr_cancel);
        return;
      }
    }
  };
  poll.set_enabled(true);
  open();
  poll.set_enabled(false);
  EXPECT_TRUE(done) << class_name << " did not show";
}

// The widest date the locale writes: a Wednesday in December, the 29th, at 22:58.
const double wide_date = rt::encode_date(2021, 12, 29);
const double wide_time = rt::encode_time(22, 58);

engine::t_event_data long_event() {
  engine::t_event_data d = engine::testing::event_at(
      "Call the garage about the winter tyres, the brake pads and the noise from the back "
      "axle, and ask whether they can look at the car before the long drive on Saturday",
      wide_date, wide_time);
  d.recurr_count = 99;
  d.recurr_unit = engine::unit_month;
  d.until_date = engine::no_date;
  d.item_height = 200;
  return d;
}

class ReminderForms : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    reminder::event_store s;
    s.add(engine::t_event::create(long_event(), false));
    engine::t_event_data daily = long_event();
    daily.text = "Water the plants";
    daily.date = wide_date + 2;
    daily.recurr_count = 1;
    daily.recurr_unit = engine::unit_day;
    s.add(engine::t_event::create(daily, false));
    reminder::save_event_file(s, (dir_ / "PlimPro.evs").string());
    std::string ini = "[Options - Misc]\r\nSound Effects=0\r\n";
    if (GetParam()) ini += reminder::testing::list_font_ini(GetParam());
    ASSERT_TRUE(rt::write_file_replacing((dir_ / "PlimPro.ini").string(), ini));
    main_ = std::make_unique<reminder::TMainForm>(state_, dir_.string());
    main_->show();
    // Once the start-up has finished, no clock: its first tick would minimize the program,
    // and every form with it.
    ASSERT_TRUE(gui::wait_until([&] {
      ui::app().process_messages();
      return main_->CurrDateTime->enabled();
    }));
    main_->CurrDateTime->set_enabled(false);
  }
  void TearDown() override { main_.reset(); }
  std::string state(const std::string& s) const {
    return s + (GetParam() ? ", list font " + std::to_string(GetParam()) : "");
  }
  int index_of(const std::string& prefix) const {
    for (int i = 0; i < main_->events.count(); ++i)
      if (main_->events.at(i).data.text.rfind(prefix, 0) == 0) return i;
    return -1;
  }

  plim_test::temp_folder folder_;
  const fs::path& dir_ = folder_.path();
  reminder::program_state state_;
  std::unique_ptr<reminder::TMainForm> main_;
};

TEST_P(ReminderForms, TheMainWindow) {
  reminder::TMainForm& m = *main_;
  m.DateTimeLabel->set_text(rt::format_date_time("ddd ddddd", wide_date) + "\r\n" +
                            rt::format_date_time("t", wide_time));
  expect_finished(m, {m.EventsListBox.get(), m.SearchLabel.get(), m.DateTimeLabel.get()},
                  state("list"));
}

TEST_P(ReminderForms, TheAnnouncementAndThePutOffDialog) {
  reminder::create_due_ev_form(*main_);
  reminder::TDueEvForm* due = main_->DueEvForm.get();
  engine::curr_date_time = engine::system_local_now();
  main_->events.at(index_of("Call")).data.put_off_datetime = engine::curr_date_time - 1;
  due->tag = index_of("Call");
  state_.announcement_active = true;  // as the due scan sets it around an announcement
  while_open(
      "TDueEvForm", [&] { due->start(); },
      [&](ui::form& f) {
        expect_finished(f, {}, state("long event, put off"));
        static_cast<reminder::TDueEvForm&>(f).OKBitBtn.click();
      });
  state_.announcement_active = false;
  // The put-off dialog of a daily event: the widest time it can give, then the warning.
  engine::curr_date_time = wide_date - 1 + wide_time;
  reminder::TPutOffForm put_off(main_->events.store(), state_, [](int) {});
  put_off.tag = index_of("Water");
  put_off.show();
  ASSERT_EQ(
      put_off.PutOffVLabel.text(),
      "Event will occur on " + rt::format_date_time("ddd ddddd, 'at' t", wide_date + wide_time));
  expect_finished(put_off, {}, "1 day");
  put_off.PutOffEdit.set_text("9 days");
  ASSERT_EQ(put_off.PutOffVLabel.text(), "Try again - overlaps next event, or its early warning");
  expect_finished(put_off, {}, "overlap");
  put_off.hide();
}

TEST_P(ReminderForms, TheEditorWithEveryFieldFilled) {
  reminder::TSchedEvForm editor(*main_);
  editor.tag = -1;
  editor.show();
  editor.TextMemo.set_text(long_event().text);
  const char* fields[] = {"next tuesday", "half past 10 am", "2 weeks",   "31 december 2027",
                          "2 days",       "4 hours",         "90 minutes"};
  ui::edit* edits[] = {&editor.DateEdit,    &editor.TimeEdit,    &editor.RecurrEdit,
                       &editor.UntilEdit,   &editor.WarningEdit, &editor.WarningRecurrEdit,
                       &editor.ReservedEdit};
  for (int i = 0; i < 7; ++i) edits[i]->set_text(fields[i]);
  ASSERT_NE(editor.ConfirmTextLabel.text().find(", 90 mins reserved"), std::string::npos)
      << editor.ConfirmTextLabel.text();
  for (int page = 0; page < editor.TabbedNotebook1.page_count(); ++page) {
    editor.TabbedNotebook1.set_page_index(page);
    expect_finished(editor, {}, state("page " + std::to_string(page)));
  }
  // The Sound page with a wave file that is not there, and its longest verdicts.
  editor.TabbedNotebook1.set_page_index(2);
  editor.SoundPathRadioButton.set_checked(true);
  editor.SoundPathEdit.set_text("C:\\Program Files\\Plimora Pro\\Sounds\\no such bell.wav");
  editor.SoundCountEdit.set_text("99");
  editor.SoundSpacingEdit.set_text("twice");
  expect_finished(editor, {}, state("wave file"));
  editor.hide();
}

TEST_P(ReminderForms, TheListWindowsDialogs) {
  {
    reminder::TPrintForm print(*main_);
    print.show();
    print.StartDayEdit.set_text("29 december 2021");
    print.EndDayEdit.set_text("31 december 2027");
    expect_finished(print, {}, "long range");
    print.hide();
  }
  {
    reminder::TOptionsForm options(*main_);
    options.show();
    options.TrayCheckBoxClick();  // its note beside the box
    // The longer of the expiry's readings.
    for (const char* days : {"", "0"}) {
      options.ExpiryDaysEdit.set_text(days);
      expect_finished(options, {&options.BevelsLabel}, std::string("expiry \"") + days + "\"");
    }
    options.ExpiryDaysEdit.set_text("365");
    options.CustomRadioButtonClick();  // the colour buttons show
    for (int page = 0; page < 3; ++page) {
      options.show_page(page);
      expect_finished(options, {&options.BevelsLabel}, "page " + std::to_string(page));
    }
    reminder::TPassWordForm password(options.PassWordCheckBox, *main_);
    password.show();
    expect_finished(password, {&password.PassWordEdit, &password.ConfirmEdit}, "new");
    password.hide();
    options.hide();
  }
  {
    reminder::TAboutForm about(*main_);
    about.show();
    expect_finished(
        about,
        {&about.ProductLabel, &about.VersionLabel, &about.ProgrammerLabel, &about.SoundNameLabel},
        "about");
    about.hide();
  }
  {
    // The picker opens at the current directory: one of a known length, not the test's
    // own, whose length depends on where the tree was checked out.
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, cwd);
    SetCurrentDirectoryA("C:\\windows");
    reminder::TWorkDirForm picker(state_);
    picker.show();
    expect_finished(picker, {}, "folder");
    picker.hide();
    SetCurrentDirectoryA(cwd);
  }
  {
    reminder::TAccessForm access(*main_);
    access.show();
    expect_finished(access, {&access.PassWordEdit}, "lock");
    access.hide();
  }
}

INSTANTIATE_TEST_SUITE_P(ListFont, ReminderForms, ::testing::Values(0, 14), [](const auto& info) {
  return info.param ? "Points" + std::to_string(info.param) : std::string("Default");
});

class no_dialogs : public qz::script_dialogs {
 public:
  void show_message(const std::string&) override {}
  bool confirm(const std::string&) override { return false; }
  void beep(int) override {}
};

TEST(InstallerForms, EveryOne) {
  const plim_test::temp_folder folder;
  const fs::path& dir = folder.path();
  ASSERT_TRUE(rt::write_file_replacing((dir / "install.script").string(), "<end>\r\n"));
  {
    no_dialogs dialogs;
    qz::TFormMain w(dialogs, (dir / "install.script").string());
    w.show();
    // What the script commands put there: a long title and prompt, and a path.
    w.show_title("Choose the Program Group");
    w.show_label("Enter the directory in which to install the program:");
    w.show_edit_box("C:\\Program Files\\Plimora Pro\\Reminders and Installer", false);
    const own_fonts own{&w.MemoTitle,  &w.FirstButton,  &w.Label2,     &w.Label5, &w.Label4,
                        &w.Label3,     &w.LabelTitle,   &w.Memo1,      &w.Label1, &w.Edit1,
                        &w.ButtonEdit, &w.ButtonScript, &w.ButtonAbort};
    expect_finished(w, own, "opening");
    w.FirstButtonClick();
    expect_finished(w, own, "wizard");
    w.Timer1.set_enabled(false);
    w.hide();
  }
  {
    qz::TFormDialogNextDisk next;
    next.NeededFile = "PLIMPRO2.EX_";
    next.show();
    expect_finished(next,
                    {&next.Label1, &next.Label4, &next.Label2, &next.LabelNeededFile, &next.Label3},
                    "next disk");
    next.hide();
  }
  {
    qz::TFormDirBox box;
    box.CaptionText = "New location";
    box.Title2Text = "Double click a directory";
    box.Title3Text = "to select a new location";
    box.Directory = dir.string();
    box.AllowCreateDir = true;
    box.show();
    expect_finished(box, {&box.Label1}, "directory");
    box.hide();
  }
  {
    qz::TFormCreateDirectory create;
    create.Directory = dir.string();
    create.show();
    expect_finished(create, {&create.Label1}, "create directory");
    create.hide();
  }
  {
    qz::TFormProgramGroupBox groups;
    groups.AllowCreateGroup = true;
    groups.show();
    expect_finished(groups, {}, "groups");
    groups.hide();
  }
  {
    qz::TFormCreateProgramGroup create;
    create.show();
    expect_finished(create, {&create.Label1}, "create group");
    create.hide();
  }
}

// The units start as the programs start them.
class program_units : public ::testing::Environment {
 public:
  void SetUp() override {
    ui::load_locale_settings();
    engine::set_profile_reader(ui::read_win_ini_string);
    engine::init_event_unit();
    engine::init_date_parsers();
  }
};
const auto* const units = ::testing::AddGlobalTestEnvironment(new program_units);

}  // namespace
