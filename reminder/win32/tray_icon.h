// TTrayIcon: the program's icon in the notification area. It turns mouse actions on the
// icon into events and the popup menu, and takes over minimizing and restoring, so that a
// minimized program shows as the icon rather than as a taskbar button. The decisions are
// tray_icon_state's; this class speaks to the shell and the windows.
#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/menu.h"
#include "reminder/core/program_state.h"
#include "reminder/core/tray_icon_state.h"

namespace reminder {

class TTrayIcon : private tray_shell, private tray_app_window {
 public:
  // The component's events; the program sets none of them.
  class listener {
   public:
    virtual ~listener() = default;
    virtual void OnClick(TTrayIcon&) {}
    virtual void OnDblClick(TTrayIcon&) {}
    // After the popup menu; at the cursor's screen position.
    virtual void OnRightClick(TTrayIcon&, int /*x*/, int /*y*/) {}
    virtual void OnMinimize(TTrayIcon&) {}
    virtual void OnRestore(TTrayIcon&) {}
  };

  // The class of the icon's hidden window, which receives the shell's callback message.
  static constexpr const char* window_class = "TTrayIconWindow";
  // What the user is told, once, when the shell refuses the icon.
  static constexpr const char* refused_message =
      "Cannot create shell notification icon. Plimora Pro stays on the taskbar while it is "
      "minimized.";

  // Hooks the application's minimize and restore. The icon is the application's own;
  // messages show at the state's message position.
  explicit TTrayIcon(const program_state& state);
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;
  ~TTrayIcon() override;

  bool Active() const { return state_.active(); }
  void SetActive(bool value);
  const std::string& Hint() const { return state_.hint(); }
  void SetHint(const std::string& value);
  HICON Icon() const;
  void SetIcon(HICON value);
  ui::popup_menu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(ui::popup_menu* menu) { popup_menu_ = menu; }
  bool SeparateIcon() const { return state_.separate_icon(); }
  void SetSeparateIcon(bool value);
  void set_listener(listener* l) { listener_ = l; }

  void AddIcon();
  void DeleteIcon();
  void ModifyIcon();
  void PopupAtCursor();
  void AppMinimize();
  void AppRestore();

  // The icon is in the notification area.
  bool icon_shown() const { return !state_.icon_absent(); }
  HWND window() const { return window_; }

 private:
  bool add(const tray_icon_record& r) override;
  bool modify(const tray_icon_record& r) override;
  bool remove(const tray_icon_record& r) override;
  void hide() override;
  void show_restored() override;

  bool notify(DWORD what, const tray_icon_record& r);
  void report_refusal();
  LRESULT IconWndProc(UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK window_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);

  const program_state& program_;
  HWND window_ = nullptr;  // made with the first record the shell is given
  HICON icon_ = nullptr;   // the icon's own copy, made then too, or by SetIcon
  ui::popup_menu* popup_menu_ = nullptr;
  listener* listener_ = nullptr;
  UINT taskbar_created_ = 0;
  tray_icon_state state_;
};

}  // namespace reminder
