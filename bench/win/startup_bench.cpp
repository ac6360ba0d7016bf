// A program's start-up measured from outside, as the GUI tests drive it: started in its own
// folder, how long until the list box of its window of the given class holds every item
// (LB_GETCOUNT) and the processor time it took for that, until a file that it writes
// appears there (the reminder's start-up backup), and the most memory it held by a moment
// after that: its peak working set and the peak of its private bytes. Prints "name value"
// lines.
//   startup_bench PROGRAM ITEMS WINDOW_CLASS [FILE]
//
// Under Wine the private bytes of PROCESS_MEMORY_COUNTERS_EX read 0: the process's Unix
// side tells them, RssAnon in /proc/<pid>/status (VmHWM there is the peak working set),
// read through the drive Z: that Wine maps to the Unix root.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/gui/gui_driver.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A "Key:   123 kB" line of a /proc status file, in bytes; -1 when missing.
double status_bytes(const std::string& status, const char* key) {
  const std::size_t at = status.find(std::string("\n") + key + ":");
  if (at == std::string::npos) return -1;
  return std::atof(status.c_str() + at + std::strlen(key) + 2) * 1024;
}

// The processes of the system now, by their Unix process ids: one look at /proc.
std::set<std::string> unix_processes() {
  std::set<std::string> pids;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA("Z:\\proc\\*", &found);
  if (find == INVALID_HANDLE_VALUE) return pids;
  do {
    const char* pid = found.cFileName;
    if (*pid && std::strspn(pid, "0123456789") == std::strlen(pid)) pids.insert(pid);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return pids;
}

// The /proc folder of the Unix process of a program of this prefix, begun since the
// processes before were listed, whose name (as the kernel keeps it, at most 15
// characters) is the program's file name; empty when none is found. Only the new ones are
// read: a look into every process of the system goes through Wine's server and would hold
// up the program measured.
std::string unix_process_folder(const std::string& program, const std::set<std::string>& before) {
  const std::string name = std::filesystem::path(program).filename().string().substr(0, 15);
  const char* prefix = std::getenv("WINEPREFIX");
  const std::string prefix_entry = std::string("WINEPREFIX=") + (prefix ? prefix : "") + '\0';
  for (const std::string& pid : unix_processes()) {
    if (before.count(pid)) continue;
    const std::string dir = "Z:\\proc\\" + pid + "\\";
    const std::string status = read_all(dir + "status");
    if (status.rfind("Name:\t" + name + "\n", 0) != 0) continue;
    if (prefix && ('\0' + read_all(dir + "environ")).find('\0' + prefix_entry) == std::string::npos)
      continue;
    return dir;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup_bench PROGRAM ITEMS WINDOW_CLASS [FILE]\n");
    return 2;
  }
  const std::string program = gui::to_windows_path(argv[1]);
  const std::string folder = std::filesystem::path(program).parent_path().string();
  const long items = std::atol(argv[2]);
  const std::string window_class = argv[3];
  const std::string written = argc > 4 ? (std::filesystem::path(folder) / argv[4]).string() : "";
  if (!written.empty()) std::filesystem::remove(written);

  const std::set<std::string> before = unix_processes();
  const auto start = clock_type::now();
  // Started here, not by the GUI driver, which waits until a program is idle before it
  // hands it back: the list is looked for from the start.
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::string command = "\"" + program + "\"";
  if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &started)) {
    std::fprintf(stderr, "startup_bench: cannot start %s\n", program.c_str());
    return 1;
  }
  CloseHandle(started.hThread);
  double list_ms = -1, written_ms = written.empty() ? 0 : -1, cpu_ms = -1;
  HWND list = nullptr;
  std::string process_folder;
  while (ms_since(start) < 60000 && (list_ms < 0 || written_ms < 0)) {
    if (!list) {
      // Looked for again at every turn (the driver's waits pause 20 ms between looks).
      const std::vector<HWND> mains = gui::top_windows(
          {.pid = started.dwProcessId, .class_name = window_class, .visible_only = false});
      if (!mains.empty()) list = gui::child(mains.front(), "ListBox");
    }
    if (list && list_ms < 0) {
      // Answered as soon as the program next reads its messages.
      DWORD_PTR count = 0;
      if (SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 10000, &count) &&
          static_cast<long>(count) == items) {
        list_ms = ms_since(start);
        // The processor time the program took for it (schedstat's first field, in ns),
        // steadier than the wall time on a busy machine.
        process_folder = unix_process_folder(program, before);
        if (!process_folder.empty())
          cpu_ms = std::atof(read_all(process_folder + "schedstat").c_str()) / 1e6;
        continue;
      }
    }
    if (written_ms < 0 && std::filesystem::exists(written)) written_ms = ms_since(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The memory of the program as it then stays: a while after its start-up is done.
  const std::string status_path = process_folder.empty() ? "" : process_folder + "status";
  double private_peak = -1, working_set_peak = -1;
  const auto settled = clock_type::now();
  while (!status_path.empty() && ms_since(settled) < 300) {
    const std::string status = read_all(status_path);
    private_peak = std::max(private_peak, status_bytes(status, "RssAnon"));
    working_set_peak = std::max(working_set_peak, status_bytes(status, "VmHWM"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::printf("list_ready_ms %.0f\n", list_ms);
  if (cpu_ms >= 0) std::printf("cpu_ms %.1f\n", cpu_ms);
  if (!written.empty()) std::printf("file_written_ms %.0f\n", written_ms);
  if (working_set_peak >= 0) {
    std::printf("peak_working_set_mb %.1f\npeak_private_mb %.1f\n", working_set_peak / 1e6,
                private_peak / 1e6);
  }
  TerminateProcess(started.hProcess, 9);
  WaitForSingleObject(started.hProcess, 5000);
  CloseHandle(started.hProcess);
  return list_ms < 0 ? 1 : 0;
}
