// A stand-in for the program a file event starts: it writes its command-line arguments,
// the folder it was started in and the show command it was given to "recorded.txt" in
// that folder, and ends.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR args, int show) {
  char dir[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, dir);
  const std::string out = std::string(dir) + "\\recorded.txt";
  if (FILE* f = std::fopen(out.c_str(), "wb")) {
    std::fprintf(f, "args=%s\ndir=%s\nshow=%d\n", args, dir, show);
    std::fclose(f);
  }
  return 0;
}
