// Test helper: a program that imports the four DLLs by name, as the programs once did,
// so that a test shows a stand-in beside it being loaded.
#include <windows.h>
#include <bcrypt.h>
#include <lzexpand.h>
#include <mmsystem.h>

int main() {
  // Each call is one the system answers harmlessly; the program exists for its imports.
  TransparentBlt(nullptr, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0);
  sndPlaySoundA(nullptr, 0);
  LZClose(-1);
  BCryptCloseAlgorithmProvider(nullptr, 0);
  return 0;
}
