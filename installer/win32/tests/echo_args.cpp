// Test helper: writes its own command line into the file named by its first argument
// with ".args" appended.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  std::string out = std::string(argv[1]) + ".args";
  std::string tmp = out + ".part";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return 2;
  std::fputs(GetCommandLineA(), f);
  std::fclose(f);
  MoveFileA(tmp.c_str(), out.c_str());
  return 0;
}
