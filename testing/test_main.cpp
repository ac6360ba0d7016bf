// The main of the Windows build's test programs.
//
// Under Wine a process that ends while one of its threads is still starting may crash in
// Wine's own code (the signals that end the thread meet it before its set-up), after every
// test has passed. GoogleTest's Windows thread-local storage starts such a thread: a
// watcher of each thread that first uses it (SCOPED_TRACE does), often just before the
// end of a one-test run. So the tests run on a thread of their own, and the program ends
// once that thread, and with it its watcher, has ended.
#include <windows.h>

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <thread>
#include <vector>

namespace {

// Waits, at most 10 s in all, until the process's other threads have ended.
void wait_for_other_threads() {
  std::vector<HANDLE> others;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  THREADENTRY32 e{};
  e.dwSize = sizeof e;
  for (BOOL more = Thread32First(snapshot, &e); more; more = Thread32Next(snapshot, &e)) {
    if (e.th32OwnerProcessID != GetCurrentProcessId() || e.th32ThreadID == GetCurrentThreadId())
      continue;
    if (HANDLE t = OpenThread(SYNCHRONIZE, FALSE, e.th32ThreadID)) others.push_back(t);
  }
  CloseHandle(snapshot);
  const DWORD start = GetTickCount(), limit = 10000;
  for (HANDLE t : others) {
    const DWORD spent = GetTickCount() - start;
    WaitForSingleObject(t, spent < limit ? limit - spent : 0);
    CloseHandle(t);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int result = 1;
  std::thread tests([&] {
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  });
  tests.join();
  wait_for_other_threads();
  return result;
}
