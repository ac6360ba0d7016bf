// The least a Win32 program can do to show the lines of a file in a list, as the floor
// that the reminder's start-up is measured against (bench/compare/floor.sh): one window of
// the event list's size, one owner-drawn list box of fixed item heights filling it above a
// strip as high as the list window's buttons, and the lines of the file as its items (the
// list keeps pointers into the file's bytes, no strings of its own).
//   list_floor [FILE]   (lines.txt in the current folder by default)
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int item_height = 16;
constexpr int strip_height = 70;  // the list window's panel of buttons
HWND list = nullptr;

// The file's bytes with every line ended by a zero, and the start of each line.
std::vector<char> bytes;
std::vector<const char*> lines;

bool read_lines(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  bytes.resize(static_cast<std::size_t>(size) + 1);
  const std::size_t got = std::fread(bytes.data(), 1, static_cast<std::size_t>(size), f);
  std::fclose(f);
  bytes[got] = '\0';
  char* p = bytes.data();
  char* const end = p + got;
  while (p < end) {
    lines.push_back(p);
    char* eol = static_cast<char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!eol) break;
    if (eol > p && eol[-1] == '\r') eol[-1] = '\0';
    *eol = '\0';
    p = eol + 1;
  }
  return true;
}

void draw(const DRAWITEMSTRUCT& d) {
  if (d.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (d.itemState & ODS_SELECTED) != 0;
  FillRect(d.hDC, &d.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(d.hDC, TRANSPARENT);
  SetTextColor(d.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const char* text = reinterpret_cast<const char*>(d.itemData);
  TextOutA(d.hDC, d.rcItem.left + 2, d.rcItem.top, text, static_cast<int>(std::strlen(text)));
}

LRESULT CALLBACK window_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = item_height;
      return TRUE;
    case WM_DRAWITEM: draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp)); return TRUE;
    case WM_SIZE:
      if (list)
        MoveWindow(list, 0, 0, LOWORD(lp),
                   HIWORD(lp) > strip_height ? HIWORD(lp) - strip_height : 0, TRUE);
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(w, m, wp, lp);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
  if (!read_lines(*command_line ? command_line : "lines.txt")) return 1;
  WNDCLASSA c{};
  c.lpfnWndProc = window_proc;
  c.hInstance = instance;
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  c.lpszClassName = "TListFloor";
  if (!RegisterClassA(&c)) return 1;
  // Where and how large the reminder's list window first shows.
  HWND main = CreateWindowExA(0, c.lpszClassName, "Event List", WS_OVERLAPPEDWINDOW, 50, 30, 401,
                              340, nullptr, nullptr, instance, nullptr);
  if (!main) return 1;
  RECT r;
  GetClientRect(main, &r);
  list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                             LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                         0, 0, r.right, r.bottom - strip_height, main, nullptr, instance, nullptr);
  if (!list) return 1;
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_INITSTORAGE, lines.size(), 0);
  for (const char* line : lines)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  ShowWindow(main, show);
  UpdateWindow(main);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
