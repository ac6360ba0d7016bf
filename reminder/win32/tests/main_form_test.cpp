// The main window in this process, with an editor that hands over prepared records.
#include "reminder/win32/main_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <thread>

#include "engine/ini_data.h"
#include "engine/list_item.h"
#include "engine/parser_clock.h"
#include "engine/tests/event_builder.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "platform/win32/application.h"
#include "reminder/core/event_file.h"
#include "reminder/core/tests/temp_folder.h"
#include "reminder/win32/sched_ev_form.h"
#include "reminder/win32/tray_icon.h"
#include "testing/gui/gui_driver.h"

namespace fs = std::filesystem;
using engine::t_event_data;
using reminder::TMainForm;

namespace {

std::string read_bytes(const fs::path& p) {
  return rt::read_file(p.string()).value_or("<missing>");
}

t_event_data record(int day, const std::string& text) {
  t_event_data d =
      engine::testing::event_at(text, rt::encode_date(2024, 3, day), rt::encode_time(10, 0));
  d.item_height = 200;
  return d;
}

// The editor's stand-in: each showing ends with the next prepared result and record.
class test_form : public TMainForm {
 public:
  using TMainForm::TMainForm;
  struct pass {
    int result;
    t_event_data data;
  };
  std::deque<pass> passes;
  std::vector<int> tags;
  int open_editor(int tag) override {
    tags.push_back(tag);
    if (passes.empty()) return ui::mr_cancel;
    pass p = passes.front();
    passes.pop_front();
    state.ev_data = p.data;
    return p.result;
  }
  using TMainForm::add_system_menu_items;
  using TMainForm::FormResize;
  using TMainForm::remove_system_menu_items;

  // The dialogs the menus open, as they were called.
  std::vector<std::string> opened;
  void open_print_dialog() override { opened.push_back("print"); }
  void open_options_dialog() override {
    opened.push_back("options");
    // The window menu is off while the options are open.
    if (system_menu_items_added()) opened.push_back("menu still on");
  }
  void open_about_box() override { opened.push_back("about"); }
  void run_conversion(reminder::menu_command c) override {
    opened.push_back(c == reminder::menu_command::plimconv  ? "plimconv"
                     : c == reminder::menu_command::conv162 ? "conv162"
                                                            : "conv202");
  }
};

class MainForm : public ::testing::Test {
 protected:
  void SetUp() override { engine::init_event_unit(); }
  void TearDown() override { form_.reset(); }
  void write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(rt::write_file_replacing((dir_ / name).string(), bytes));
  }
  void write_events(std::initializer_list<t_event_data> records) {
    reminder::event_store s;
    for (const auto& d : records) s.add(engine::t_event::create(d, false));
    reminder::save_event_file(s, (dir_ / "PlimPro.evs").string());
  }
  test_form& start(const std::string& ini_extra = "") {
    write("PlimPro.ini", "[Options - Misc]\r\nSound Effects=0\r\n" + ini_extra);
    form_ = std::make_unique<test_form>(state_, dir_.string());
    form_->show();
    return *form_;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (int i = 0; i < form_->events.count(); ++i) out.push_back(form_->events.at(i).data.text);
    return out;
  }
  std::string event_file() const { return read_bytes(dir_ / "PlimPro.evs"); }
  reminder::parsed_events file_events() const { return reminder::parse_event_file(event_file()); }

  plim_test::temp_folder folder_;
  const fs::path& dir_ = folder_.path();
  reminder::program_state state_;
  std::unique_ptr<test_form> form_;
};

}  // namespace

TEST_F(MainForm, AndAgainTwiceThenCancelAddsTwoEventsAndCancelAloneWritesNothing) {
  test_form& f = start();
  f.schedule_new_event();
  EXPECT_EQ(f.tags, std::vector<int>{-1});
  EXPECT_EQ(event_file(), "<missing>");

  f.passes = {{reminder::mr_and_again, record(6, "second")},
              {reminder::mr_and_again, record(5, "first")},
              {ui::mr_cancel, {}}};
  f.schedule_new_event();
  EXPECT_EQ(texts(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(f.EventsListBox->count(), 2);
  EXPECT_EQ(f.EventsListBox->item(0), "202403051000");
  EXPECT_EQ(file_events().events.size(), 2u);
  EXPECT_TRUE(f.SearchEdit->enabled());
  EXPECT_TRUE(f.state.list_changed);
}

TEST_F(MainForm, AnEditReplacesTheEventAndLeavesTheSelectionAtTheOldPlace) {
  write_events({record(5, "a"), record(6, "b"), record(7, "c")});
  test_form& f = start();
  ASSERT_EQ(f.events.count(), 3);
  t_event_data moved = record(9, "a moved");
  moved.warn_count = 1;
  moved.warn_unit = 2;
  f.passes = {{ui::mr_ok, moved}};
  f.edit_event(0);
  EXPECT_EQ(f.tags, std::vector<int>{0});
  EXPECT_EQ(texts(), (std::vector<std::string>{"b", "c", "a moved"}));
  EXPECT_EQ(f.EventsListBox->item_index(), 0);
  EXPECT_NEAR(f.events.at(2).data.trigger_datetime, moved.date + moved.time - 1,
              1e-9);  // recomputed
  const auto saved = file_events();
  ASSERT_EQ(saved.events.size(), 3u);
  EXPECT_EQ(saved.events[2]->data.text, "a moved");

  // Cancel in the editor changes nothing.
  const std::string before = event_file();
  f.edit_event(1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"b", "c", "a moved"}));
  EXPECT_EQ(event_file(), before);
}

TEST_F(MainForm, DeletingTheOnlyEventDeletesTheFileAndCancelBringsItBack) {
  write_events({record(5, "only")});
  test_form& f = start();
  f.EventListClick();
  EXPECT_TRUE(f.state.list_window_open);
  EXPECT_FALSE(f.CancelBitBtn->enabled());
  f.delete_event(0);
  EXPECT_TRUE(f.events.empty());
  EXPECT_EQ(event_file(), "<missing>");
  EXPECT_FALSE(f.SearchEdit->enabled());
  EXPECT_TRUE(f.CancelBitBtn->enabled());

  // Cancel restores the list as it was at the opening; the file waits for the next write.
  f.CancelBitBtnClick();
  EXPECT_FALSE(f.state.list_window_open);
  EXPECT_EQ(texts(), std::vector<std::string>{"only"});
  EXPECT_EQ(f.EventsListBox->count(), 1);
  EXPECT_TRUE(f.SearchEdit->enabled());
  EXPECT_EQ(event_file(), "<missing>");
}

TEST_F(MainForm, StartUpSelectsTheFirstEventDatedTodayOrLater) {
  const int today = static_cast<int>(std::floor(engine::system_local_now()));
  t_event_data past = record(5, "past"), now = record(5, "today"), later = record(5, "later");
  past.date = today - 3;
  now.date = today;
  later.date = today + 2;
  write_events({later, now, past});
  test_form& f = start();
  EXPECT_EQ(f.EventsListBox->item_index(), 1);
}

// A start-up that failed outside the message loop ends the program without a write: the
// event file, the settings and the backups keep what they held, changes or not.
TEST_F(MainForm, AnAbandonedStartUpWritesNoFile) {
  write_events({record(5, "a"), record(6, "b")});
  test_form& f = start();
  const std::string events_before = event_file();
  const std::string ini_before = read_bytes(dir_ / "PlimPro.ini");
  f.events.delete_event(0);  // what an exit would write
  f.abandon_files();
  form_.reset();
  EXPECT_EQ(event_file(), events_before);
  EXPECT_EQ(read_bytes(dir_ / "PlimPro.ini"), ini_before);
  EXPECT_FALSE(fs::exists(dir_ / "Plim0.evs"));
}

TEST_F(MainForm, AnEventFileThatCannotBeWrittenIsReported) {
  test_form& f = start();
  fs::create_directory(dir_ / "PlimPro.evs.tmp");  // the temporary file cannot be made
  f.passes = {{ui::mr_ok, record(5, "new")}};
  std::string told;
  std::thread answer([&] { told = gui::answer_message_box(GetCurrentProcessId(), "OK").text; });
  f.schedule_new_event();
  answer.join();
  EXPECT_NE(told.find("could not be written"), std::string::npos) << told;
  EXPECT_EQ(event_file(), "<missing>");
  fs::remove(dir_ / "PlimPro.evs.tmp");
}

TEST_F(MainForm, TheListHasOneFixedHeightUnlessFullTextDisplayIsOn) {
  write_events({record(5, "a"), record(6, "b"), record(7, "c")});
  test_form& f = start();
  ui::list_box& box = *f.EventsListBox;
  EXPECT_EQ(box.style(), ui::list_style::owner_draw_fixed);
  EXPECT_EQ(box.item_height(2), engine::fixed_item_height(1));
  box.set_item_index(2);
  const HWND fixed = box.handle();

  engine::ini_data.full_text_display = true;
  f.apply_list_heights();
  EXPECT_EQ(box.style(), ui::list_style::owner_draw_variable);
  EXPECT_NE(box.handle(), fixed);
  EXPECT_EQ(box.count(), 3);
  EXPECT_EQ(box.item(1), f.events.key(1));
  EXPECT_EQ(box.object(1), &f.events.at(1));
  EXPECT_EQ(box.item_index(), 2);
  // Each item as it was added: one line, until the heights are recomputed.
  EXPECT_EQ(box.item_height(0), f.events.item_height(0));

  engine::ini_data.full_text_display = false;
  engine::ini_data.font_height = 20;
  f.apply_list_heights();
  EXPECT_EQ(box.style(), ui::list_style::owner_draw_fixed);
  EXPECT_EQ(box.item_index(), 2);
  EXPECT_EQ(box.item_height(0), engine::fixed_item_height(1));

  // Read from the settings: variable before the events are loaded.
  form_.reset();
  test_form& g = start("[Options - Ev List]\r\nFull Text Display=1\r\n");
  EXPECT_EQ(g.EventsListBox->style(), ui::list_style::owner_draw_variable);
  EXPECT_EQ(g.EventsListBox->count(), 3);
  EXPECT_EQ(g.EventsListBox->item_height(0), 200);
}

TEST_F(MainForm, FullTextHeightsComeFromTheRecomputation) {
  write_events({record(5, "a"), record(6, "b")});
  test_form& f = start("[Options - Ev List]\r\nFull Text Display=1\r\n");
  ASSERT_TRUE(engine::ini_data.full_text_display);
  // Loaded items take the height last handed on: 200 at start-up.
  EXPECT_EQ(f.events.item_height(0), 200);
  EXPECT_EQ(f.events.item_height(1), 200);
  EXPECT_FALSE(f.state.heights_valid);

  f.EventListClick();
  EXPECT_TRUE(f.SetHtsTimer->enabled());
  f.SetHtsTimerTimer();
  EXPECT_TRUE(f.state.heights_valid);
  EXPECT_FALSE(f.SetHtsTimer->enabled());
  EXPECT_FALSE(engine::measure_only);
  for (int i = 0; i < f.events.count(); ++i) {
    EXPECT_LT(f.events.item_height(i), 200);  // a short text needs less than the most
    EXPECT_EQ(f.events.item_height(i), f.events.at(i).data.item_height);
    EXPECT_EQ(f.EventsListBox->item_height(i), f.events.at(i).data.item_height);
  }
  // The recomputation renewed the undo point.
  ASSERT_EQ(f.events.saved().size(), 2u);

  // A new event gets the height handed on last and starts the next recomputation.
  const int handed = engine::next_item_height;
  EXPECT_EQ(handed, f.events.at(1).data.item_height);
  f.passes = {{ui::mr_ok, record(7, "c")}};
  f.schedule_new_event();
  EXPECT_EQ(f.events.item_height(2), handed);
  EXPECT_FALSE(f.state.heights_valid);
  EXPECT_TRUE(f.SetHtsTimer->enabled());
  EXPECT_TRUE(f.CancelBitBtn->enabled());
  f.SetHtsTimerTimer();
  // Cancel now keeps the new event: the recomputation renewed the undo point.
  f.CancelBitBtnClick();
  EXPECT_EQ(texts(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(MainForm, ResizingBelowTheMinimumSnapsBack) {
  test_form& f = start();
  f.set_bounds(10, 10, 100, 100);
  f.FormResize();
  EXPECT_EQ(f.width(), 64 * 4 + 105 + 40);
  EXPECT_EQ(f.height(), 2 * 70 + 200);
  EXPECT_EQ(f.DateTimePanel->left(), f.SearchButton->left() + f.SearchButton->width() + 8);
  // The clock and the picture lie within their frames, which the bottom panel draws.
  EXPECT_EQ(f.DateTimeLabel->left(), f.DateTimePanel->left() + 4);
  EXPECT_EQ(f.DateTimeLabel->width(), f.DateTimePanel->width() - 8);
  EXPECT_EQ(f.AnimPanel->left() + f.AnimPanel->width(), f.MainPanel->client_width() - 3);
  EXPECT_EQ(f.AnimPaintBox->left(), f.AnimPanel->left() + 2);
  EXPECT_EQ(f.AnimPaintBox->width(), 60);
}

TEST_F(MainForm, TheTrayMenusCloseAsksAndNoKeepsTheProgram) {
  test_form& f = start();
  std::string asked;
  std::thread answer([&] { asked = gui::answer_message_box(GetCurrentProcessId(), "No").text; });
  f.CloseClick();
  answer.join();
  EXPECT_EQ(asked, reminder::close_question);
  EXPECT_FALSE(f.state.quiet_close);
  EXPECT_FALSE(ui::app().terminated());
}

namespace {

using reminder::menu_command;

// The window menu of the taskbar button: its entries' identifiers, 0 for a separator.
std::vector<UINT> window_menu_ids() {
  std::vector<UINT> out;
  for (const auto& e : gui::menu_entries(GetSystemMenu(ui::app().handle(), FALSE)))
    out.push_back(e.id);
  return out;
}

// Shows the menu as the taskbar button would and keeps a picture of it.
void keep_menu_screenshot(HMENU menu, const std::string& name) {
  std::thread shoot([&] {
    HWND shown = gui::wait_window({.pid = GetCurrentProcessId(), .class_name = "#32768"});
    Sleep(300);  // a menu paints its items after it shows
    EXPECT_TRUE(gui::keep_screenshot(nullptr, fs::temp_directory_path().string(), name));
    if (shown) gui::press_key(shown, VK_ESCAPE);
  });
  SetForegroundWindow(ui::app().utility_window());
  TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, ui::app().utility_window(), nullptr);
  shoot.join();
}

// Answers the help's message box from another thread.
std::string answered(const std::function<void()>& run) {
  std::string text;
  std::thread answer([&] { text = gui::answer_message_box(GetCurrentProcessId(), "OK").text; });
  run();
  answer.join();
  return text;
}

}  // namespace

TEST_F(MainForm, TrayMenuItemsRunTheirCommandsButNotUnderAModalDialog) {
  write_events({record(5, "a")});
  test_form& f = start("Event File Conversions=1\r\n");
  struct row {
    menu_command cmd;
    const char* opens;  // what the form recorded; "editor message": the editor for a message
  };
  for (const row r :
       {row{menu_command::schedule_message, "editor message"},
        row{menu_command::schedule_file, "editor file"}, row{menu_command::print_events, "print"},
        row{menu_command::options, "options"}, row{menu_command::about, "about"},
        row{menu_command::plimconv, "plimconv"}, row{menu_command::conv162, "conv162"},
        row{menu_command::conv202, "conv202"}}) {
    for (const bool modal : {false, true}) {
      f.opened.clear();
      f.tags.clear();
      {
        std::optional<ui::window_disabler> dialog;
        if (modal) dialog.emplace(nullptr);
        f.tray_item(r.cmd).click();
      }
      if (!f.tags.empty())
        f.opened.push_back(f.state.event_kind == engine::event_kind::file ? "editor file"
                                                                          : "editor message");
      EXPECT_EQ(f.opened, modal ? std::vector<std::string>{} : std::vector<std::string>{r.opens})
          << r.opens << (modal ? " under a dialog" : "");
    }
  }
  // Help runs under a dialog too; without the file it says so.
  for (const bool modal : {false, true}) {
    std::optional<ui::window_disabler> dialog;
    if (modal) dialog.emplace(nullptr);
    EXPECT_EQ(answered([&] { f.tray_item(menu_command::help).click(); }),
              "Unable to open Help file");
  }
  // The list window does not open under a dialog.
  {
    ui::window_disabler dialog(nullptr);
    f.tray_item(menu_command::event_list).click();
    EXPECT_FALSE(f.state.list_window_open);
  }
  f.tray_item(menu_command::event_list).click();
  EXPECT_TRUE(f.state.list_window_open);
  EXPECT_TRUE(f.visible());
}

TEST_F(MainForm, TrayMenuOpeningEnablesPrintOnlyWithEventsAndConvertersFollowTheSetting) {
  for (const bool conversions : {false, true}) {
    test_form& f = start(conversions ? "Event File Conversions=1\r\n" : "");
    f.TrayPopupMenuPopup();
    EXPECT_FALSE(f.tray_item(menu_command::print_events).enabled());
    EXPECT_TRUE(f.tray_item(menu_command::event_list).is_default());
    for (menu_command c : {menu_command::plimconv, menu_command::conv162, menu_command::conv202})
      EXPECT_EQ(f.tray_item(c).visible(), conversions);
    f.passes = {{ui::mr_ok, record(5, "a")}};
    f.ScheduleMessageClick();
    f.TrayPopupMenuPopup();
    EXPECT_TRUE(f.tray_item(menu_command::print_events).enabled());
    form_.reset();
    fs::remove(dir_ / "PlimPro.evs");
  }
}

TEST_F(MainForm, WithoutTheTrayTheWindowMenuCarriesTheCommands) {
  test_form& f = start("Use System Tray=0\r\n");
  const std::vector<UINT> own = window_menu_ids();
  ASSERT_EQ(own, (std::vector<UINT>{SC_RESTORE, 0, SC_CLOSE}));
  auto with = [&](std::vector<UINT> more) {
    std::vector<UINT> all = own;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  f.add_system_menu_items();
  f.add_system_menu_items();  // once only
  EXPECT_EQ(window_menu_ids(), with({0, 48, 64, 0, 128, 144, 0, 256, 272}));
  keep_menu_screenshot(GetSystemMenu(ui::app().handle(), FALSE), "window_menu");

  // A window-menu command runs through the application's message hook.
  PostMessageA(ui::app().handle(), WM_SYSCOMMAND, 272, 0);
  PostMessageA(ui::app().handle(), WM_SYSCOMMAND, 144, 0);
  ui::app().process_messages();
  EXPECT_EQ(f.opened, (std::vector<std::string>{"about", "options"}));
  EXPECT_EQ(window_menu_ids(), with({0, 48, 64, 0, 128, 144, 0, 256, 272}));

  // Conversions switched on while the items are on: the next removal takes off what was
  // appended, the next appending adds the converters.
  engine::ini_data.event_file_conversions = true;
  f.remove_system_menu_items();
  EXPECT_EQ(window_menu_ids(), own);
  f.add_system_menu_items();
  EXPECT_EQ(window_menu_ids(), with({0, 48, 64, 0, 128, 144, 0, 256, 272, 0, 512, 528, 544}));
  engine::ini_data.event_file_conversions = false;
  f.remove_system_menu_items();
  EXPECT_EQ(window_menu_ids(), own);
}

TEST_F(MainForm, WithTheTrayTheWindowMenuKeepsItsOwnItems) {
  test_form& f = start("Use System Tray=1\r\n");
  EXPECT_TRUE(f.tray_icon_active);
  f.add_system_menu_items();
  EXPECT_EQ(window_menu_ids().size(), 3u);
  EXPECT_EQ(f.SystemTray->PopupMenu(), &f.TrayPopupMenu);
}

TEST_F(MainForm, RightClickCommandsCheckTheirItemAndTheSelection) {
  write_events({record(5, "a message"), record(6, "C:\\tools\\run.exe")});
  test_form& f = start();
  f.RClickPopupMenuPopup();
  EXPECT_TRUE(f.rclick_item(menu_command::edit_event).enabled());
  EXPECT_EQ(f.rclick_item(menu_command::edit_event).keys().text(), "Ctrl+E");
  EXPECT_EQ(f.rclick_item(menu_command::delete_event).keys().text(), "Del");

  // Nothing selected: Ctrl+E and Del do nothing.
  f.EventsListBox->set_item_index(-1);
  EXPECT_TRUE(f.RClickPopupMenu.run_shortcut('E', {.ctrl = true}));
  EXPECT_TRUE(f.RClickPopupMenu.run_shortcut(reminder::vk_delete, {}));
  EXPECT_TRUE(f.tags.empty());
  EXPECT_EQ(f.events.count(), 2);

  // A double click edits the selected event, as a file event for a path.
  f.EventsListBox->set_item_index(1);
  f.EventsListBoxDblClick();
  EXPECT_EQ(f.tags, std::vector<int>{1});
  EXPECT_EQ(f.state.event_kind, engine::event_kind::file);
  f.EventsListBox->set_item_index(0);
  f.RClickPopupMenu.run_shortcut('E', {.ctrl = true});
  EXPECT_EQ(f.tags, (std::vector<int>{1, 0}));
  EXPECT_EQ(f.state.event_kind, engine::event_kind::message);

  // Del deletes at once; the empty list disables Edit and Delete.
  f.RClickPopupMenu.run_shortcut(reminder::vk_delete, {});
  f.EventsListBox->set_item_index(0);
  f.RClickPopupMenu.run_shortcut(reminder::vk_delete, {});
  EXPECT_EQ(f.events.count(), 0);
  EXPECT_FALSE(f.rclick_item(menu_command::delete_event).enabled());
  EXPECT_FALSE(f.SearchEdit->enabled());
}

TEST_F(MainForm, EachDialogGivesBackTheTrayMenuItFound) {
  test_form& f = start();
  ASSERT_EQ(f.SystemTray->PopupMenu(), &f.TrayPopupMenu);
  ui::popup_menu* outer = f.detach_tray_menu();  // say, an announcement
  EXPECT_EQ(f.SystemTray->PopupMenu(), nullptr);
  ui::popup_menu* inner = f.detach_tray_menu();  // the editor opened from it
  f.restore_tray_menu(inner);
  EXPECT_EQ(f.SystemTray->PopupMenu(), nullptr);
  f.restore_tray_menu(outer);
  EXPECT_EQ(f.SystemTray->PopupMenu(), &f.TrayPopupMenu);
}
