#include "reminder/core/password.h"

#include <string_view>
#include <vector>

#include "platform/portable/strings.h"
#include "reminder/core/scramble.h"

namespace reminder {
namespace {

struct stored_hash {
  std::uint32_t iterations = 0;
  rt::bytes salt;
  rt::bytes key;
};

// The iteration counts the program has written, as they stand in the text.
std::uint32_t known_iterations(std::string_view text) {
  for (std::uint32_t n : {password_iterations, earlier_password_iterations})
    if (text == rt::int_to_str(n)) return n;
  return 0;
}

bool parse(const std::string& value, stored_hash& out) {
  if (!is_password_hash(value)) return false;
  std::vector<std::string_view> parts;
  std::string_view rest =
      std::string_view(value).substr(std::string_view(password_hash_marker).size());
  for (;;) {
    const std::size_t dollar = rest.find('$');
    parts.push_back(rest.substr(0, dollar));
    if (dollar == std::string_view::npos) break;
    rest.remove_prefix(dollar + 1);
  }
  if (parts.size() != 3) return false;
  const std::uint32_t n = known_iterations(parts[0]);
  if (n == 0) return false;
  if (parts[1].size() != 2 * password_salt_bytes || !rt::from_hex(parts[1], out.salt)) return false;
  if (parts[2].size() != 2 * password_key_bytes || !rt::from_hex(parts[2], out.key)) return false;
  out.iterations = n;
  return true;
}

}  // namespace

std::string hash_password(const std::string& plain, rt::key_source& keys) {
  const rt::bytes salt = keys.random_bytes(password_salt_bytes);
  const rt::bytes key =
      keys.pbkdf2_hmac_sha256(plain, salt, password_iterations, password_key_bytes);
  return password_hash_marker + rt::int_to_str(password_iterations) + "$" + rt::to_hex(salt) + "$" +
         rt::to_hex(key);
}

bool is_password_hash(const std::string& value) { return value.starts_with(password_hash_marker); }

bool password_matches(const std::string& typed, const std::string& stored, rt::key_source& keys) {
  stored_hash h;
  if (!parse(stored, h)) return false;
  const rt::bytes key = keys.pbkdf2_hmac_sha256(typed, h.salt, h.iterations, h.key.size());
  return rt::equal_constant_time(key, h.key);
}

bool password_needs_rehash(const std::string& stored) {
  stored_hash h;
  return parse(stored, h) && h.iterations != password_iterations;
}

std::string stored_after_right_answer(const std::string& typed, const std::string& stored,
                                      rt::key_source& keys) {
  return password_needs_rehash(stored) ? hash_password(typed, keys) : stored;
}

std::string password_from_ini(const std::string& value, rt::key_source& keys) {
  if (value.empty() || is_password_hash(value)) return value;
  std::string plain = value;
  unscramble_password(plain);
  std::string hashed = hash_password(plain, keys);
  rt::wipe(plain);
  return hashed;
}

bool password_char_allowed(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string password_refusal(const std::string& first, const std::string& second) {
  if (first != second) return password_mismatch;
  if (first.size() < password_min_length) return password_too_short;
  for (char c : first)
    if (!password_char_allowed(c)) return password_bad_characters;
  return {};
}

}  // namespace reminder
