#include "platform/win32/system_libraries.h"

#include <string>

namespace ui {

namespace {

// Not in the headers for the Windows versions this build targets.
constexpr DWORD load_library_search_system32 = 0x00000800;
constexpr NTSTATUS status_dll_not_found = static_cast<NTSTATUS>(0xC0000135);
constexpr NTSTATUS status_entrypoint_not_found = static_cast<NTSTATUS>(0xC0000139);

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

  // Whether the library could not be loaded at all (rather than lacking a function).
  bool missing() { return get() == nullptr; }

 private:
  const char* name_;
  HMODULE module_ = nullptr;
  DWORD error_ = 0;
  bool tried_ = false;
};

library g_comctl32("comctl32.dll");
library g_comdlg32("comdlg32.dll");
library g_shell32("shell32.dll");
library g_winmm("winmm.dll");
library g_lz32("lz32.dll");
library g_bcrypt("bcrypt.dll");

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

  library& lib() { return lib_; }

 private:
  library& lib_;
  const char* name_;
  Fn fn_ = nullptr;
  DWORD error_ = 0;
  bool tried_ = false;
};

// The function called with the arguments, or `failed` when it cannot be had.
template <typename Fn, typename R, typename... Args>
R call_or(entry_point<Fn>& e, R failed, Args... args) {
  const Fn fn = e.get();
  return fn ? fn(args...) : failed;
}

// bcrypt's answer when it or the function is missing.
template <typename Fn, typename... Args>
NTSTATUS call_bcrypt(entry_point<Fn>& e, Args... args) {
  const Fn fn = e.get();
  if (fn) return fn(args...);
  return e.lib().missing() ? status_dll_not_found : status_entrypoint_not_found;
}

}  // namespace

void restrict_dll_search() {
  HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
  using set_default_fn = BOOL(WINAPI*)(DWORD);
  const auto set_default = reinterpret_cast<set_default_fn>(
      reinterpret_cast<void (*)()>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
  if (set_default && set_default(load_library_search_system32)) return;
  SetDllDirectoryA("");
}

BOOL init_common_controls_ex(const INITCOMMONCONTROLSEX* icc) {
  static entry_point<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)> e(g_comctl32,
                                                                   "InitCommonControlsEx");
  return call_or(e, FALSE, icc);
}

BOOL choose_color(CHOOSECOLORA* cc) {
  static entry_point<BOOL(WINAPI*)(CHOOSECOLORA*)> e(g_comdlg32, "ChooseColorA");
  return call_or(e, FALSE, cc);
}

BOOL choose_font(CHOOSEFONTA* cf) {
  static entry_point<BOOL(WINAPI*)(CHOOSEFONTA*)> e(g_comdlg32, "ChooseFontA");
  return call_or(e, FALSE, cf);
}

BOOL get_open_file_name(OPENFILENAMEA* ofn) {
  static entry_point<BOOL(WINAPI*)(OPENFILENAMEA*)> e(g_comdlg32, "GetOpenFileNameA");
  return call_or(e, FALSE, ofn);
}

BOOL print_dlg(PRINTDLGA* pd) {
  static entry_point<BOOL(WINAPI*)(PRINTDLGA*)> e(g_comdlg32, "PrintDlgA");
  return call_or(e, FALSE, pd);
}

BOOL shell_notify_icon(DWORD message, NOTIFYICONDATAA* data) {
  static entry_point<BOOL(WINAPI*)(DWORD, NOTIFYICONDATAA*)> e(g_shell32, "Shell_NotifyIconA");
  return call_or(e, FALSE, message, data);
}

HINSTANCE shell_execute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                        INT show) {
  static entry_point<HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT)> e(
      g_shell32, "ShellExecuteA");
  return call_or(e, reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND)), owner,
                 operation, file, parameters, folder, show);
}

BOOL snd_play_sound(LPCSTR sound, UINT flags) {
  static entry_point<BOOL(WINAPI*)(LPCSTR, UINT)> e(g_winmm, "sndPlaySoundA");
  return call_or(e, FALSE, sound, flags);
}

MCIERROR mci_send_command(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR param) {
  static entry_point<MCIERROR(WINAPI*)(MCIDEVICEID, UINT, DWORD_PTR, DWORD_PTR)> e(
      g_winmm, "mciSendCommandA");
  return call_or(e, static_cast<MCIERROR>(MCIERR_CANNOT_LOAD_DRIVER), device, message, flags,
                 param);
}

INT lz_open_file(LPSTR file, LPOFSTRUCT of, WORD style) {
  static entry_point<INT(WINAPI*)(LPSTR, LPOFSTRUCT, WORD)> e(g_lz32, "LZOpenFileA");
  return call_or(e, static_cast<INT>(LZERROR_BADINHANDLE), file, of, style);
}

INT lz_init(INT file) {
  static entry_point<INT(WINAPI*)(INT)> e(g_lz32, "LZInit");
  return call_or(e, static_cast<INT>(LZERROR_BADINHANDLE), file);
}

LONG lz_seek(INT file, LONG offset, INT origin) {
  static entry_point<LONG(WINAPI*)(INT, LONG, INT)> e(g_lz32, "LZSeek");
  return call_or(e, static_cast<LONG>(LZERROR_BADINHANDLE), file, offset, origin);
}

LONG lz_copy(INT source, INT dest) {
  static entry_point<LONG(WINAPI*)(INT, INT)> e(g_lz32, "LZCopy");
  return call_or(e, static_cast<LONG>(LZERROR_BADINHANDLE), source, dest);
}

void lz_close(INT file) {
  static entry_point<VOID(WINAPI*)(INT)> e(g_lz32, "LZClose");
  if (const auto fn = e.get()) fn(file);
}

NTSTATUS bcrypt_open_algorithm_provider(BCRYPT_ALG_HANDLE* algorithm, LPCWSTR id,
                                        LPCWSTR implementation, ULONG flags) {
  static entry_point<NTSTATUS(WINAPI*)(BCRYPT_ALG_HANDLE*, LPCWSTR, LPCWSTR, ULONG)> e(
      g_bcrypt, "BCryptOpenAlgorithmProvider");
  return call_bcrypt(e, algorithm, id, implementation, flags);
}

NTSTATUS bcrypt_close_algorithm_provider(BCRYPT_ALG_HANDLE algorithm, ULONG flags) {
  static entry_point<NTSTATUS(WINAPI*)(BCRYPT_ALG_HANDLE, ULONG)> e(g_bcrypt,
                                                                    "BCryptCloseAlgorithmProvider");
  return call_bcrypt(e, algorithm, flags);
}

NTSTATUS bcrypt_gen_random(BCRYPT_ALG_HANDLE algorithm, PUCHAR buffer, ULONG size, ULONG flags) {
  static entry_point<NTSTATUS(WINAPI*)(BCRYPT_ALG_HANDLE, PUCHAR, ULONG, ULONG)> e(
      g_bcrypt, "BCryptGenRandom");
  return call_bcrypt(e, algorithm, buffer, size, flags);
}

NTSTATUS bcrypt_derive_key_pbkdf2(BCRYPT_ALG_HANDLE prf, PUCHAR password, ULONG password_size,
                                  PUCHAR salt, ULONG salt_size, ULONGLONG iterations, PUCHAR key,
                                  ULONG key_size, ULONG flags) {
  static entry_point<NTSTATUS(WINAPI*)(BCRYPT_ALG_HANDLE, PUCHAR, ULONG, PUCHAR, ULONG, ULONGLONG,
                                       PUCHAR, ULONG, ULONG)>
      e(g_bcrypt, "BCryptDeriveKeyPBKDF2");
  return call_bcrypt(e, prf, password, password_size, salt, salt_size, iterations, key, key_size,
                     flags);
}

}  // namespace ui
