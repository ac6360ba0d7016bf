// The tray icon's decisions, apart from the shell and the windows: when the icon is
// added and removed, what its tip says, and whether minimizing hides the program. The
// icon is wanted while the component is active and the program is minimized (or always,
// with a separate icon).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace reminder {

// The icon record's flags and the callback message the icon's window receives.
inline constexpr unsigned nif_message = 1;
inline constexpr unsigned nif_icon = 2;
inline constexpr unsigned nif_tip = 4;
inline constexpr unsigned tray_callback_message = 1025;
// The tip holds at most this many characters (and a terminating zero).
inline constexpr std::size_t tray_tip_length = 63;

// What the shell is told: the record's flags and tip.
struct tray_icon_record {
  unsigned flags = nif_message | nif_icon;
  std::string tip;
};

// The shell's notification area.
class tray_shell {
 public:
  virtual ~tray_shell() = default;
  virtual bool add(const tray_icon_record& r) = 0;
  virtual bool modify(const tray_icon_record& r) = 0;
  virtual bool remove(const tray_icon_record& r) = 0;
};

// The application window, whose taskbar button the icon stands in for.
class tray_app_window {
 public:
  virtual ~tray_app_window() = default;
  virtual void hide() = 0;
  virtual void show_restored() = 0;
};

class tray_icon_state {
 public:
  // have_shell: the system has a notification area (version 4 or later); without one
  // the shell is never called. tip: the hint, or the application's title when that is
  // empty. minimized: the application is shown minimized now.
  tray_icon_state(tray_shell& shell, tray_app_window& app, bool have_shell, std::string_view tip,
                  bool minimized);

  bool active() const { return active_; }
  bool separate_icon() const { return separate_icon_; }
  bool minimized() const { return minimized_; }
  bool icon_absent() const { return icon_absent_; }
  bool have_shell() const { return have_shell_; }
  bool hidden() const { return hidden_; }
  const std::string& hint() const { return hint_; }
  const tray_icon_record& record() const { return record_; }

  void set_active(bool value);
  void set_separate_icon(bool value);
  void set_hint(std::string_view value);

  // Adds the icon when it is active, the shell exists and the icon is absent; false
  // when the shell refused it (it stays absent and the next call tries again).
  bool add_icon();
  // Removes the icon; the shell is not asked to remove one it does not hold.
  void delete_icon();
  void modify_icon();

  // The application was minimized. The icon is added before the program hides, so that
  // it is never without both icon and taskbar button: when the shell refuses the icon, or
  // there is no shell, the program stays minimized on its taskbar button.
  void app_minimized();
  // The application was restored.
  void app_restored();
  // The shell started again (its taskbar was re-created) and knows no icon of ours.
  void shell_restarted();

  // Whether a right click shows the popup menu: only while the application's window is
  // hidden or the icon is separate.
  bool popup_wanted(bool app_window_visible) const { return !app_window_visible || separate_icon_; }

  // True once, after the first refusal of the shell: the user is told then, not at
  // every minimizing.
  bool take_refusal_report();

 private:
  bool icon_wanted() const { return active_ && (minimized_ || separate_icon_); }
  void set_tip(std::string_view text);

  tray_shell& shell_;
  tray_app_window& app_;
  tray_icon_record record_;
  std::string hint_;
  bool have_shell_;
  bool active_ = false;
  bool separate_icon_ = false;
  bool minimized_ = false;
  bool icon_absent_ = true;
  bool hidden_ = false;
  bool refused_ = false;
  bool refusal_reported_ = false;
};

}  // namespace reminder
