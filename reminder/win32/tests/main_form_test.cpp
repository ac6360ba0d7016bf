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
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "platform/win32/application.h"
#include "reminder/core/event_file.h"
#include "testing/gui/gui_driver.h"

namespace fs = std::filesystem;
using engine::t_event_data;
using reminder::TMainForm;

namespace {

std::string read_bytes(const fs::path& p) {
  return rt::read_file(p.string()).value_or("<missing>");
}

t_event_data record(int day, const std::string& text) {
  t_event_data d;
  d.text = text;
  d.date = rt::encode_date(2024, 3, day);
  d.time = rt::encode_time(10, 0);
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
  using TMainForm::FormResize;
};

class MainForm : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (std::string("plim_form_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::init_event_unit();
  }
  void TearDown() override {
    form_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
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

  fs::path dir_;
  reminder::program_state state_;
  std::unique_ptr<test_form> form_;
};

}  // namespace

TEST_F(MainForm, AndAgainTwiceThenCancelAddsTwoEventsAndCancelAloneWritesNothing) {
  test_form& f = start();
  f.schedule_new_event();
  EXPECT_EQ(f.tags, std::vector<int>{-1});
  EXPECT_EQ(event_file(), "<missing>");

  f.passes = {{TMainForm::and_again_result, record(6, "second")},
              {TMainForm::and_again_result, record(5, "first")},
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
