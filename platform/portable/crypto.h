// SHA-256, HMAC-SHA256 and PBKDF2 with HMAC-SHA256 (RFC 8018), the salted slow hash that
// guards the lock password, and the source of salts and derived keys a program uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using bytes = std::vector<std::uint8_t>;

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data);
std::array<std::uint8_t, 32> hmac_sha256(std::span<const std::uint8_t> key,
                                         std::span<const std::uint8_t> message);
bytes pbkdf2_hmac_sha256(std::string_view password, std::span<const std::uint8_t> salt,
                         std::uint32_t iterations, std::size_t length);

// Whether a and b hold the same bytes; the time taken depends on their lengths only.
bool equal_constant_time(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

// Lower-case hexadecimal, two digits a byte; from_hex refuses anything else (an odd
// length, another character) and returns false.
std::string to_hex(std::span<const std::uint8_t> data);
bool from_hex(std::string_view text, bytes& out);

// Where salts and derived keys come from. Windows programs use the system's (ui); the
// portable one serves native builds and tests.
class key_source {
 public:
  virtual ~key_source() = default;
  // n bytes from a cryptographic random source; throws std::runtime_error when it fails.
  virtual bytes random_bytes(std::size_t n) = 0;
  virtual bytes pbkdf2_hmac_sha256(std::string_view password, std::span<const std::uint8_t> salt,
                                   std::uint32_t iterations, std::size_t length) = 0;
};

// std::random_device and the PBKDF2 above.
key_source& portable_key_source();

}  // namespace rt
