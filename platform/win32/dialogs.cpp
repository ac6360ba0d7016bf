#include "platform/win32/dialogs.h"

#include <vector>

#include "platform/win32/application.h"
#include "platform/win32/system_libraries.h"

namespace ui {

namespace {

HHOOK g_hook = nullptr;
POINT g_place{};

LRESULT CALLBACK place_box(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    HWND w = reinterpret_cast<HWND>(wp);
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) == "#32770") {
      SetWindowPos(w, nullptr, g_place.x, g_place.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      HHOOK h = g_hook;
      g_hook = nullptr;
      UnhookWindowsHookEx(h);
      return 0;
    }
  }
  return CallNextHookEx(g_hook, code, wp, lp);
}

UINT flags_of(msg_type t, msg_buttons b) {
  UINT f = 0;
  switch (t) {
    case msg_type::warning: f = MB_ICONWARNING; break;
    case msg_type::error: f = MB_ICONERROR; break;
    case msg_type::information: f = MB_ICONINFORMATION; break;
    case msg_type::confirmation: f = MB_ICONQUESTION; break;
    case msg_type::custom: break;
  }
  switch (b) {
    case msg_buttons::ok: return f | MB_OK;
    case msg_buttons::ok_cancel: return f | MB_OKCANCEL;
    case msg_buttons::yes_no: return f | MB_YESNO;
    case msg_buttons::yes_no_cancel: return f | MB_YESNOCANCEL;
    case msg_buttons::abort_retry_ignore: return f | MB_ABORTRETRYIGNORE;
    case msg_buttons::retry_cancel: return f | MB_RETRYCANCEL;
  }
  return f;
}

std::string caption_of(msg_type t) {
  switch (t) {
    case msg_type::warning: return "Warning";
    case msg_type::error: return "Error";
    case msg_type::information: return "Information";
    case msg_type::confirmation: return "Confirmation";
    default: return app().title();
  }
}

}  // namespace

int message_dlg(const std::string& text, msg_type type, msg_buttons buttons, int x, int y) {
  if (x >= 0 && y >= 0 && !g_hook) {
    g_place = {x, y};
    g_hook = SetWindowsHookExA(WH_CBT, place_box, nullptr, GetCurrentThreadId());
  }
  const int r = app().message_box(text, caption_of(type), flags_of(type, buttons));
  if (g_hook) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
  return r;
}

void show_message(const std::string& text) { app().message_box(text, app().title(), MB_OK); }

bool open_dialog::execute() {
  std::string filters = filter;
  for (char& c : filters)
    if (c == '|') c = '\0';
  filters += std::string(2, '\0');
  std::vector<char> buf(MAX_PATH * 4, '\0');
  file_name.copy(buf.data(), buf.size() - 1);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = app().active_owner();
  ofn.lpstrFilter = filter.empty() ? nullptr : filters.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(filter_index);
  ofn.lpstrFile = buf.data();
  ofn.nMaxFile = static_cast<DWORD>(buf.size());
  ofn.lpstrInitialDir = initial_dir.empty() ? nullptr : initial_dir.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = default_ext.empty() ? nullptr : default_ext.c_str();
  ofn.Flags = (read_only_checked ? OFN_READONLY : OFN_HIDEREADONLY) | OFN_PATHMUSTEXIST |
              OFN_NOCHANGEDIR | (file_must_exist ? OFN_FILEMUSTEXIST : 0);
  window_disabler disabled(nullptr);
  if (!get_open_file_name(&ofn)) return false;
  file_name = buf.data();
  filter_index = static_cast<int>(ofn.nFilterIndex);
  return true;
}

bool font_dialog::execute() {
  LOGFONTA lf = log_font(value);
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = app().active_owner();
  cf.lpLogFont = &lf;
  cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  if (min_points > 0 || max_points > 0) {
    cf.Flags |= CF_LIMITSIZE;
    cf.nSizeMin = min_points;
    cf.nSizeMax = max_points > 0 ? max_points : 0x7FFF;
  }
  cf.rgbColors = to_colorref(value.text_color);
  window_disabler disabled(nullptr);
  if (!choose_font(&cf)) return false;
  value.name = lf.lfFaceName;
  points = (cf.iPointSize + 5) / 10;
  // The size chosen is what counts: Wine's dialog can hand back a height that does not
  // follow a size typed into its size box.
  value.height =
      points > 0 ? points_to_pixels(points) : (lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight);
  value.bold = lf.lfWeight >= FW_BOLD;
  value.italic = lf.lfItalic;
  value.underline = lf.lfUnderline;
  value.text_color = static_cast<color>(cf.rgbColors);
  return true;
}

bool color_dialog::execute() {
  static COLORREF custom[16] = {};
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = app().active_owner();
  cc.rgbResult = to_colorref(value);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | (full_open ? CC_FULLOPEN : 0) | (any_color ? CC_ANYCOLOR : 0);
  window_disabler disabled(nullptr);
  if (!choose_color(&cc)) return false;
  value = static_cast<color>(cc.rgbResult);
  return true;
}

}  // namespace ui
