// A stand-in for the program a file event starts: it writes its command-line arguments
// and the folder it was started in to "recorded.txt" in that folder, and ends.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR args, int) {
  char dir[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, dir);
  const std::string out = std::string(dir) + "\\recorded.txt";
  if (FILE* f = std::fopen(out.c_str(), "wb")) {
    std::fprintf(f, "args=%s\ndir=%s\n", args, dir);
    std::fclose(f);
  }
  return 0;
}
