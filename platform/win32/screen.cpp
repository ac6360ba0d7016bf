#include "platform/win32/screen.h"

#include <windows.h>

namespace ui {

namespace {

rt::rect to_rect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK add_monitor(HMONITOR m, HDC, LPRECT, LPARAM p) {
  auto& out = *reinterpret_cast<std::vector<rt::rect>*>(p);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(m, &info)) return TRUE;
  const rt::rect work = to_rect(info.rcWork);
  if (info.dwFlags & MONITORINFOF_PRIMARY)
    out.insert(out.begin(), work);
  else
    out.push_back(work);
  return TRUE;
}

}  // namespace

rt::rect primary_work_area() {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return to_rect(work);
}

std::vector<rt::rect> monitor_work_areas() {
  std::vector<rt::rect> areas;
  EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&areas));
  if (areas.empty()) areas.push_back(primary_work_area());
  return areas;
}

}  // namespace ui
