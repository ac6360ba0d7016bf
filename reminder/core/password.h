// The lock password: its stored form, the check of a typed password against it, the
// reading of the INI value (older files hold the password itself), and the rules for a
// new password.
//
// The settings never hold the password itself, only its salted slow hash:
// "$pbkdf2-sha256$<iterations>$<salt>$<key>", salt and key in lower-case hexadecimal.
// No password can take that form: '$' is not one of its characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/portable/crypto.h"

namespace reminder {

constexpr const char* password_hash_marker = "$pbkdf2-sha256$";
constexpr std::uint32_t password_iterations = 200000;
constexpr std::size_t password_salt_bytes = 16;
constexpr std::size_t password_key_bytes = 32;

constexpr std::size_t password_min_length = 6;
constexpr std::size_t password_max_length = 25;

constexpr const char* password_hint =
    "(Type at least 6 characters, numbers or alphabet letters only)";
constexpr const char* password_mismatch = "*** Passwords do not match. Please try again. ***";
constexpr const char* password_too_short =
    "*** Password must have at least 6 characters. Please try again. ***";
constexpr const char* password_bad_characters =
    "*** Use numbers or alphabet letters only. Please try again. ***";
constexpr const char* password_invalid = "Invalid password! Please try again.";

// The stored form of plain, with a new random salt.
std::string hash_password(const std::string& plain, rt::key_source& keys);

// Whether the value is in the stored form's shape (its marker first).
bool is_password_hash(const std::string& value);

// Whether typed is the password whose stored form is stored. A value with the marker
// that cannot be read (damaged, or an iteration count out of range) matches nothing.
bool password_matches(const std::string& typed, const std::string& stored, rt::key_source& keys);

// The settings' value of what "Password (encrypted)" holds: empty stays empty (no lock),
// a stored form is kept as it is, and any other value is a password written by an older
// version: it is read through the old unscrambling and hashed.
std::string password_from_ini(const std::string& value, rt::key_source& keys);

// 0-9, A-Z and a-z.
bool password_char_allowed(char c);

// Why the two fields of the password dialog are refused (one of the messages above), or
// empty when they give a new password. A mismatch is told before a length.
std::string password_refusal(const std::string& first, const std::string& second);

}  // namespace reminder
