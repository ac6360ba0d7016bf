// Test helper: a stand-in for the system DLLs that are no KnownDLLs (msimg32, winmm,
// lz32, bcrypt), planted beside a program under their names. When any process loads it,
// it leaves "<its own path>.loaded" holding that process's path. It exports the
// functions the programs once imported by name, each failing, so that a program that
// imports them still starts with the stand-in loaded.
#include <windows.h>

namespace {

void leave_mark(HMODULE self) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(self, path, MAX_PATH - 8);
  lstrcatA(path, ".loaded");
  char program[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, program, MAX_PATH);
  HANDLE f =
      CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(f, program, n, &written, nullptr);
  CloseHandle(f);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) leave_mark(self);
  return TRUE;
}

// Exported under the real names (stand_in.def). The argument lists match the real
// functions': the callee pops them (stdcall).
BOOL WINAPI stub_TransparentBlt(HDC, int, int, int, int, HDC, int, int, int, int, UINT) {
  return FALSE;
}
BOOL WINAPI stub_sndPlaySoundA(LPCSTR, UINT) { return FALSE; }
DWORD WINAPI stub_mciSendCommandA(UINT, UINT, DWORD_PTR, DWORD_PTR) { return 1; }
INT WINAPI stub_LZOpenFileA(LPSTR, void*, WORD) { return -1; }
INT WINAPI stub_LZInit(INT) { return -1; }
LONG WINAPI stub_LZSeek(INT, LONG, INT) { return -1; }
LONG WINAPI stub_LZCopy(INT, INT) { return -1; }
void WINAPI stub_LZClose(INT) {}
LONG WINAPI stub_BCryptOpenAlgorithmProvider(void**, LPCWSTR, LPCWSTR, ULONG) {
  return static_cast<LONG>(0xC00000BB);
}
LONG WINAPI stub_BCryptCloseAlgorithmProvider(void*, ULONG) {
  return static_cast<LONG>(0xC00000BB);
}
LONG WINAPI stub_BCryptGenRandom(void*, PUCHAR, ULONG, ULONG) {
  return static_cast<LONG>(0xC00000BB);
}
LONG WINAPI stub_BCryptDeriveKeyPBKDF2(void*, PUCHAR, ULONG, PUCHAR, ULONG, ULONGLONG, PUCHAR,
                                       ULONG, ULONG) {
  return static_cast<LONG>(0xC00000BB);
}

}  // extern "C"
