// Started by stack_guard_test: the programs' first constructor (process_start) prepares
// the process, then it does what its argument says.
//   stack_guard_probe guard   prints "seeded <0|1> guard <hex>"
//   stack_guard_probe smash   writes past a buffer on its stack, then returns from it;
//                             prints "survived" only if no check ended it first
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/win32/process_start.h"

extern "C" void* __stack_chk_guard;

namespace {

// The check ends the program with a trap: told here, and with a code of its own, instead
// of by the system's crash handler.
LONG WINAPI trapped(EXCEPTION_POINTERS* e) {
  std::printf("trapped %lx\n", static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode));
  std::fflush(stdout);
  ExitProcess(3);
}

// A buffer on the stack written past its end through a length the compiler cannot see,
// by hand rather than by a checked library function, so that only the stack check can
// catch it.
__attribute__((noinline)) void overflow(std::size_t bytes) {
  volatile std::size_t length = bytes;
  char buffer[8];
  volatile char* p = buffer;
  for (std::size_t i = 0; i < length; ++i) p[i] = 'x';
  std::printf("wrote %u bytes into %u\n", static_cast<unsigned>(length),
              static_cast<unsigned>(sizeof buffer));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "guard") == 0) {
    std::printf("seeded %d guard %08lx\n", ui::stack_guard_seeded() ? 1 : 0,
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(__stack_chk_guard)));
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "smash") == 0) {
    SetUnhandledExceptionFilter(trapped);
    overflow(64);
    std::printf("survived\n");
    return 0;
  }
  std::fprintf(stderr, "usage: stack_guard_probe guard|smash\n");
  return 2;
}
