// Script bytes: loading keeps every line trimmed, and a run through every command ends
// with a proper status, leaves no wait's button hooked and pauses a bounded time.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "installer/core/script.h"
#include "installer/core/tests/fake_wizard.h"
#include "platform/portable/strings.h"

using fuzz::check;

// Every file command stands for a real one that may fail.
class failing_script : public qz::TQZScript {
 public:
  using TQZScript::TQZScript;
  void CmdCreateDirectory(std::string& Line, bool& IsCommand, int& Status) override {
    NextLine(Line, IsCommand, Status);
    if (!IsCommand && Status == 0 && Line == "fail") Status = -3;
  }
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  failing_script script("c:\\inst\\");
  qz::testing::fake_wizard wizard(script);
  wizard.click_after = 2;
  script.load_script_text(bytes);
  for (const std::string& line : script.Lines) check(line == rt::trim(line));
  int status = 12345;
  script.Run(status);
  // Next is clicked at every wait and nothing quits: only the script's end stops it.
  check(status == 1 || status == 99 || status == -3);
  check(!script.Aborted);
  check(script.LineIndex <= script.Lines.size());
  check(!wizard.next_hooked && !wizard.opening_hooked);
  check(wizard.paused_ms <= 1000 * (static_cast<int>(size) + 1) * 20);
  return 0;
}
