// The class layer in the test's own process: the application window and its menu, the
// list box's item store, change events, close queries, the message hook and the
// exception guard of the window procedures.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/application.h"
#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/list_box.h"
#include "platform/win32/form.h"
#include "platform/win32/timer.h"
#include "testing/gui/gui_driver.h"

namespace {

std::vector<std::string> window_items(HWND list) {
  std::vector<std::string> out;
  const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    std::string s(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    s.resize(static_cast<std::size_t>(
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()))));
    out.push_back(s);
  }
  return out;
}

// Runs the message loop until pred() holds; false when it did not within the wait.
bool pump_until(const std::function<bool()>& pred) {
  return gui::wait_until([&] {
    ui::app().process_messages();
    return pred();
  });
}

// The program's main form: closing it would end the message loop of the test.
ui::form& main_form() {
  static ui::form f("TMainTestForm");
  return f;
}

struct with_main_form {
  with_main_form() { main_form(); }
};

class TTestForm : private with_main_form, public ui::form {
 public:
  TTestForm() : form("TTestForm") { button.set_bounds(0, 0, 50, 20); }
  ui::list_box list{this, ui::list_style::owner_draw_variable};
  ui::edit edit{this};
  ui::button button{this, "Go"};
};

TEST(Application, WindowOwnsTheFormsAndKeepsFourWindowMenuEntries) {
  HWND app = ui::app().handle();
  EXPECT_EQ(gui::class_of(app), "TApplication");
  const auto menu = gui::menu_entries(GetSystemMenu(app, FALSE));
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0].id, static_cast<UINT>(SC_RESTORE));
  EXPECT_EQ(menu[1].id, static_cast<UINT>(SC_MINIMIZE));
  EXPECT_TRUE(menu[2].separator);
  EXPECT_EQ(menu[3].id, static_cast<UINT>(SC_CLOSE));
  TTestForm f;
  EXPECT_EQ(gui::class_of(f.handle()), "TTestForm");
  EXPECT_EQ(GetWindow(f.handle(), GW_OWNER), app);
}

TEST(ListBox, BulkAddSortsOnceAndKeepsObjectsAndHeights) {
  TTestForm f;
  std::vector<int> values(10000);
  for (int i = 0; i < 10000; ++i) values[static_cast<std::size_t>(i)] = i;
  std::shuffle(values.begin(), values.end(), std::mt19937(7));
  auto key = [](int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%05d", v % 2 ? 'a' : 'A', v);
    return std::string(buf);
  };
  f.list.on_measure_item = [](ui::list_box& l, int index, int& h) {
    h = 10 + *l.object_as<int>(index) % 7;
  };
  f.list.set_sorted(true);
  f.list.begin_update();
  for (int& v : values) f.list.add(key(v), &v);
  f.list.end_update();
  ASSERT_EQ(f.list.count(), 10000);
  for (int i = 0; i < 10000; ++i) {
    ASSERT_EQ(*f.list.object_as<int>(i), i) << i;  // case ignored: the number orders
    ASSERT_EQ(f.list.item(i), key(i));
  }
  const auto texts = window_items(f.list.handle());
  ASSERT_EQ(texts.size(), 10000u);
  EXPECT_EQ(texts[0], key(0));
  EXPECT_EQ(texts[9999], key(9999));
  EXPECT_EQ(f.list.item_height(3), 13);
  EXPECT_EQ(f.list.item_height(9), 12);

  // One add goes to its sorted place and is measured then.
  int extra = 5;
  EXPECT_EQ(f.list.add("A00004x", &extra), 5);
  EXPECT_EQ(f.list.item_height(5), 15);
  EXPECT_EQ(window_items(f.list.handle())[5], "A00004x");
}

TEST(ListBox, ChangedTextsAreSortedAgainWhenSortingIsSwitchedOnAgain) {
  TTestForm f;
  int a = 1, b = 2, c = 3;
  f.list.set_sorted(true);
  f.list.add("b", &b);
  f.list.add("C", &c);
  f.list.add("a", &a);
  EXPECT_EQ(f.list.add("B", &b), 2);  // equal texts keep the order they came in
  f.list.remove(2);
  f.list.set_item_index(2);
  f.list.set_item(0, "z");  // stays where it is until the re-sort
  EXPECT_EQ(window_items(f.list.handle()), (std::vector<std::string>{"z", "b", "C"}));
  int measured = 0;
  f.list.on_measure_item = [&](ui::list_box&, int, int& h) {
    ++measured;
    h = 22;
  };
  f.list.set_sorted(false);
  f.list.set_sorted(true);
  EXPECT_EQ(measured, 3);
  EXPECT_EQ(window_items(f.list.handle()), (std::vector<std::string>{"b", "C", "z"}));
  EXPECT_EQ(f.list.object_as<int>(2), &a);
  EXPECT_EQ(f.list.item_height(1), 22);
  EXPECT_EQ(f.list.item_index(), 2);  // the index is kept, as the window would
  f.list.clear();
  EXPECT_EQ(f.list.count(), 0);
  EXPECT_EQ(SendMessageA(f.list.handle(), LB_GETCOUNT, 0, 0), 0);
}

TEST(Edit, ChangeEventRunsOnlyOnARealChange) {
  TTestForm f;
  int changes = 0;
  f.edit.on_change = [&](ui::control&) { ++changes; };
  f.edit.set_text("one");
  f.edit.set_text("one");
  EXPECT_EQ(changes, 1);
  SetWindowTextA(f.edit.handle(), "two");
  SetWindowTextA(f.edit.handle(), "two");
  EXPECT_EQ(changes, 2);
  f.edit.set_text("");
  EXPECT_EQ(changes, 3);
}

TEST(Form, CloseQueryCanRefuseAndCloseHidesAForm) {
  TTestForm f;
  bool allow = false;
  int closes = 0, shows = 0;
  bool visible_in_show = true;
  f.on_show = [&](ui::form& self) {
    ++shows;
    visible_in_show = IsWindowVisible(self.handle()) != FALSE;
  };
  f.on_close_query = [&](ui::form&, bool& can) { can = allow; };
  f.on_close = [&](ui::form&, ui::close_action&) { ++closes; };
  f.show();
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(visible_in_show);  // the show event runs before the window shows
  EXPECT_TRUE(IsWindowVisible(f.handle()));
  SendMessageA(f.handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(closes, 0);
  allow = true;
  f.close();
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(closes, 1);
}

TEST(Application, HookSeesPostedMessagesAndHandlersCannotThrowThroughWindows) {
  TTestForm f;
  std::vector<std::string> errors;
  ui::app().on_exception = [&](const std::exception& e) { errors.push_back(e.what()); };
  int hooked = 0;
  ui::app().on_message = [&](MSG& m, bool& handled) {
    if (m.message == WM_USER + 7) {
      ++hooked;
      handled = true;
    }
  };
  f.button.on_click = [](ui::control&) { throw std::runtime_error("from a click"); };
  SendMessageA(f.button.handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(errors, (std::vector<std::string>{"from a click"}));

  PostMessageA(f.handle(), WM_USER + 7, 0, 0);
  ui::timer t(10);
  int ticks = 0;
  t.on_timer = [&](ui::timer& self) {
    if (++ticks == 2) self.set_enabled(false);
    throw std::logic_error("from a timer");
  };
  t.set_enabled(true);
  for (int i = 0; i < 1000 && ticks < 2; ++i) ui::app().handle_message();
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(errors.size(), 3u);
  ui::app().on_exception = nullptr;
  ui::app().on_message = nullptr;
}

TEST(Hint, TooltipShowsTheHintAfterThePauseInTheHintColour) {
  TTestForm f;
  f.set_bounds(300, 300, 200, 120);
  f.button.set_bounds(20, 20, 120, 50);
  const rt::color hint_color = rt::rgb(255, 255, 128);
  ui::app().set_hint_color(hint_color);
  ui::app().set_hint_pause(150);
  f.set_show_hint(true);
  f.button.set_hint("Press to go");
  f.show();
  HWND tip = ui::app().tooltip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 150);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(tip, TTM_GETTIPBKCOLOR, 0, 0)),
            ui::to_colorref(hint_color));
  ASSERT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  char text[80] = {};
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = f.button.handle();
  ti.uId = reinterpret_cast<UINT_PTR>(f.button.handle());
  ti.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
  EXPECT_STREQ(text, "Press to go");

  // The pointer resting on the button brings the tip up.
  POINT p{60, 45};
  ClientToScreen(f.button.handle(), &p);
  SetCursorPos(p.x, p.y);
  ASSERT_TRUE(pump_until([&] { return IsWindowVisible(tip) != FALSE; }));
  EXPECT_EQ(gui::text_of(tip), "Press to go");
  const RECT r = gui::window_rect(tip);
  EXPECT_TRUE(pump_until([&] {
    return gui::screen_pixel(r.left + 2, (r.top + r.bottom) / 2) == ui::to_colorref(hint_color);
  })) << std::hex
      << gui::screen_pixel(r.left + 2, (r.top + r.bottom) / 2);

  // A form without hints shown takes its controls' tools away.
  f.set_show_hint(false);
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  SetCursorPos(0, 0);
}

TEST(Form, BorderlessStaysOnTopCentresWhenShownAndRunsItsDestroyEventOnce) {
  int destroyed = 0;
  {
    TTestForm f;
    f.on_destroy = [&](ui::form&) { ++destroyed; };
    f.set_border_style(ui::border_style::none);
    f.set_stay_on_top(true);
    f.set_position(ui::form_position::screen_center);
    f.set_bounds(0, 0, 300, 100);
    EXPECT_EQ(GetWindowLongA(f.handle(), GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_NE(GetWindowLongA(f.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    f.show();
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(f.left(), work.left + (work.right - work.left - 300) / 2);
    EXPECT_EQ(f.top(), work.top + (work.bottom - work.top - 100) / 2);
    EXPECT_EQ(f.client_width(), 300);  // no frame
    f.set_stay_on_top(false);
    EXPECT_EQ(GetWindowLongA(f.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    f.destroy();
    EXPECT_EQ(destroyed, 1);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(Application, MinimizeHidesTheFormsAndRestoreBringsThemBackWithTheHooks) {
  TTestForm f;
  f.show();
  std::vector<std::string> calls;
  ui::app().on_minimize = [&] { calls.push_back("minimize"); };
  ui::app().on_restore = [&] { calls.push_back("restore"); };
  ui::app().minimize();
  EXPECT_TRUE(ui::app().minimized());
  EXPECT_FALSE(IsWindowVisible(f.handle()));
  ui::app().restore();
  EXPECT_FALSE(ui::app().minimized());
  EXPECT_TRUE(IsWindowVisible(f.handle()));
  EXPECT_EQ(calls, (std::vector<std::string>{"minimize", "restore"}));
  ui::app().on_minimize = nullptr;
  ui::app().on_restore = nullptr;

  // Pending messages are handled, and then process_messages returns.
  int seen = 0;
  ui::app().on_message = [&](MSG& m, bool&) { seen += m.message == WM_USER + 9; };
  PostMessageA(f.handle(), WM_USER + 9, 0, 0);
  PostMessageA(f.handle(), WM_USER + 9, 0, 0);
  ui::app().process_messages();
  EXPECT_EQ(seen, 2);
  ui::app().on_message = nullptr;
}

}  // namespace
