// The system DLLs that the programs do not import, loaded the first time one of their
// functions is called, always from the system folder by their full path.
//
// The common controls, the common dialogs and the shell cost start-up time under Wine (a
// program that imports comctl32.dll, or comdlg32.dll, which imports it, starts markedly
// slower; shell32.dll with what it imports, some 2 ms) and most runs need none of them
// before the first window shows. The others (winmm, lz32, bcrypt) are no KnownDLLs: imported by
// name, Windows would look for them in the program's own folder first, where anyone who
// can write there could put a DLL of that name; the reminder's folder is also its data
// folder. A program imports only KnownDLLs (scripts/check-exe checks).
//
// Each call fails as the system call does when its library or function cannot be had
// (FALSE, an error code or status, with the reason in GetLastError).
#pragma once

#include <windows.h>
// windows.h first: these need its types.
#include <bcrypt.h>
#include <commctrl.h>
#include <commdlg.h>
#include <lzexpand.h>
#include <mmsystem.h>
#include <shellapi.h>

namespace ui {

// Called by each program's first constructor, before WinMain: every later load by name,
// ours and the system DLLs' own, looks in the system folder only. Where the system lacks
// SetDefaultDllDirectories (Windows before 8 without its update), the current directory
// is at least taken out of the search.
void restrict_dll_search();

// comctl32 and comdlg32.
BOOL init_common_controls_ex(const INITCOMMONCONTROLSEX* icc);
BOOL choose_color(CHOOSECOLORA* cc);
BOOL choose_font(CHOOSEFONTA* cf);
BOOL get_open_file_name(OPENFILENAMEA* ofn);
BOOL print_dlg(PRINTDLGA* pd);

// shell32: FALSE, or SE_ERR_DLLNOTFOUND, without it.
BOOL shell_notify_icon(DWORD message, NOTIFYICONDATAA* data);
HINSTANCE shell_execute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                        INT show);

// winmm: FALSE, or MCIERR_CANNOT_LOAD_DRIVER, without it.
BOOL snd_play_sound(LPCSTR sound, UINT flags);
MCIERROR mci_send_command(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR param);

// lz32: LZERROR_BADINHANDLE without it.
INT lz_open_file(LPSTR file, LPOFSTRUCT of, WORD style);
INT lz_init(INT file);
LONG lz_seek(INT file, LONG offset, INT origin);
LONG lz_copy(INT source, INT dest);
void lz_close(INT file);

// bcrypt: STATUS_DLL_NOT_FOUND, or STATUS_ENTRYPOINT_NOT_FOUND for a function the
// system's bcrypt lacks.
NTSTATUS bcrypt_open_algorithm_provider(BCRYPT_ALG_HANDLE* algorithm, LPCWSTR id,
                                        LPCWSTR implementation, ULONG flags);
NTSTATUS bcrypt_close_algorithm_provider(BCRYPT_ALG_HANDLE algorithm, ULONG flags);
NTSTATUS bcrypt_gen_random(BCRYPT_ALG_HANDLE algorithm, PUCHAR buffer, ULONG size, ULONG flags);
NTSTATUS bcrypt_derive_key_pbkdf2(BCRYPT_ALG_HANDLE prf, PUCHAR password, ULONG password_size,
                                  PUCHAR salt, ULONG salt_size, ULONGLONG iterations, PUCHAR key,
                                  ULONG key_size, ULONG flags);

}  // namespace ui
