#include "testing/gui/gui_driver.h"

#include <winver.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace gui {
namespace {

// The gap between two polls: at 20 ms a turn, the default 10 s wait tests its condition at most
// about 500 times.
void pause() { std::this_thread::sleep_for(20ms); }

// Drops the mnemonic markers, so "&Save" becomes "Save". A doubled "&&" vanishes too, which is why
// comparisons strip both sides.
std::string without_ampersands(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  return s;
}

struct EnumState {
  const WindowQuery* q;
  std::vector<HWND>* out;
};

bool matches(HWND w, const WindowQuery& q) {
  if (q.pid != 0) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != q.pid) return false;
  }
  if (q.visible_only && !IsWindowVisible(w)) return false;
  if (!q.class_name.empty() && !has_class(w, q.class_name)) return false;
  if (!q.caption.empty()) {
    const std::string t = text_of(w);
    if (q.caption_prefix ? t.rfind(q.caption, 0) != 0 : t != q.caption) return false;
  }
  return true;
}

BOOL CALLBACK collect_top(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<EnumState*>(p);
  if (matches(w, *s->q)) s->out->push_back(w);
  // TRUE keeps the enumeration going; FALSE would end it at this window.
  return TRUE;
}

struct ChildState {
  std::string class_name, text;
  std::vector<HWND>* out;
};

BOOL CALLBACK collect_child(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<ChildState*>(p);
  if ((s->class_name.empty() || has_class(w, s->class_name)) &&
      (s->text.empty() || without_ampersands(text_of(w)) == without_ampersands(s->text))) {
    s->out->push_back(w);
  }
  return TRUE;
}

}  // namespace

std::string to_windows_path(const std::string& path) {
  // Only a leading slash marks a Unix path. An empty path stays empty, which start() turns into a
  // null working directory, so the child inherits the test's own.
  if (path.empty() || path[0] != '/') return path;
  std::string s = "Z:" + path;
  std::replace(s.begin(), s.end(), '/', '\\');
  return s;
}

// The member initialisers have already set process_ to null, so the kill() inside the assignment
// finds nothing to end.
Process::Process(Process&& other) noexcept { *this = std::move(other); }

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    // A program this object already holds is ended before the new handle is taken over. Emptying
    // the source afterwards leaves one owner, so the handle is closed once.
    kill();
    process_ = other.process_;
    pid_ = other.pid_;
    other.process_ = nullptr;
    other.pid_ = 0;
  }
  return *this;
}

Process::~Process() { kill(); }

Process Process::start(const std::string& exe, const std::string& args, const std::string& dir) {
  const std::string exe_path = to_windows_path(exe);
  // The quotes keep a path with spaces together as the program's first argument.
  std::string cmd = "\"" + exe_path + "\"";
  if (!args.empty()) cmd += " " + args;
  std::string work = to_windows_path(dir);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(exe_path.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      work.empty() ? nullptr : work.c_str(), &si, &pi)) {
    std::fprintf(stderr, "gui: cannot start %s (error %lu)\n", exe_path.c_str(), GetLastError());
    return {};
  }
  CloseHandle(pi.hThread);
  Process p;
  p.process_ = pi.hProcess;
  p.pid_ = pi.dwProcessId;
  // Let the program reach its message loop before the test talks to it.
  WaitForInputIdle(pi.hProcess, 10000);
  return p;
}

bool Process::running() const {
  // A process handle is signalled once the process ends, so a zero wait that times out means it
  // still runs.
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

long Process::wait_exit(millis timeout) {
  if (!process_) return -1;
  if (WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
    return -1;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return static_cast<long>(code);
}

// May be called repeatedly: the handle is null after the first call. A program that has already
// exited only has its handle closed.
void Process::kill() {
  if (!process_) return;
  if (running()) {
    TerminateProcess(process_, 9);
    // TerminateProcess returns before the process is gone, so this gives it up to 5 s to end.
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
  process_ = nullptr;
  pid_ = 0;
}

std::vector<HWND> top_windows(const WindowQuery& q) {
  std::vector<HWND> out;
  EnumState s{&q, &out};
  EnumWindows(collect_top, reinterpret_cast<LPARAM>(&s));
  return out;
}

// The condition is tested before the clock, so it runs at least once even with a zero timeout, and
// once more after the last pause. The deadline is not checked while pred runs, so a slow pred can
// overrun it.
bool wait_until(const std::function<bool()>& pred, millis timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    pause();
  }
}

HWND wait_window(const WindowQuery& q, millis timeout) {
  HWND found = nullptr;
  wait_until(
      [&] {
        const auto v = top_windows(q);
        if (!v.empty()) found = v.front();
        return found != nullptr;
      },
      timeout);
  return found;
}

bool wait_no_window(const WindowQuery& q, millis timeout) {
  return wait_until([&] { return top_windows(q).empty(); }, timeout);
}

std::vector<HWND> children(HWND parent, const std::string& class_name, const std::string& text) {
  std::vector<HWND> out;
  ChildState s{class_name, text, &out};
  EnumChildWindows(parent, collect_child, reinterpret_cast<LPARAM>(&s));
  return out;
}

HWND child(HWND parent, const std::string& class_name, const std::string& text) {
  const auto v = children(parent, class_name, text);
  return v.empty() ? nullptr : v.front();
}

HWND visible_child(HWND parent, const std::string& class_name, const std::string& text) {
  for (HWND w : children(parent, class_name, text))
    if (is_visible(w)) return w;
  return nullptr;
}

HWND wait_visible_child(HWND parent, const std::string& class_name, const std::string& text,
                        millis timeout) {
  HWND found = nullptr;
  wait_until([&] { return (found = visible_child(parent, class_name, text)) != nullptr; }, timeout);
  return found;
}

// Looks at direct children only, while children() also finds deeper descendants.
HWND child_by_id(HWND parent, int id) { return GetDlgItem(parent, id); }

HWND child_prefixed(HWND parent, const std::string& class_name, const std::string& prefix) {
  for (HWND w : children(parent, class_name))
    if (text_of(w).rfind(prefix, 0) == 0) return w;
  return nullptr;
}

bool wait_text(HWND w, const std::string& text, millis timeout, std::string* last) {
  std::string now;
  const bool ok = wait_until([&] { return (now = text_of(w)) == text; }, timeout);
  if (last) *last = now;
  return ok;
}

std::string class_of(HWND w) {
  char buf[256] = {};
  GetClassNameA(w, buf, sizeof buf);
  return buf;
}

bool has_class(HWND w, const std::string& class_name) {
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, class_of(w).c_str(), -1,
                        class_name.c_str(), -1) == CSTR_EQUAL;
}

std::string text_of(HWND w) {
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutA(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &len)) return {};
  std::string s(len + 1, '\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutA(w, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()), SMTO_ABORTIFHUNG,
                      5000, &got);
  s.resize(got);
  return s;
}

void set_text(HWND w, const std::string& text) {
  SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void type_text(HWND w, const std::string& text) {
  for (unsigned char c : text) PostMessageA(w, WM_CHAR, c, 1);
}

void click(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

// A three-state button in its indeterminate state counts as not checked.
bool is_checked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool is_enabled(HWND w) { return IsWindowEnabled(w) != FALSE; }
bool is_visible(HWND w) { return IsWindowVisible(w) != FALSE; }

HWND focused_window(HWND w) {
  GUITHREADINFO gti{};
  gti.cbSize = sizeof gti;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &gti)) return nullptr;
  return gti.hwndFocus;
}

RECT window_rect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

void close(HWND w) { PostMessageA(w, WM_CLOSE, 0, 0); }

void press_key(HWND w, int vk) {
  const UINT scan = MapVirtualKeyA(static_cast<UINT>(vk), 0);
  PostMessageA(w, WM_KEYDOWN, static_cast<WPARAM>(vk), 1 | (scan << 16));
  PostMessageA(w, WM_KEYUP, static_cast<WPARAM>(vk), 1 | (scan << 16) | 0xC0000000u);
}

void sys_command(HWND w, WPARAM command) { PostMessageA(w, WM_SYSCOMMAND, command, 0); }

LRESULT send(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR r = 0;
  if (!SendMessageTimeoutA(w, msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &r)) return 0;
  return static_cast<LRESULT>(r);
}

std::vector<MenuEntry> menu_entries(HMENU menu) {
  std::vector<MenuEntry> out;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char buf[256] = {};
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    mi.dwTypeData = buf;
    // The call overwrites cch with the text length, so the structure is set up afresh for each
    // item.
    mi.cch = sizeof buf;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &mi)) continue;
    MenuEntry e;
    e.separator = (mi.fType & MFT_SEPARATOR) != 0;
    e.id = e.separator ? 0 : mi.wID;
    if (!e.separator) {
      e.text = without_ampersands(buf);
      // Cuts off the shortcut after the tab: "&Open\tCtrl+O" ends as "Open". Without a tab, find
      // gives npos and the whole text stays.
      e.text = e.text.substr(0, e.text.find('\t'));
    }
    out.push_back(e);
  }
  return out;
}

std::vector<std::string> list_items(HWND list_box) {
  std::vector<std::string> out;
  const LRESULT n = SendMessageW(list_box, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    const LRESULT len = SendMessageW(list_box, LB_GETTEXTLEN, i, 0);
    if (len < 0) break;
    std::wstring w(static_cast<std::size_t>(len) + 1, L'\0');
    SendMessageW(list_box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(w.data()));
    w.resize(wcslen(w.c_str()));
    std::string s(w.size() * 2 + 1, '\0');
    const int bytes = WideCharToMultiByte(CP_ACP, 0, w.c_str(), static_cast<int>(w.size()),
                                          s.data(), static_cast<int>(s.size()), nullptr, nullptr);
    s.resize(bytes > 0 ? bytes : 0);
    out.push_back(s);
  }
  return out;
}

int list_selected(HWND list_box) {
  return static_cast<int>(SendMessageA(list_box, LB_GETCURSEL, 0, 0));
}

int list_item_height(HWND list_box, int index) {
  return static_cast<int>(SendMessageA(list_box, LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
}

RECT list_item_rect(HWND list_box, int index) {
  RECT r{};
  if (SendMessageA(list_box, LB_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&r)) == LB_ERR)
    return RECT{};
  return r;
}

MessageBox wait_message_box(DWORD pid, millis timeout) {
  MessageBox box;
  WindowQuery q;
  q.pid = pid;
  q.class_name = "#32770";
  box.window = wait_window(q, timeout);
  if (!box.window) return box;
  box.caption = text_of(box.window);
  for (HWND s : children(box.window, "Static")) {
    const std::string t = text_of(s);
    if (!t.empty()) box.text += (box.text.empty() ? "" : "\n") + t;
  }
  for (HWND b : children(box.window, "Button"))
    box.buttons.push_back(without_ampersands(text_of(b)));
  return box;
}

MessageBox answer_message_box(DWORD pid, const std::string& button, millis timeout) {
  MessageBox box = wait_message_box(pid, timeout);
  if (!box.window) return box;
  for (HWND b : children(box.window, "Button")) {
    if (without_ampersands(text_of(b)) == without_ampersands(button)) {
      click(b);
      const HWND w = box.window;
      wait_until([&] { return !IsWindow(w) || !IsWindowVisible(w); }, timeout);
      return box;
    }
  }
  box.window = nullptr;  // no such button
  return box;
}

bool screenshot(HWND w, const std::string& bmp_path) {
  RECT r;
  if (w) {
    GetWindowRect(w, &r);
  } else {
    r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD stride = ((width * 3 + 3) / 4) * 4;
  const DWORD image = stride * height;
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + image;
  bool ok = false;
  if (FILE* f = std::fopen(to_windows_path(bmp_path).c_str(), "wb")) {
    ok = std::fwrite(&fh, sizeof fh, 1, f) == 1 &&
         std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f) == 1 &&
         std::fwrite(bits, image, 1, f) == 1;
    ok = std::fclose(f) == 0 && ok;
  }
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return ok;
}

bool keep_screenshot(HWND w, const std::string& dir, const std::string& name) {
  const std::string bmp = dir + "\\" + name + ".bmp";
  if (!screenshot(w, bmp)) return false;
  if (const char* keep = std::getenv("PLIM_SCREENSHOT_DIR"))
    CopyFileA(bmp.c_str(), (std::string(keep) + "\\" + name + ".bmp").c_str(), FALSE);
  return true;
}

COLORREF screen_pixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return c;
}

VersionInfo version_of(const std::string& exe) {
  VersionInfo v;
  const std::string path = to_windows_path(exe);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (!size) return v;
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return v;
  auto text = [&](const char* name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string key = std::string("\\StringFileInfo\\040904E4\\") + name;
    if (!VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
      return std::string();
    return std::string(value, length && !value[length - 1] ? length - 1 : length);
  };
  v.product_text = text("ProductVersion");
  v.file_text = text("FileVersion");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
    auto number = [](DWORD ms) {
      return std::to_string(HIWORD(ms)) + "." + std::to_string(LOWORD(ms));
    };
    v.product_number = number(fixed->dwProductVersionMS);
    v.file_number = number(fixed->dwFileVersionMS);
  }
  return v;
}

}  // namespace gui
