// The class layer in the test's own process: the application window and its menu, the
// list box's item store, change events, close queries, the message hook and the
// exception guard of the window procedures, reflected notifications, failed window
// creation and control identifiers.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/application.h"
#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/common_control.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/list_box.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/controls/tab_control.h"
#include "platform/win32/form.h"
#include "platform/win32/handles.h"
#include "platform/win32/layout.h"
#include "platform/win32/menu.h"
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

// A list whose texts its owner holds: the window shows the owner's texts as they are when
// it is filled, after an add, a move, a removal of many and a new window alike.
TEST(ListBox, TextsFromTheOwnerFillTheWindowWhateverChanges) {
  TTestForm f;
  std::vector<std::string> owned;
  f.list.set_text_source([&](int index) { return owned.at(static_cast<std::size_t>(index)); });
  f.list.begin_update();
  for (int i = 0; i < 200; ++i) {
    owned.push_back("key " + std::to_string(i));
    f.list.add(owned.back());
  }
  f.list.end_update();
  EXPECT_EQ(window_items(f.list.handle()), owned);
  owned.insert(owned.begin() + 3, "new");
  f.list.insert(3, owned[3]);
  owned.erase(owned.begin() + 10);
  owned.insert(owned.begin() + 150, "moved");
  f.list.move(10, 150, owned[150]);
  EXPECT_EQ(f.list.item(150), "moved");
  std::vector<int> gone;
  for (int i = 0; i < 200; i += 2) gone.push_back(i);
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) owned.erase(owned.begin() + *it);
  f.list.remove_all(gone);  // many: the window is filled again from the owner
  EXPECT_EQ(window_items(f.list.handle()), owned);
  f.list.set_style(ui::list_style::owner_draw_fixed);
  EXPECT_EQ(window_items(f.list.handle()), owned);
}

TEST(ListBox, ANewStyleMakesTheWindowAgainWithItsItemsPlaceAndState) {
  TTestForm f;
  f.set_bounds(200, 150, 320, 240);
  f.edit.set_bounds(5, 190, 100, 20);
  f.list.set_bounds(5, 25, 220, 150);
  f.set_show_hint(true);
  f.list.set_hint("Items here");
  ui::popup_menu menu;
  f.list.set_popup_menu(&menu);
  ui::font font = f.list.get_font();
  font.height = 19;
  f.list.set_font(font);
  int measured = 0, drawn = 0;
  f.list.on_measure_item = [&](ui::list_box&, int index, int& h) {
    ++measured;
    h = 10 + index % 3;
  };
  f.list.on_draw_item = [&](ui::list_box&, int, ui::gdi_canvas& c, const rt::rect& r,
                            ui::draw_state) {
    ++drawn;
    c.fill_rect(r);
  };
  std::vector<int> objects(40);
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) {
    texts.push_back("item " + std::to_string(i));
    f.list.add(texts.back(), &objects[static_cast<std::size_t>(i)]);
  }
  f.list.set_item_height(17);
  f.show();
  f.list.set_top_index(10);
  f.list.set_item_index(12);
  f.list.set_focus();
  HWND tip = ui::app().tooltip();
  ASSERT_NE(tip, nullptr);
  const LRESULT tools = SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0);
  const HWND old = f.list.handle();
  const HWND before = GetWindow(old, GW_HWNDPREV), after = GetWindow(old, GW_HWNDNEXT);
  measured = 0;

  f.list.set_style(ui::list_style::owner_draw_fixed);
  const HWND w = f.list.handle();
  ASSERT_NE(w, old);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(f.list.style(), ui::list_style::owner_draw_fixed);
  const LONG style = GetWindowLongA(w, GWL_STYLE);
  EXPECT_TRUE(style & LBS_OWNERDRAWFIXED);
  EXPECT_FALSE(style & LBS_OWNERDRAWVARIABLE);
  EXPECT_EQ(ui::control::from_handle(w), &f.list);
  EXPECT_EQ(GetDlgCtrlID(w), f.list.id());
  EXPECT_EQ(GetParent(w), f.handle());
  EXPECT_EQ(GetWindow(w, GW_HWNDPREV), before);
  EXPECT_EQ(GetWindow(w, GW_HWNDNEXT), after);
  EXPECT_EQ(f.list.left(), 5);
  EXPECT_EQ(f.list.top(), 25);
  EXPECT_EQ(f.list.width(), 220);
  EXPECT_EQ(f.list.height(), 150);
  EXPECT_TRUE(f.list.visible());
  EXPECT_TRUE(f.list.enabled());
  EXPECT_EQ(GetFocus(), w);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0)), ui::font_handle(font));
  EXPECT_EQ(f.list.get_popup_menu(), &menu);
  // The hint tool follows the window.
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), tools);
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = w;
  ti.uId = reinterpret_cast<UINT_PTR>(w);
  EXPECT_TRUE(SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)));
  // The same items, one height for all, none of them measured.
  EXPECT_EQ(window_items(w), texts);
  EXPECT_EQ(f.list.object(7), &objects[7]);
  EXPECT_EQ(measured, 0);
  EXPECT_EQ(f.list.item_index(), 12);
  EXPECT_EQ(f.list.top_index(), 10);
  for (int i : {0, 11, 39}) EXPECT_EQ(f.list.item_height(i), 17) << i;
  const rt::rect r = f.list.item_rect(12);
  EXPECT_EQ(r.top, 2 * 17);
  EXPECT_EQ(r.bottom - r.top, 17);
  drawn = 0;
  f.list.repaint();
  EXPECT_GT(drawn, 0);
  // Items changed while fixed reach the window as before.
  f.list.remove(0);
  f.list.insert(0, "first", &objects[0]);
  EXPECT_EQ(window_items(w).front(), "first");
  EXPECT_EQ(measured, 0);
  f.list.set_top_index(10);
  f.list.set_item_index(12);

  // And back: every item measured again, the disabled state kept.
  f.list.set_enabled(false);
  f.list.set_style(ui::list_style::owner_draw_variable);
  EXPECT_NE(f.list.handle(), w);
  EXPECT_TRUE(GetWindowLongA(f.list.handle(), GWL_STYLE) & LBS_OWNERDRAWVARIABLE);
  EXPECT_FALSE(f.list.enabled());
  EXPECT_EQ(measured, 40);
  for (int i : {0, 1, 2, 39}) EXPECT_EQ(f.list.item_height(i), 10 + i % 3) << i;
  EXPECT_EQ(f.list.item_index(), 12);
  EXPECT_EQ(f.list.top_index(), 10);
  EXPECT_EQ(window_items(f.list.handle()).size(), 40u);
  // Unchanged: the window stays.
  const HWND now = f.list.handle();
  f.list.set_style(ui::list_style::owner_draw_variable);
  EXPECT_EQ(f.list.handle(), now);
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

TEST(Edit, FocusFromTheKeyboardOrTheProgramSelectsTheTextAndAClickPlacesTheCaret) {
  TTestForm f;
  ui::edit second{&f};
  ui::memo notes{&f};
  f.edit.set_bounds(0, 30, 120, 22);
  second.set_bounds(0, 60, 120, 22);
  notes.set_bounds(0, 90, 120, 40);
  f.edit.set_text("1 day");
  second.set_text("2 weeks");
  notes.set_text("a note");
  const auto selection = [](const ui::edit& e) {
    DWORD start = 0, end = 0;
    SendMessageA(e.handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return std::pair<DWORD, DWORD>{start, end};
  };
  using sel = std::pair<DWORD, DWORD>;
  f.set_active_control(&f.edit);
  f.show();
  ASSERT_TRUE(pump_until([&] { return f.edit.focused(); }));
  EXPECT_EQ(selection(f.edit), (sel{0, 5}));  // the form's first focus
  // As Tab moves the focus.
  SendMessageA(f.handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(second.handle()), TRUE);
  ASSERT_TRUE(second.focused());
  EXPECT_EQ(selection(second), (sel{0, 7}));
  // A click places the caret where it falls: the start of the text here.
  SendMessageA(f.edit.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 5));
  SendMessageA(f.edit.handle(), WM_LBUTTONUP, 0, MAKELPARAM(1, 5));
  ASSERT_TRUE(f.edit.focused());
  EXPECT_EQ(selection(f.edit), (sel{0, 0}));
  second.set_focus();  // the program
  EXPECT_EQ(selection(second), (sel{0, 7}));
  notes.set_focus();  // a memo keeps its caret
  EXPECT_EQ(selection(notes).second - selection(notes).first, 0u);
  f.hide();
}

// A 16 x 16 picture: a red square with a black edge on fuchsia, its transparent colour.
HBITMAP red_square_glyph() {
  ui::window_dc screen(nullptr);
  HBITMAP b = CreateCompatibleBitmap(screen.get(), 16, 16);
  ui::memory_dc dc(screen.get());
  ui::selected_object drawn(dc.get(), b);
  const RECT all{0, 0, 16, 16}, edge{2, 2, 14, 14}, inside{3, 3, 13, 13};
  FillRect(dc.get(), &all, ui::solid_brush(RGB(255, 0, 255)));
  FillRect(dc.get(), &edge, ui::solid_brush(RGB(0, 0, 0)));
  FillRect(dc.get(), &inside, ui::solid_brush(RGB(255, 0, 0)));
  return b;
}

TEST(BitBtn, ShowsItsPictureAndGreysItWhenDisabled) {
  TTestForm f;
  ui::bit_btn b{&f, "&Go"};
  b.set_bounds(60, 30, 64, 64);
  b.set_glyph(red_square_glyph());
  f.show();
  // The colours the button shows, read back from its window.
  const auto colours = [&] {
    b.repaint();
    std::set<COLORREF> seen;
    ui::window_dc dc(b.handle());
    for (int y = 4; y < 60; ++y)
      for (int x = 4; x < 60; ++x) seen.insert(GetPixel(dc.get(), x, y));
    return seen;
  };
  std::set<COLORREF> enabled = colours();
  EXPECT_TRUE(enabled.count(RGB(255, 0, 0)));
  EXPECT_FALSE(enabled.count(RGB(255, 0, 255)));  // transparent
  b.set_enabled(false);
  std::set<COLORREF> disabled = colours();
  EXPECT_FALSE(disabled.count(RGB(255, 0, 0)));
  EXPECT_FALSE(disabled.count(RGB(255, 0, 255)));
  EXPECT_TRUE(disabled.count(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_TRUE(disabled.count(GetSysColor(COLOR_BTNHIGHLIGHT)));
  b.set_enabled(true);
  EXPECT_TRUE(colours().count(RGB(255, 0, 0)));
  f.hide();
}

TEST(PanelFrame, ThePanelDrawsItAroundWhatItHoldsWhichMovesWithIt) {
  TTestForm f;
  ui::panel p(&f);
  p.set_bevel_outer(ui::bevel_cut::none);
  for (ui::control* c : std::initializer_list<ui::control*>{&f.list, &f.edit, &f.button})
    c->set_visible(false);
  p.set_bounds(0, 0, 240, 90);
  ui::paint_box held(&p);
  ui::panel_frame raised(p, ui::bevel_cut::raised, 2);
  raised.hold(held, 4);
  raised.set_bounds(20, 10, 50, 40);
  auto lowered = std::make_unique<ui::panel_frame>(p, ui::bevel_cut::lowered, 1);
  lowered->set_bounds(150, 10, 30, 30);
  f.show();
  const auto pixel = [&](int x, int y) {
    ui::window_dc dc(p.handle());
    return GetPixel(dc.get(), x, y);
  };
  const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT),
                 dark = GetSysColor(COLOR_BTNSHADOW);
  p.repaint();
  EXPECT_EQ(pixel(20, 10), light);
  EXPECT_EQ(pixel(21, 11), light);
  EXPECT_EQ(pixel(69, 49), dark);
  EXPECT_EQ(pixel(22, 30), face);  // between the bevel and what it holds
  EXPECT_EQ(pixel(150, 10), dark);
  EXPECT_EQ(pixel(179, 39), light);
  EXPECT_EQ((std::vector<int>{held.left(), held.top(), held.width(), held.height()}),
            (std::vector<int>{24, 14, 42, 32}));

  // Only what changed is drawn again.
  raised.set_left(90);
  lowered.reset();
  UpdateWindow(p.handle());
  EXPECT_EQ(held.left(), 94);
  EXPECT_EQ(pixel(20, 10), face);
  EXPECT_EQ(pixel(90, 10), light);
  EXPECT_EQ(pixel(150, 10), face);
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

TEST(Form, ALookGivesItsFontToTheControlsThatKeepTheirParentsAndFramesTheForm) {
  TTestForm f;
  ui::label caption{&f, "Caption"};
  ui::font own;
  own.name = "Courier New";
  f.button.set_font(own);
  ui::set_up_form(f, {.background = rt::silver, .font_name = "Arial", .font_height = 14});
  EXPECT_EQ(caption.get_font().name, "Arial");
  EXPECT_EQ(caption.get_font().height, 14);
  EXPECT_EQ(f.button.get_font(), own);
  EXPECT_EQ(f.get_color(), rt::silver);
  const LONG style = GetWindowLongA(f.handle(), GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), WS_CAPTION);
  EXPECT_NE(GetWindowLongA(f.handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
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

TEST(Hint, AHintSetBeforeTheTooltipShowsOnceThePointerMoves) {
  // Nothing before the first mouse message needs the common controls: they stay unloaded.
  TTestForm f;
  f.set_bounds(300, 300, 200, 120);
  f.button.set_bounds(20, 20, 120, 50);
  f.set_show_hint(true);
  f.button.set_hint("Press to go");
  f.show();
  ui::app().process_messages();
  EXPECT_EQ(ui::app().tooltip_if_made(), nullptr);
  EXPECT_EQ(GetModuleHandleA("comctl32.dll"), nullptr);

  POINT p{60, 45};
  ClientToScreen(f.button.handle(), &p);
  SetCursorPos(p.x, p.y);
  ASSERT_TRUE(pump_until([&] {
    HWND tip = ui::app().tooltip_if_made();
    return tip && IsWindowVisible(tip);
  }));
  HWND tip = ui::app().tooltip_if_made();
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ(gui::text_of(tip), "Press to go");
  SetCursorPos(0, 0);
}

TEST(Form, BorderlessStaysOnTopCentresWhenShownAndRunsItsDestroyEventOnlyInDestroy) {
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
  // Destroyed without destroy(): the handler would meet the derived form's members gone.
  {
    TTestForm f;
    f.on_destroy = [&](ui::form&) { ++destroyed; };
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

// A tab control that records the notifications it sends and can refuse a page change.
class test_tabs : public ui::common_control {
 public:
  explicit test_tabs(ui::control* parent) : common_control(parent, ICC_TAB_CLASSES) {
    create(WC_TABCONTROLA, WS_VISIBLE | WS_TABSTOP);
    for (const char* caption : {"One", "Two"}) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(caption);
      SendMessageA(handle(), TCM_INSERTITEMA, SendMessageA(handle(), TCM_GETITEMCOUNT, 0, 0),
                   reinterpret_cast<LPARAM>(&item));
    }
  }
  void click_tab(int index) {
    RECT r{};
    SendMessageA(handle(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(handle(), WM_LBUTTONUP, 0, at);
  }
  int selected() const { return static_cast<int>(SendMessageA(handle(), TCM_GETCURSEL, 0, 0)); }

  std::vector<UINT> codes;
  bool refuse_change = false;

 protected:
  bool notify(NMHDR& header, LRESULT& result) override {
    if (header.code != TCN_SELCHANGING && header.code != TCN_SELCHANGE) return false;
    codes.push_back(header.code);
    result = header.code == TCN_SELCHANGING && refuse_change;
    return true;
  }
};

TEST(Notify, ReachesTheChildThatSentItAndItsResultReachesTheSender) {
  TTestForm f;
  ui::panel page(&f);
  page.set_bounds(0, 0, 300, 200);
  test_tabs tabs(&page);
  tabs.set_bounds(10, 10, 250, 150);
  tabs.click_tab(1);
  EXPECT_EQ(tabs.selected(), 1);
  EXPECT_EQ(tabs.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

  tabs.codes.clear();
  tabs.refuse_change = true;
  tabs.click_tab(0);
  EXPECT_EQ(tabs.selected(), 1);
  EXPECT_EQ(tabs.codes, (std::vector<UINT>{TCN_SELCHANGING}));

  // From a window that is none of the layer's: the default procedure's answer.
  tabs.codes.clear();
  NMHDR foreign{ui::app().handle(), 1, TCN_SELCHANGING};
  EXPECT_EQ(SendMessageA(page.handle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&foreign)), 0);
  EXPECT_TRUE(tabs.codes.empty());
}

// A control of a standard class that does not exist.
class missing_class_control : public ui::control {
 public:
  explicit missing_class_control(ui::control* parent) : control(parent) {
    create("TNoSuchClass", WS_VISIBLE);
  }
};

TEST(Create, AFailureRaisesWithTheClassNameAndTheSystemsError) {
  const std::string long_name(300, 'T');
  const struct {
    std::string class_name;
    std::function<void()> make;
  } cases[] = {
      {"TNoSuchClass",
       [] {
         TTestForm f;
         missing_class_control c(&f);
       }},
      {long_name, [&] { ui::form f(long_name); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.class_name.substr(0, 20));
    try {
      c.make();
      ADD_FAILURE() << "no exception";
    } catch (const ui::window_error& e) {
      EXPECT_EQ(e.class_name(), c.class_name);
      EXPECT_NE(e.code(), 0u);
      const std::string what = e.what();
      EXPECT_NE(what.find(c.class_name), std::string::npos) << what;
      EXPECT_NE(what.find(std::to_string(e.code())), std::string::npos) << what;
    }
  }
  // A class registered before is not a failure.
  TTestForm again;
  EXPECT_NE(again.handle(), nullptr);
}

std::vector<int> ids_within(const ui::control& c) {
  std::vector<int> ids;
  for (const ui::control* child : c.controls()) {
    EXPECT_EQ(GetDlgCtrlID(child->handle()), child->id());
    ids.push_back(child->id());
    for (int id : ids_within(*child)) ids.push_back(id);
  }
  return ids;
}

TEST(ControlId, UniqueWithinAFormAndFreeAgainWhenItsControlIsDestroyed) {
  std::vector<int> first;
  {
    TTestForm f;
    ui::panel p(&f);
    ui::button a(&p, "A"), b(&p, "B");
    first = ids_within(f);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(first.size(), 6u);
    EXPECT_LE(sorted.back(), 0xFFFF);
  }
  TTestForm f;
  ui::panel p(&f);
  ui::button a(&p, "A"), b(&p, "B");
  EXPECT_EQ(ids_within(f), first);

  auto temporary = std::make_unique<ui::edit>(&p);
  const int freed = temporary->id();
  temporary.reset();
  ui::label l(&f);
  EXPECT_EQ(l.id(), freed);

  // A command by identifier goes to the button of the form it was sent to.
  TTestForm other;
  ASSERT_EQ(other.button.id(), f.button.id());
  int mine = 0, theirs = 0;
  f.button.on_click = [&](ui::control&) { ++mine; };
  other.button.on_click = [&](ui::control&) { ++theirs; };
  SendMessageA(other.handle(), WM_COMMAND, MAKEWPARAM(other.button.id(), BN_CLICKED), 0);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
  EXPECT_EQ(f.find_by_id(b.id()), &b);
  EXPECT_EQ(other.find_by_id(b.id()), nullptr);
}

TEST(MenuItemId, FreeAgainWhenItsItemIsDestroyed) {
  ui::popup_menu menu;
  std::vector<int> first;
  {
    ui::menu_item a(menu, "A"), b(menu, "B");
    first = {a.id(), b.id()};
  }
  ui::menu_item a(menu, "A"), b(menu, "B");
  EXPECT_EQ((std::vector<int>{a.id(), b.id()}), first);
  EXPECT_NE(a.id(), b.id());
  int clicks = 0;
  b.on_click = [&](ui::menu_item&) { ++clicks; };
  SendMessageA(ui::app().utility_window(), WM_COMMAND, MAKEWPARAM(b.id(), 0), 0);
  EXPECT_EQ(clicks, 1);
}

}  // namespace

TEST(Application, ModalFormsAndMessageBoxesAreSeenWhileTheyAreOpen) {
  EXPECT_FALSE(ui::window_disabler::any());
  // Seen from a timer, as a menu command arriving under the dialog would see it.
  std::vector<bool> seen;
  std::atomic<int> probes{0};
  ui::timer probe(50);
  probe.on_timer = [&](ui::timer& t) {
    t.set_enabled(false);
    seen.push_back(ui::window_disabler::any());
    ++probes;
  };

  ui::form dialog("TModalProbe");
  dialog.set_bounds(10, 10, 100, 80);
  ui::timer closer(150);
  closer.on_timer = [&](ui::timer& t) {
    t.set_enabled(false);
    dialog.set_modal_result(ui::mr_ok);
  };
  probe.set_enabled(true);
  closer.set_enabled(true);
  dialog.show_modal();
  EXPECT_FALSE(ui::window_disabler::any());

  std::thread answer([&] {
    gui::wait_until([&] { return probes == 2; });
    gui::answer_message_box(GetCurrentProcessId(), "OK");
  });
  probe.set_enabled(true);
  ui::app().message_box("probe", "probe", MB_OK);
  answer.join();
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  EXPECT_FALSE(ui::window_disabler::any());
}

// A dialog opened while the program is minimized (from the taskbar button's window menu)
// stays on the screen: minimizing is refused under it, and the forms that restoring
// brings back take no input until it has closed.
TEST(Application, NoMinimizeHidesAModalDialogAndRestoreUnderOneKeepsTheRestDisabled) {
  TTestForm list;
  list.show();
  ASSERT_TRUE(ui::app().minimize());
  ASSERT_FALSE(IsWindowVisible(list.handle()));

  ui::form dialog("TModalProbe");
  dialog.set_bounds(10, 10, 100, 80);
  struct seen_state {
    bool dialog_visible, list_visible, list_enabled, minimized;
  };
  std::vector<seen_state> seen;
  auto look = [&] {
    seen.push_back({IsWindowVisible(dialog.handle()) != 0, IsWindowVisible(list.handle()) != 0,
                    IsWindowEnabled(list.handle()) != 0, ui::app().minimized()});
  };
  ui::timer step(50);
  step.on_timer = [&](ui::timer& t) {
    t.set_enabled(false);
    look();
    ui::app().restore();
    look();
    EXPECT_FALSE(ui::app().minimize());
    look();
    dialog.set_modal_result(ui::mr_ok);
  };
  step.set_enabled(true);
  dialog.show_modal();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].dialog_visible && seen[0].minimized && !seen[0].list_visible);
  EXPECT_TRUE(seen[1].dialog_visible && !seen[1].minimized && seen[1].list_visible);
  EXPECT_FALSE(seen[1].list_enabled);
  EXPECT_TRUE(seen[2].dialog_visible && seen[2].list_visible && !seen[2].minimized);
  EXPECT_TRUE(IsWindowEnabled(list.handle()));
  EXPECT_TRUE(ui::app().minimize());
  ui::app().restore();
}

namespace {

bool has_visible_style(const ui::control& c) {
  return (GetWindowLongA(c.handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

TEST(TabControl, PagesShowOnlyOnTheirTabAndEveryChangeIsAnnounced) {
  TTestForm f;
  f.set_bounds(0, 0, 400, 300);
  ui::tab_control tabs(&f);
  tabs.set_bounds(10, 30, 300, 200);
  std::vector<int> changes;
  tabs.on_change = [&](ui::tab_control&, int index) { changes.push_back(index); };
  for (const char* caption : {"&One", "T&wo", "Th&ree && more"}) tabs.add_page(caption);
  ui::edit on_two(&tabs.page(1));
  f.show();
  const auto shown = [&] {
    std::vector<bool> v;
    for (int i = 0; i < tabs.page_count(); ++i) v.push_back(has_visible_style(tabs.page(i)));
    return v;
  };
  EXPECT_EQ(tabs.page_index(), 0);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  // Each page fills the area under the tabs.
  EXPECT_GT(tabs.page(0).top(), 10);
  EXPECT_LT(tabs.page(0).top() + tabs.page(0).height(), 200);
  EXPECT_EQ(tabs.page(2).top(), tabs.page(0).top());

  tabs.set_page_index(2);
  EXPECT_EQ(SendMessageA(tabs.handle(), TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(tabs.select_accelerator('W'));
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(IsWindowVisible(on_two.handle()));
  EXPECT_FALSE(tabs.select_accelerator('m'));  // "&&" is a plain ampersand
  EXPECT_FALSE(tabs.select_accelerator(0));

  // A click on a tab reaches the control as TCN_SELCHANGE through its parent.
  SendMessageA(tabs.handle(), TCM_SETCURSEL, 0, 0);
  NMHDR n{tabs.handle(), static_cast<UINT_PTR>(tabs.id()), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(f.handle(), WM_NOTIFY, n.idFrom, reinterpret_cast<LPARAM>(&n));
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(IsWindowVisible(on_two.handle()));
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));

  tabs.set_page_caption(0, "&First");
  EXPECT_EQ(tabs.page_caption(0), "&First");
  EXPECT_TRUE(tabs.select_accelerator('f'));
}

TEST(TabControl, AcceleratorOfACaption) {
  struct row {
    const char* caption;
    char key;
  };
  for (const row& r : {row{"Messa&ge", 'g'}, row{"E&xceptions", 'x'}, row{"Plain", 0},
                       row{"&&x", 0}, row{"a&&b&C", 'c'}, row{"end&", 0}}) {
    EXPECT_EQ(ui::accelerator_of(r.caption), r.key) << r.caption;
  }
}

}  // namespace
