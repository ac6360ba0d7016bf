#include <gtest/gtest.h>

#include "testing/gui/gui_driver.h"

TEST(ReminderSmoke, StartsShowsItsWindowAndEndsWhenClosed) {
  gui::Process p = gui::Process::start(PLIMPRO_EXE);
  ASSERT_NE(p.pid(), 0u);
  HWND main = gui::wait_window({.pid = p.pid(), .class_name = "TMainForm"});
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(gui::text_of(main), "Plimora Pro");
  gui::close(main);
  EXPECT_EQ(p.wait_exit(), 0);
}
