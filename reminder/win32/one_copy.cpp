#include "reminder/win32/one_copy.h"

#include <string>

#include "reminder/core/one_copy.h"

namespace reminder {

namespace {

// Runs call(buffer, size), which returns the length it wrote or the size it needs, until
// the buffer was big enough; empty when the call failed.
template <typename Call>
std::string win_string(Call call) {
  std::string s(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = call(s.data(), static_cast<DWORD>(s.size()));
    if (n == 0) return {};
    if (n < s.size()) {
      s.resize(n);
      return s;
    }
    s.resize(n + 1);
  }
}

// The program file's folder in full, with long names and in the system's upper case: the
// same for a short name, a relative start or another case of the same folder.
std::string program_folder_path() {
  const std::string exe = win_string([](char* b, DWORD n) {
    const DWORD got = GetModuleFileNameA(nullptr, b, n);
    return got == n ? n + MAX_PATH : got;  // a cut name: ask again with more room
  });
  std::string full =
      win_string([&](char* b, DWORD n) { return GetFullPathNameA(exe.c_str(), n, b, nullptr); });
  if (full.empty()) full = exe;
  const std::string folder = full.substr(0, full.find_last_of('\\') + 1);
  std::string path =
      win_string([&](char* b, DWORD n) { return GetLongPathNameA(folder.c_str(), b, n); });
  if (path.empty()) path = folder;
  CharUpperBuffA(path.data(), static_cast<DWORD>(path.size()));
  return path;
}

class system_copy_host : public copy_host {
 public:
  system_copy_host(const std::string& key, ui::kernel_handle& mutex, UINT message)
      : name_(copy_lock_name(key)), mutex_(mutex), message_(message) {}

  bool take_lock() override {
    if (!mutex_) {
      // A copy of another user refuses us its lock (access denied): it holds the folder.
      mutex_ = ui::kernel_handle(CreateMutexA(nullptr, FALSE, name_.c_str()));
      if (!mutex_) return false;
    }
    const DWORD r = WaitForSingleObject(mutex_.get(), 0);
    return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
  }

  // Every main window of the program is asked; only the copy of this folder knows the
  // message.
  copy_answer ask_running_copy() override {
    answer_ = copy_answer::none;
    EnumWindows(ask_window, reinterpret_cast<LPARAM>(this));
    return answer_;
  }

  std::uint32_t tick_count() override { return GetTickCount(); }
  void pause_ms(std::uint32_t ms) override { Sleep(ms); }

 private:
  static BOOL CALLBACK ask_window(HWND w, LPARAM p) {
    auto& self = *reinterpret_cast<system_copy_host*>(p);
    char cls[32] = {};
    if (GetClassNameA(w, cls, sizeof cls) == 0 || std::string(cls) != "TMainForm") return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId()) return TRUE;
    // The user started us: we may hand the foreground on to the copy that shows its list.
    AllowSetForegroundWindow(pid);
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(w, self.message_, 0, 0, SMTO_ABORTIFHUNG, 2000, &result)) return TRUE;
    const auto a = static_cast<copy_answer>(result);
    if (a == copy_answer::list_shown || a == copy_answer::closing) {
      self.answer_ = a;
      return FALSE;
    }
    return TRUE;
  }

  std::string name_;
  ui::kernel_handle& mutex_;
  UINT message_;
  copy_answer answer_ = copy_answer::none;
};

}  // namespace

program_folder_lock::~program_folder_lock() {
  if (owned_) ReleaseMutex(mutex_.get());
}

bool program_folder_lock::claim() {
  const std::string key = folder_key(program_folder_path());
  message_ = RegisterWindowMessageA(copy_message_name(key).c_str());
  system_copy_host host(key, mutex_, message_);
  const start_decision d = claim_program_folder(host);
  if (d == start_decision::run) {
    owned_ = true;
    return true;
  }
  if (d == start_decision::refused) {
    MessageBoxA(nullptr, copy_refused, "Plimora Pro", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
  }
  return false;
}

}  // namespace reminder
