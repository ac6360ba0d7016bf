// Test helper: a program that leaves a mark when it runs. It writes its command line
// and its current directory into its own path with ".ran" appended.
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  char cwd[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, cwd);
  const std::string out = std::string(self) + ".ran";
  const std::string tmp = out + ".part";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return 2;
  std::fprintf(f, "%s\n%s\n", GetCommandLineA(), cwd);
  std::fclose(f);
  MoveFileExA(tmp.c_str(), out.c_str(), MOVEFILE_REPLACE_EXISTING);
  return 0;
}
