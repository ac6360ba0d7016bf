// The common controls and common dialogs, loaded the first time one of them is used: a
// program that imports comctl32.dll (or comdlg32.dll, which imports it) starts markedly
// slower under Wine, and most runs need neither. Each call fails as the system call does
// when its library or function cannot be had (FALSE, with the reason in GetLastError).
#pragma once

#include <windows.h>
// windows.h first: these two need its types.
#include <commctrl.h>
#include <commdlg.h>

namespace ui {

BOOL init_common_controls_ex(const INITCOMMONCONTROLSEX* icc);
BOOL choose_color(CHOOSECOLORA* cc);
BOOL choose_font(CHOOSEFONTA* cf);
BOOL get_open_file_name(OPENFILENAMEA* ofn);
BOOL print_dlg(PRINTDLGA* pd);

}  // namespace ui
