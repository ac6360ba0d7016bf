// Copies one file the way "copy files" does and prints how long it took, for the copy
// benchmark (scripts/bench-copy).
#include <windows.h>

#include <cstdio>

#include "installer/win32/file_util.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qz_copy_file source target\n");
    return 2;
  }
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  int status = 0;
  std::string message;
  qz::ExpandCopyFile(argv[1], argv[2], status, message);
  QueryPerformanceCounter(&b);
  std::printf("%.1f\n", 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) /
                            static_cast<double>(f.QuadPart));
  return status == 0 ? 0 : 1;
}
