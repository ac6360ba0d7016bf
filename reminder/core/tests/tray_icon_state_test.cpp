#include "reminder/core/tray_icon_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using reminder::tray_icon_record;
using reminder::tray_icon_state;

namespace {

// Records every call of the shell and of the application window.
struct fake_system : reminder::tray_shell, reminder::tray_app_window {
  std::vector<std::string> log;
  bool refuse_add = false;
  tray_icon_record last;

  bool add(const tray_icon_record& r) override {
    last = r;
    log.push_back(refuse_add ? "add refused" : "add");
    return !refuse_add;
  }
  bool modify(const tray_icon_record& r) override {
    last = r;
    log.push_back("modify");
    return true;
  }
  bool remove(const tray_icon_record&) override {
    log.push_back("delete");
    return true;
  }
  void hide() override { log.push_back("hide"); }
  void show_restored() override { log.push_back("restore"); }

  std::vector<std::string> take() { return std::exchange(log, {}); }
};

using log_t = std::vector<std::string>;

}  // namespace

TEST(TrayIconState, IconOnlyWhileMinimizedAddedBeforeTheProgramHides) {
  fake_system sys;
  tray_icon_state tray(sys, sys, true, "Plimora Pro", false);
  tray.set_active(true);  // shown: nothing to add, and none to remove
  EXPECT_TRUE(sys.take().empty());
  tray.app_minimized();
  EXPECT_EQ(sys.take(), (log_t{"add", "hide"}));
  EXPECT_FALSE(tray.icon_absent());
  EXPECT_TRUE(tray.hidden());
  tray.app_restored();
  EXPECT_EQ(sys.take(), (log_t{"restore", "delete"}));
  EXPECT_TRUE(tray.icon_absent());
  EXPECT_FALSE(tray.minimized());
}

TEST(TrayIconState, ActivatingAndSeparateIcon) {
  struct row {
    bool minimized;
    bool separate;
    log_t on_activate;
    log_t on_restore;
  };
  for (const row& r : {
           row{true, false, {"add"}, {"restore", "delete"}}, row{false, false, {}, {"restore"}},
           row{false, true, {"add"}, {"restore"}},  // a separate icon stays
       }) {
    fake_system sys;
    tray_icon_state tray(sys, sys, true, "tip", r.minimized);
    if (r.separate) {
      tray.set_separate_icon(true);  // not active yet: nothing
      EXPECT_TRUE(sys.take().empty());
    }
    tray.set_active(true);
    EXPECT_EQ(sys.take(), r.on_activate) << r.minimized << r.separate;
    tray.app_restored();
    EXPECT_EQ(sys.take(), r.on_restore) << r.minimized << r.separate;
  }
}

TEST(TrayIconState, RefusedIconKeepsTheTaskbarButtonAndIsReportedOnce) {
  fake_system sys;
  tray_icon_state tray(sys, sys, true, "tip", false);
  tray.set_active(true);
  sys.take();
  sys.refuse_add = true;
  tray.app_minimized();
  EXPECT_EQ(sys.take(), (log_t{"add refused"}));  // not hidden
  EXPECT_TRUE(tray.take_refusal_report());
  tray.app_restored();
  tray.app_minimized();
  EXPECT_EQ(sys.take(), (log_t{"restore", "add refused"}));
  EXPECT_FALSE(tray.take_refusal_report());

  // The shell comes back: the icon is added and the program goes into the tray.
  sys.refuse_add = false;
  tray.shell_restarted();
  EXPECT_EQ(sys.take(), (log_t{"add", "hide"}));
  EXPECT_TRUE(tray.hidden());
}

TEST(TrayIconState, ShellRestartAddsTheIconAgainOnlyWhenItShows) {
  fake_system sys;
  tray_icon_state tray(sys, sys, true, "tip", false);
  tray.set_active(true);
  sys.take();
  tray.shell_restarted();  // shown, no separate icon: nothing
  EXPECT_TRUE(sys.take().empty());
  tray.app_minimized();
  sys.take();
  tray.shell_restarted();
  EXPECT_EQ(sys.take(), (log_t{"add"}));  // already hidden
  EXPECT_FALSE(tray.icon_absent());
}

TEST(TrayIconState, WithoutAShellNothingIsCalledAndNothingHides) {
  fake_system sys;
  tray_icon_state tray(sys, sys, false, "tip", true);
  tray.set_active(true);
  tray.app_minimized();
  tray.set_hint("new");
  EXPECT_TRUE(sys.log.empty());
  EXPECT_FALSE(tray.hidden());
  tray.app_restored();
  EXPECT_EQ(sys.take(), (log_t{"restore"}));
}

TEST(TrayIconState, AHintWhileNoIconShowsWaitsForTheNextAdd) {
  fake_system sys;
  tray_icon_state tray(sys, sys, true, "Plimora Pro", false);
  tray.set_active(true);
  tray.set_hint("Monday");  // shown on the taskbar: the shell holds no icon to change
  EXPECT_TRUE(sys.take().empty());
  tray.app_minimized();
  EXPECT_EQ(sys.take(), (log_t{"add", "hide"}));
  EXPECT_EQ(sys.last.tip, "Monday");
  tray.set_hint("Tuesday");
  EXPECT_EQ(sys.take(), (log_t{"modify"}));
  EXPECT_EQ(sys.last.tip, "Tuesday");
}

TEST(TrayIconState, TipIsCutTo63CharactersAndAnEmptyHintHasNone) {
  fake_system sys;
  tray_icon_state tray(sys, sys, true, "Plimora Pro", true);
  EXPECT_EQ(tray.record().tip, "Plimora Pro");  // the title until a hint is set
  EXPECT_EQ(tray.record().flags, 7u);
  tray.set_active(true);
  EXPECT_EQ(sys.last.tip, "Plimora Pro");
  const std::string long_hint(70, 'h');
  tray.set_hint(long_hint);
  EXPECT_EQ(sys.take(), (log_t{"add", "modify"}));
  EXPECT_EQ(sys.last.tip, std::string(63, 'h'));
  EXPECT_EQ(tray.hint(), long_hint);
  tray.set_hint(long_hint);  // unchanged: the shell is not told
  EXPECT_TRUE(sys.take().empty());
  tray.set_hint("");
  EXPECT_EQ(sys.last.tip, "");
  EXPECT_EQ(sys.last.flags, 3u);

  tray_icon_state untitled(sys, sys, true, "", true);
  EXPECT_EQ(untitled.record().flags, 3u);
}

TEST(TrayIconState, RightClickMenuOnlyWhileTheWindowIsHiddenOrTheIconSeparate) {
  fake_system sys;
  tray_icon_state tray(sys, sys, true, "tip", false);
  EXPECT_TRUE(tray.popup_wanted(false));
  EXPECT_FALSE(tray.popup_wanted(true));
  tray.set_separate_icon(true);
  EXPECT_TRUE(tray.popup_wanted(true));
}
