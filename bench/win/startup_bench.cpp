// The real program's start-up with a large event file, measured from outside as the GUI
// tests drive it: started in a folder that holds PlimPro.exe, its event file and INI
// file, how long until its event list holds every event, until its start-up backup is
// written, and the most memory it held by then. Prints "name value" lines.
//   startup_bench FOLDER EVENTS BACKUP_NAME
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "testing/gui/gui_driver.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

HWND list_box_of(HWND main) {
  for (HWND w : gui::children(main)) {
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, gui::class_of(w).c_str(), -1, "LISTBOX",
                       -1) == CSTR_EQUAL)
      return w;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup_bench FOLDER EVENTS BACKUP_NAME\n");
    return 2;
  }
  const std::string folder = gui::to_windows_path(argv[1]);
  const long events = std::atol(argv[2]);
  const std::filesystem::path backup = std::filesystem::path(folder) / argv[3];
  std::filesystem::remove(backup);

  const auto start = clock_type::now();
  gui::Process p = gui::Process::start(folder + "\\PlimPro.exe", "", folder);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, p.pid());
  double list_ms = -1, backup_ms = -1;
  HWND list = nullptr;
  while (ms_since(start) < 60000 && (list_ms < 0 || backup_ms < 0)) {
    if (!list) {
      HWND main = gui::wait_window({.pid = p.pid(),
                                    .class_name = "TMainForm",
                                    .caption = "Event List",
                                    .visible_only = false},
                                   std::chrono::milliseconds(1));
      if (main) list = list_box_of(main);
    }
    if (list && list_ms < 0) {
      DWORD_PTR count = 0;
      if (SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 50, &count) &&
          static_cast<long>(count) == events) {
        list_ms = ms_since(start);
      }
    }
    if (backup_ms < 0 && std::filesystem::exists(backup)) backup_ms = ms_since(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  const bool have_memory = process && GetProcessMemoryInfo(process, &counters, sizeof counters);
  std::printf("list_ready_ms %.0f\nbackup_written_ms %.0f\n", list_ms, backup_ms);
  if (have_memory) {
    std::printf("peak_working_set_mb %.1f\npeak_pagefile_mb %.1f\n",
                static_cast<double>(counters.PeakWorkingSetSize) / 1e6,
                static_cast<double>(counters.PeakPagefileUsage) / 1e6);
  }
  if (process) CloseHandle(process);
  p.kill();
  return list_ms < 0 ? 1 : 0;
}
