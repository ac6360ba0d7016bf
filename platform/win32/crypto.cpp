#include "platform/win32/crypto.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/portable/strings.h"
#include "platform/win32/system_libraries.h"

namespace ui {
namespace {

void check(NTSTATUS status, const char* what) {
  if (status < 0) {
    throw std::runtime_error(std::string(what) + " failed with status " +
                             rt::format("0x%08lX", static_cast<unsigned long>(status)));
  }
}

class bcrypt_keys final : public rt::key_source {
 public:
  rt::bytes random_bytes(std::size_t n) override {
    rt::bytes out(n);
    check(bcrypt_gen_random(nullptr, out.data(), static_cast<ULONG>(n),
                            BCRYPT_USE_SYSTEM_PREFERRED_RNG),
          "BCryptGenRandom");
    return out;
  }

  rt::bytes pbkdf2_hmac_sha256(std::string_view password, std::span<const std::uint8_t> salt,
                               std::uint32_t iterations, std::size_t length) override {
    BCRYPT_ALG_HANDLE alg = nullptr;
    check(bcrypt_open_algorithm_provider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr,
                                         BCRYPT_ALG_HANDLE_HMAC_FLAG),
          "BCryptOpenAlgorithmProvider");
    // The API takes non-const buffers that it only reads.
    std::string pw(password);
    rt::bytes salt_copy(salt.begin(), salt.end());
    rt::bytes out(length);
    const NTSTATUS status = bcrypt_derive_key_pbkdf2(
        alg, reinterpret_cast<PUCHAR>(pw.data()), static_cast<ULONG>(pw.size()),
        salt_copy.empty() ? nullptr : salt_copy.data(), static_cast<ULONG>(salt_copy.size()),
        iterations, out.data(), static_cast<ULONG>(out.size()), 0);
    SecureZeroMemory(pw.data(), pw.size());
    bcrypt_close_algorithm_provider(alg, 0);
    check(status, "BCryptDeriveKeyPBKDF2");
    return out;
  }
};

}  // namespace

rt::key_source& system_key_source() {
  static bcrypt_keys keys;
  return keys;
}

}  // namespace ui
