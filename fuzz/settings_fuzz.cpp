// Any bytes as the INI file: the settings they load are saved to a file that loads as the
// same settings, and saving those again writes the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ini_data.h"
#include "fuzz/fuzz_checks.h"
#include "platform/portable/crypto.h"
#include "platform/portable/files.h"
#include "reminder/core/settings.h"

using fuzz::check;

namespace {

// A folder of its own, in memory where there is such a file system; removed at exit.
struct scratch_folder {
  std::string dir;
  scratch_folder() {
    for (const char* base : {"/dev/shm", "/tmp"}) {
      std::string name = std::string(base) + "/plim_settings_fuzz_XXXXXX";
      if (mkdtemp(name.data())) {
        dir = name + "/";
        return;
      }
    }
    std::abort();
  }
  ~scratch_folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// An older file's password is hashed at load: at one iteration here, so that the slow
// hash does not take the fuzzer's time.
class quick_keys final : public rt::key_source {
 public:
  rt::bytes random_bytes(std::size_t n) override { return rt::bytes(n, 0x5a); }
  rt::bytes pbkdf2_hmac_sha256(std::string_view password, std::span<const std::uint8_t> salt,
                               std::uint32_t, std::size_t length) override {
    return rt::pbkdf2_hmac_sha256(password, salt, 1, length);
  }
};

const std::string& folder() {
  static const scratch_folder f;
  return f.dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = folder();
  const std::string path = dir + reminder::ini_file_name;
  check(rt::write_file_replacing(path, std::string(reinterpret_cast<const char*>(data), size)));
  static quick_keys keys;
  reminder::load_ini(dir, nullptr, &keys);
  const engine::t_ini_data loaded = engine::ini_data;
  reminder::save_ini(dir);
  const std::string saved = rt::read_file(path).value();
  reminder::load_ini(dir, nullptr, &keys);
  check(engine::ini_data == loaded);
  reminder::save_ini(dir);
  check(rt::read_file(path).value() == saved);
  return 0;
}
