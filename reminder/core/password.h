// The lock password: its stored form, the check of a typed password against it, the
// reading of the INI value (older files hold the password itself), and the rules for a
// new password.
//
// The settings never hold the password itself, only its salted slow hash:
// "$pbkdf2-sha256$<iterations>$<salt>$<key>", salt and key in lower-case hexadecimal.
// No password can take that form: '$' is not one of its characters. Only what the program
// writes is read: a 16-byte salt, a 32-byte key and one of the iteration counts it has
// used, so that no value in the file can make a check take longer than the program's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/portable/crypto.h"

namespace reminder {

constexpr const char* password_hash_marker = "$pbkdf2-sha256$";
// Current guidance for PBKDF2-HMAC-SHA256.
constexpr std::uint32_t password_iterations = 600000;
// The count of the stored forms that earlier versions wrote: they still match, and are
// made again with password_iterations at the next right answer.
constexpr std::uint32_t earlier_password_iterations = 200000;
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
// that the program did not write (damaged, another salt or key length, another iteration
// count) matches nothing, at once.
bool password_matches(const std::string& typed, const std::string& stored, rt::key_source& keys);

// Whether stored is a stored form that the program reads, made with an earlier iteration
// count: the password, once answered right, is to be hashed again.
bool password_needs_rehash(const std::string& stored);

// The stored form to keep once typed was answered right against stored: stored itself,
// or a new one of typed when stored was made with an earlier iteration count.
std::string stored_after_right_answer(const std::string& typed, const std::string& stored,
                                      rt::key_source& keys);

// The settings' value of what "Password (encrypted)" holds: empty stays empty (no lock),
// a stored form is kept as it is, and any other value is a password written by an older
// version: it is read through the old unscrambling and hashed, and the plain text is
// wiped.
std::string password_from_ini(const std::string& value, rt::key_source& keys);

// 0-9, A-Z and a-z.
bool password_char_allowed(char c);

// Why the two fields of the password dialog are refused (one of the messages above), or
// empty when they give a new password. A mismatch is told before a length.
std::string password_refusal(const std::string& first, const std::string& second);

}  // namespace reminder
