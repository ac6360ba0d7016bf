// The stack protector as the programs start it: its guard comes from the system's random
// numbers at the first constructor, and a write past a buffer on the stack still ends the
// program.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct run_result {
  std::string output;  // stdout and stderr together
  DWORD exit_code = 0;
};

run_result run_probe(const std::string& argument) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  EXPECT_TRUE(CreatePipe(&read, &write, &inherit, 0));
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = write;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION started{};
  std::string command = std::string("\"") + STACK_GUARD_PROBE_EXE + "\" " + argument;
  run_result r;
  const bool ok = CreateProcessA(STACK_GUARD_PROBE_EXE, command.data(), nullptr, nullptr, TRUE, 0,
                                 nullptr, nullptr, &startup, &started);
  CloseHandle(write);
  EXPECT_TRUE(ok) << command;
  if (ok) {
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0)
      r.output.append(buffer, got);
    WaitForSingleObject(started.hProcess, 60000);
    GetExitCodeProcess(started.hProcess, &r.exit_code);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
  CloseHandle(read);
  return r;
}

// The guard a probe started with: "seeded 1 guard 1234abcd" gives 0x1234abcd.
unsigned long seeded_guard(const run_result& r) {
  unsigned seeded = 0;
  unsigned long guard = 0;
  EXPECT_EQ(std::sscanf(r.output.c_str(), "seeded %u guard %lx", &seeded, &guard), 2) << r.output;
  EXPECT_EQ(seeded, 1u) << "the first constructor did not set the guard";
  return guard;
}

TEST(StackGuard, ComesFromTheSystemsRandomNumbersAtEachStart) {
  const unsigned long first = seeded_guard(run_probe("guard"));
  const unsigned long second = seeded_guard(run_probe("guard"));
  EXPECT_NE(first, 0ul);
  // What the run-time library falls back to when it has no random numbers.
  EXPECT_NE(first & 0xFFFF00FFul, 0xFF0A0000ul);
  EXPECT_NE(first, second);
}

TEST(StackGuard, AWritePastABufferOnTheStackEndsTheProgram) {
  const run_result r = run_probe("smash");
  EXPECT_NE(r.output.find("wrote 64 bytes into 8"), std::string::npos) << r.output;
  // The check's own trap (an illegal instruction), before the return could jump to the
  // bytes written over the return address, which would be an access violation.
  EXPECT_NE(r.output.find("trapped c000001d"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("survived"), std::string::npos) << r.output;
  EXPECT_EQ(r.exit_code, 3u);
}

}  // namespace
