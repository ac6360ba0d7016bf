// Drives the layer's demo program: typing, clicking, modal and message dialogs, the
// error box, the owner-drawn list and the application window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/gui/gui_driver.h"

namespace {

class LayerDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    p = gui::Process::start(LAYER_DEMO_EXE);
    ASSERT_NE(p.pid(), 0u);
    main = gui::wait_window({.pid = p.pid(), .class_name = "TDemoForm"});
    ASSERT_NE(main, nullptr);
  }
  void TearDown() override {
    if (main && p.running()) {
      gui::close(main);
      EXPECT_EQ(p.wait_exit(), 0);
    }
  }
  HWND status(const std::string& prefix) { return gui::child_prefixed(main, "Static", prefix); }
  HWND button(const std::string& caption) { return gui::child(main, "Button", caption); }
  void expect_status(const std::string& prefix, const std::string& text) {
    std::string last;
    EXPECT_TRUE(gui::wait_text(status(prefix), text, gui::default_wait, &last)) << last;
  }

  gui::Process p;
  HWND main = nullptr;
};

TEST_F(LayerDemo, EditFiltersKeysAndReportsOnlyRealChanges) {
  const auto edits = gui::children(main, "Edit");
  ASSERT_EQ(edits.size(), 2u);
  HWND name = edits[0];
  gui::type_text(name, "ab1c");
  EXPECT_TRUE(gui::wait_text(name, "ABC"));  // digit swallowed, letters changed
  expect_status("change:", "change: 3");
  gui::click(button("Set"));
  EXPECT_TRUE(gui::wait_text(name, "FIXED"));
  expect_status("change:", "change: 4");
  gui::click(button("Set"));  // the same text again is no change
  gui::click(button("Objects"));
  expect_status("objects:", "objects: apple Banana cherry date");
  EXPECT_EQ(gui::text_of(status("change:")), "change: 4");

  gui::set_text(name, "");
  gui::type_text(name, "abcdefghijklmn");
  EXPECT_TRUE(gui::wait_text(name, "ABCDEFGHIJ"));  // at most 10
  EXPECT_EQ(gui::send(edits[1], EM_GETPASSWORDCHAR), '*');
}

TEST_F(LayerDemo, KeyPreviewSeesKeysOfTheControls) {
  HWND name = gui::children(main, "Edit")[0];
  gui::press_key(name, VK_F2);
  gui::press_key(name, VK_F2);
  expect_status("keys:", "keys: 2");
}

TEST_F(LayerDemo, ModalDialogReturnsItsResultAndItsCloseQueryCanRefuse) {
  gui::click(button("Modal..."));
  HWND dlg = gui::wait_window({.pid = p.pid(), .class_name = "TDemoDialog"});
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(gui::wait_until([&] { return !gui::is_enabled(main); }));
  HWND edit = gui::child(dlg, "Edit");
  gui::set_text(edit, "no");
  gui::click(gui::child(dlg, "Button", "OK"));
  // Refused: the character typed after the click shows once the click has been handled,
  // and the dialog is still there.
  gui::type_text(edit, "!");
  ASSERT_TRUE(gui::wait_until([&] { return gui::text_of(edit).size() == 3; }));
  EXPECT_TRUE(gui::is_visible(dlg));
  gui::set_text(edit, "yes");
  gui::press_key(edit, VK_RETURN);  // the default button
  EXPECT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "TDemoDialog"}));
  expect_status("modal:", "modal: 1 yes");
  EXPECT_TRUE(gui::is_enabled(main));

  gui::click(button("Modal..."));
  dlg = gui::wait_window({.pid = p.pid(), .class_name = "TDemoDialog"});
  ASSERT_NE(dlg, nullptr);
  gui::press_key(gui::child(dlg, "Edit"), VK_ESCAPE);  // the cancel button
  expect_status("modal:", "modal: 2 ");
}

TEST_F(LayerDemo, MessageDialogShowsAtItsPositionAndReturnsTheButton) {
  gui::click(button("Message"));
  gui::MessageBox box = gui::wait_message_box(p.pid());
  ASSERT_NE(box.window, nullptr);
  EXPECT_EQ(box.caption, "Confirmation");
  EXPECT_EQ(box.text, "Proceed with the test?");
  EXPECT_EQ(box.buttons, (std::vector<std::string>{"Yes", "No"}));
  // Moved there as it is activated, which may follow its showing.
  EXPECT_TRUE(gui::wait_until([&] {
    const RECT r = gui::window_rect(box.window);
    return r.left == 35 && r.top == 25;
  }));
  gui::answer_message_box(p.pid(), "No");
  expect_status("message:", "message: 7");
}

TEST_F(LayerDemo, ExceptionInAHandlerShowsTheErrorBoxAndTheProgramGoesOn) {
  gui::click(button("Throw"));
  gui::MessageBox box = gui::answer_message_box(p.pid(), "OK");
  ASSERT_NE(box.window, nullptr);
  EXPECT_EQ(box.caption, "Layer Demo");
  EXPECT_EQ(box.text, "Deliberate failure.");
  gui::click(button("Throw"));
  EXPECT_NE(gui::answer_message_box(p.pid(), "OK").window, nullptr);
  gui::click(button("Check"));
  expect_status("check:", "check: on");
}

TEST_F(LayerDemo, SortedOwnerDrawnListHoldsObjectsAndVariableHeights) {
  HWND list = gui::child(main, "ListBox");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(gui::list_items(list), (std::vector<std::string>{"apple", "Banana", "cherry", "date"}));
  const std::vector<int> heights{40, 20, 30, 24};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(gui::list_item_height(list, i), heights[static_cast<std::size_t>(i)]);

  // A selected item is drawn by the program's handler in its colours.
  gui::send(list, LB_SETCURSEL, 1);
  gui::send(list, WM_PAINT);
  RECT item{};
  gui::send(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  POINT p{item.right - 10, (item.top + item.bottom) / 2};
  ClientToScreen(list, &p);
  EXPECT_TRUE(gui::wait_until([&] { return gui::screen_pixel(p.x, p.y) == RGB(0, 0, 128); }));
  EXPECT_EQ(gui::list_selected(list), 1);
}

TEST_F(LayerDemo, PopupMenuShowsItsVisibleItemsAndRunsTheChosenOne) {
  HWND list = gui::child(main, "ListBox");
  const RECT r = gui::window_rect(list);
  PostMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list),
               MAKELPARAM(r.left + 20, r.top + 20));
  HWND menu = gui::wait_window({.pid = p.pid(), .class_name = "#32768"});
  ASSERT_NE(menu, nullptr);
  // Down twice comes back to the one item shown: the hidden one is not there.
  gui::press_key(menu, VK_DOWN);
  gui::press_key(menu, VK_DOWN);
  gui::press_key(menu, VK_RETURN);
  expect_status("menu:", "menu: hello");
  EXPECT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "#32768"}));
}

TEST_F(LayerDemo, GlyphButtonsRadioButtonsAndScrollBarRaiseTheirEvents) {
  gui::press_key(gui::children(main, "Edit")[0], VK_RETURN);  // the default glyph button
  expect_status("glyph:", "glyph: go");
  gui::click(button("Stop"));
  expect_status("glyph:", "glyph: stop");

  HWND red = button("Red"), blue = button("Blue");
  gui::click(blue);
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_checked(blue); }));
  gui::click(red);
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_checked(red) && !gui::is_checked(blue); }));
  expect_status("radio:", "radio: red");

  HWND bar = gui::child(main, "ScrollBar");
  ASSERT_NE(bar, nullptr);
  PostMessageA(main, WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
  PostMessageA(main, WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
  expect_status("bar:", "bar: 2");
}

TEST_F(LayerDemo, ApplicationWindowOwnsTheTaskbarButtonAndMinimizesTheProgram) {
  HWND app = gui::wait_window({.pid = p.pid(), .class_name = "TApplication"});
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(gui::text_of(app), "Layer Demo");
  EXPECT_EQ(GetWindow(main, GW_OWNER), app);
  EXPECT_EQ(GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

  // (Wine hands out no other process's menus: layer_test reads the window menu.)
  gui::sys_command(app, SC_MINIMIZE);
  EXPECT_TRUE(gui::wait_until([&] { return !gui::is_visible(main) && IsIconic(app); }));
  gui::sys_command(app, SC_RESTORE);
  EXPECT_TRUE(gui::wait_until([&] { return gui::is_visible(main) && !IsIconic(app); }));
  expect_status("timer:", "timer: fired");
}

TEST_F(LayerDemo, CommonDialogsOpenModallyAndReportACancel) {
  struct {
    const char* button;
    const char* caption;
    const char* status;
  } cases[] = {
      {"O&pen...", "Choose a Wave File", "dialog: open cancelled"},
      {"&Font...", "Font", "dialog: font cancelled"},
      {"Co&lour...", "Color", "dialog: colour cancelled"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.button);
    gui::click(button(k.button));
    HWND dlg = gui::wait_window({.pid = p.pid(), .class_name = "#32770", .caption = k.caption});
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(gui::wait_until([&] { return !gui::is_enabled(main); }));  // modal
    HWND cancel = gui::child_by_id(dlg, IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    gui::click(cancel);
    EXPECT_TRUE(gui::wait_no_window({.pid = p.pid(), .class_name = "#32770"}));
    expect_status("dialog:", k.status);
    EXPECT_TRUE(gui::wait_until([&] { return gui::is_enabled(main); }));
  }
}

}  // namespace
