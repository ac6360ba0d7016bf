// What the system list box itself costs when one item of a long owner-drawn list of
// variable heights moves (removed and inserted again, as when an acknowledged event gets
// its next date): the time of one move with 10,000 and 100,000 items. Prints
// "items N move_us T" lines.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

LRESULT CALLBACK host_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 20;
    return TRUE;
  }
  return DefWindowProcA(w, m, wp, lp);
}

double move_us(HWND host, int items) {
  HWND list = CreateWindowExA(0, "LISTBOX", "",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE |
                                  LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                              0, 0, 400, 300, host, nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_INITSTORAGE, items, items * 13);
  for (int i = 0; i < items; ++i) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("202701011200"));
    if (i % 32 == 31) SendMessageA(list, LB_SETTOPINDEX, i, 0);
  }
  SendMessageA(list, LB_SETTOPINDEX, 0, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  constexpr int moves = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < moves; ++i) {
    SendMessageA(list, LB_DELETESTRING, 0, 0);
    SendMessageA(list, LB_INSERTSTRING, items / 2, reinterpret_cast<LPARAM>("202701081200"));
  }
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  DestroyWindow(list);
  return us / moves;
}

}  // namespace

int main() {
  WNDCLASSA c{};
  c.lpfnWndProc = host_proc;
  c.hInstance = GetModuleHandleA(nullptr);
  c.lpszClassName = "ListMoveBenchHost";
  RegisterClassA(&c);
  HWND host = CreateWindowExA(0, c.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr,
                              nullptr, c.hInstance, nullptr);
  for (int items : {10000, 100000})
    std::printf("items %d move_us %.1f\n", items, move_us(host, items));
  DestroyWindow(host);
  return 0;
}
