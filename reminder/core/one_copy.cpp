#include "reminder/core/one_copy.h"

#include <algorithm>

#include "platform/portable/crypto.h"
#include "platform/portable/strings.h"

namespace reminder {

std::string folder_key(const std::string& full_long_path) {
  std::string path = rt::upper_case(full_long_path);
  std::replace(path.begin(), path.end(), '/', '\\');
  while (!path.empty() && path.back() == '\\') path.pop_back();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(path.data());
  return rt::to_hex(rt::sha256({bytes, path.size()}));
}

// Global: a copy started in another session of the machine (another user logged on at
// the same time) writes the same files.
std::string copy_lock_name(const std::string& key) { return "Global\\PlimPro folder " + key; }

std::string copy_message_name(const std::string& key) { return "PlimPro show list " + key; }

start_decision claim_program_folder(copy_host& h) {
  const std::uint32_t start = h.tick_count();
  for (;;) {
    if (h.take_lock()) return start_decision::run;
    if (h.ask_running_copy() == copy_answer::list_shown) return start_decision::list_shown;
    // Unsigned difference: right across the tick count's wrap.
    if (h.tick_count() - start >= copy_patience_ms) return start_decision::refused;
    h.pause_ms(copy_retry_ms);
  }
}

}  // namespace reminder
