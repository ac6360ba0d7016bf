#include "platform/win32/system_libraries.h"

#include <string>

namespace ui {

namespace {

// A library loaded on first use; a failed load is kept with its error.
class library {
 public:
  explicit library(const char* name) : name_(name) {}

  HMODULE get() {
    if (!tried_) {
      tried_ = true;
      // From the system folder by its full path: by its name alone, a DLL of that name in
      // the program's folder or the current one would be loaded instead.
      std::string path(MAX_PATH, '\0');
      const UINT n = GetSystemDirectoryA(path.data(), MAX_PATH);
      if (n > 0 && n < MAX_PATH) {
        path.resize(n);
        module_ = LoadLibraryA((path + '\\' + name_).c_str());
      } else {
        SetLastError(ERROR_PATH_NOT_FOUND);
      }
      if (!module_) error_ = GetLastError();
    }
    if (!module_) SetLastError(error_);
    return module_;
  }

 private:
  const char* name_;
  HMODULE module_ = nullptr;
  DWORD error_ = 0;
  bool tried_ = false;
};

library g_comctl32("comctl32.dll");
library g_comdlg32("comdlg32.dll");

// One function of a library, looked up once; null, with the last error set, when the
// library or the function cannot be had.
template <typename Fn>
class entry_point {
 public:
  entry_point(library& lib, const char* name) : lib_(lib), name_(name) {}

  Fn get() {
    if (!tried_) {
      tried_ = true;
      if (HMODULE m = lib_.get()) {
        // Through void (*)(): the one function type that casts to any other unwarned.
        fn_ = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(m, name_)));
        if (!fn_) error_ = GetLastError();
      } else {
        error_ = GetLastError();
      }
    }
    if (!fn_) SetLastError(error_);
    return fn_;
  }

 private:
  library& lib_;
  const char* name_;
  Fn fn_ = nullptr;
  DWORD error_ = 0;
  bool tried_ = false;
};

// Each of the five takes a pointer to its struct and answers TRUE or FALSE.
template <typename Arg>
using struct_call = BOOL(WINAPI*)(Arg*);

template <typename Arg>
BOOL call(entry_point<struct_call<Arg>>& e, Arg* arg) {
  const struct_call<Arg> fn = e.get();
  return fn ? fn(arg) : FALSE;
}

}  // namespace

BOOL init_common_controls_ex(const INITCOMMONCONTROLSEX* icc) {
  static entry_point<struct_call<const INITCOMMONCONTROLSEX>> e(g_comctl32, "InitCommonControlsEx");
  return call(e, icc);
}

BOOL choose_color(CHOOSECOLORA* cc) {
  static entry_point<struct_call<CHOOSECOLORA>> e(g_comdlg32, "ChooseColorA");
  return call(e, cc);
}

BOOL choose_font(CHOOSEFONTA* cf) {
  static entry_point<struct_call<CHOOSEFONTA>> e(g_comdlg32, "ChooseFontA");
  return call(e, cf);
}

BOOL get_open_file_name(OPENFILENAMEA* ofn) {
  static entry_point<struct_call<OPENFILENAMEA>> e(g_comdlg32, "GetOpenFileNameA");
  return call(e, ofn);
}

BOOL print_dlg(PRINTDLGA* pd) {
  static entry_point<struct_call<PRINTDLGA>> e(g_comdlg32, "PrintDlgA");
  return call(e, pd);
}

}  // namespace ui
