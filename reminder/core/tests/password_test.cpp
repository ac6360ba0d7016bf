#include "reminder/core/password.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/portable/files.h"
#include "platform/portable/strings.h"
#include "reminder/core/settings.h"

using namespace reminder;

namespace {

// The real salts and PBKDF2, at one iteration whatever is asked: the count asked is kept.
class quick_keys final : public rt::key_source {
 public:
  rt::bytes random_bytes(std::size_t n) override {
    return rt::portable_key_source().random_bytes(n);
  }
  rt::bytes pbkdf2_hmac_sha256(std::string_view password, std::span<const std::uint8_t> salt,
                               std::uint32_t iterations, std::size_t length) override {
    last_iterations = iterations;
    ++derivations;
    return rt::pbkdf2_hmac_sha256(password, salt, 1, length);
  }
  std::uint32_t last_iterations = 0;
  int derivations = 0;
};

quick_keys& keys() {
  static quick_keys k;
  return k;
}

}  // namespace

TEST(Password, StoredFormIsSaltedAndChecksTheTypedText) {
  const std::string a = hash_password("Secret7", keys());
  const std::string b = hash_password("Secret7", keys());
  EXPECT_NE(a, b);  // a new salt every time
  EXPECT_EQ(keys().last_iterations, password_iterations);
  EXPECT_TRUE(a.starts_with("$pbkdf2-sha256$600000$"));
  EXPECT_EQ(a.size(), std::string("$pbkdf2-sha256$600000$").size() + 32 + 1 + 64);
  EXPECT_EQ(a.find("Secret7"), std::string::npos);
  struct Case {
    const char* typed;
    bool matches;
  };
  const Case cases[] = {
      {"Secret7", true}, {"secret7", false}, {"Secret", false}, {"Secret77", false}, {"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(password_matches(c.typed, a, keys()), c.matches) << c.typed;
    EXPECT_EQ(password_matches(c.typed, b, keys()), c.matches) << c.typed;
  }
}

TEST(Password, KnownStoredValueMatches) {
  // What the earlier version wrote for "Secret7": PBKDF2-HMAC-SHA256 with the salt
  // 00 01 ... 0f at 200,000 iterations, as an independent implementation gives it.
  const std::string stored =
      "$pbkdf2-sha256$200000$000102030405060708090a0b0c0d0e0f$"
      "a66ccf40f19a50c3baab291e0ae5d3ee880b2e48d71fb3c96658b8230d51f424";
  EXPECT_TRUE(password_matches("Secret7", stored, rt::portable_key_source()));
}

// Only what the program writes is read; anything else matches nothing without a single
// derivation, so that no value in the file can stall the prompt.
TEST(Password, OnlyTheProgramsOwnShapeIsRead) {
  const std::string salt = rt::to_hex(rt::bytes(password_salt_bytes, 0x5a));
  const rt::bytes salt_bytes(password_salt_bytes, 0x5a);
  // The right key for "Secret7" as quick_keys derives it.
  auto key_for = [&](std::size_t bytes) {
    return rt::to_hex(rt::pbkdf2_hmac_sha256("Secret7", salt_bytes, 1, bytes));
  };
  const std::string key = key_for(password_key_bytes);
  struct Case {
    std::string value;
    bool read;  // matches "Secret7"
    bool rehash;
  };
  const std::string m = password_hash_marker;
  const Case cases[] = {
      {m + "600000$" + salt + "$" + key, true, false},
      {m + "200000$" + salt + "$" + key, true, true},
      // The counts the program never wrote, the stall of a huge one among them.
      {m + "5000000$" + salt + "$" + key_for(480), false, false},
      {m + "5000000$" + salt + "$" + key, false, false},
      {m + "1$" + salt + "$" + key, false, false},
      {m + "600001$" + salt + "$" + key, false, false},
      {m + "0600000$" + salt + "$" + key, false, false},
      {m + "+600000$" + salt + "$" + key, false, false},
      {m + " 600000$" + salt + "$" + key, false, false},
      // Other salt and key lengths.
      {m + "600000$" + salt.substr(2) + "$" + key, false, false},
      {m + "600000$" + salt + "00$" + key, false, false},
      {m + "600000$$" + key, false, false},
      {m + "600000$" + salt + "$" + key.substr(2), false, false},
      {m + "600000$" + salt + "$" + key + "00", false, false},
      {m + "600000$" + salt + "$" + key_for(480), false, false},
      // Not as the program writes hexadecimal, or a part too many.
      {m + "600000$" + rt::upper_case(salt) + "$" + key, false, false},
      {m + "600000$" + salt + "$" + key + "$", false, false},
      {m + "600000$" + salt + "$" + key + "$00", false, false},
  };
  for (const Case& c : cases) {
    keys().derivations = 0;
    EXPECT_EQ(password_matches("Secret7", c.value, keys()), c.read) << c.value;
    EXPECT_EQ(keys().derivations, c.read ? 1 : 0) << c.value;
    EXPECT_EQ(password_needs_rehash(c.value), c.rehash) << c.value;
  }
  EXPECT_FALSE(password_needs_rehash(""));
}

TEST(Password, AnEarlierCountIsMadeAgainAtTheRightAnswer) {
  const std::string current = hash_password("Secret7", keys());
  std::string earlier = current;
  earlier.replace(earlier.find("600000"), 6, "200000");
  ASSERT_TRUE(password_matches("Secret7", earlier, keys()));
  EXPECT_EQ(stored_after_right_answer("Secret7", current, keys()), current);
  const std::string again = stored_after_right_answer("Secret7", earlier, keys());
  EXPECT_NE(again, earlier);
  EXPECT_TRUE(again.starts_with("$pbkdf2-sha256$600000$")) << again;
  EXPECT_TRUE(password_matches("Secret7", again, keys()));
  EXPECT_FALSE(password_needs_rehash(again));
}

TEST(Password, MarkedValuesAreNeverTakenForOldOnes) {
  const std::string key = std::string(64, 'a');
  const char* damaged[] = {
      "$pbkdf2-sha256$",
      "$pbkdf2-sha256$x$00$",
      "$pbkdf2-sha256$0$0011$",          // no iterations
      "$pbkdf2-sha256$999999999$0011$",  // beyond the limit
      "$pbkdf2-sha256$1000$0011",        // a part missing
      "$pbkdf2-sha256$1000$00zz$",       // salt not hexadecimal
      "$pbkdf2-sha256$1000$0011$00ff",   // key too short
  };
  for (const char* v : damaged) {
    const std::string value = std::string(v) + (std::string(v).ends_with("$") ? key : "");
    EXPECT_TRUE(is_password_hash(value));
    EXPECT_EQ(password_from_ini(value, keys()), value) << value;  // kept as it is
    for (const char* typed : {"", "abcdef", v})
      EXPECT_FALSE(password_matches(typed, value, keys()));
  }
}

TEST(Password, OlderPlainValueIsHashedAtLoadAndWrittenHashed) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "password_migration";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string program_dir = dir.string() + "/";
  const std::string ini = program_dir + "PlimPro.ini";
  ASSERT_TRUE(
      rt::write_file_replacing(ini, "[Options - Misc]\r\nPassword (encrypted)=Old42pass\r\n"));

  engine::ini_data = {};
  load_ini(program_dir, nullptr, &keys());
  EXPECT_TRUE(is_password_hash(engine::ini_data.password));
  EXPECT_TRUE(password_matches("Old42pass", engine::ini_data.password, keys()));
  const std::string in_memory = engine::ini_data.password;
  // The file holds the hash as soon as it is made, before any save.
  const std::string loaded = rt::read_file(ini).value_or("");
  EXPECT_EQ(loaded, "[Options - Misc]\r\nPassword (encrypted)=" + in_memory + "\r\n");
  save_ini(program_dir);
  const std::string text = rt::read_file(ini).value_or("");
  EXPECT_EQ(text.find("Old42pass"), std::string::npos) << text;
  EXPECT_NE(text.find("Password (encrypted)=" + in_memory + "\r\n"), std::string::npos) << text;

  // An older value with blanks at its ends, quoted as the INI file writes such a text, is
  // hashed with its blanks.
  ASSERT_TRUE(
      rt::write_file_replacing(ini, "[Options - Misc]\r\nPassword (encrypted)=\" sec ret \"\r\n"));
  load_ini(program_dir, nullptr, &keys());
  EXPECT_TRUE(password_matches(" sec ret ", engine::ini_data.password, keys()));
  EXPECT_FALSE(password_matches("sec ret", engine::ini_data.password, keys()));
  ASSERT_TRUE(rt::write_file_replacing(ini, text));

  // Read back: the same stored form, not hashed again.
  engine::ini_data = {};
  load_ini(program_dir, nullptr, &keys());
  EXPECT_EQ(engine::ini_data.password, in_memory);
  std::filesystem::remove_all(dir);
}

TEST(Password, RulesOfTheNewPasswordFields) {
  const std::string s25(25, 'a');
  struct Case {
    std::string first, second;
    const char* refusal;  // empty: taken
  };
  const Case cases[] = {
      {"abcde", "abcde", password_too_short},
      {"abcdef", "abcdef", ""},
      {s25, s25, ""},
      {"Ab3456", "Ab3456", ""},
      {"abcdef", "abcdeg", password_mismatch},
      {"abcdef", "ABCDEF", password_mismatch},
      {"abc", "abd", password_mismatch},  // mismatch told before the length
      {"", "", password_too_short},
      {"abc def", "abc def", password_bad_characters},  // pasted past the typing filter
      {"abc-def!", "abc-def!", password_bad_characters},
      {"abcd\xe9"
       "f",
       "abcd\xe9"
       "f",
       password_bad_characters},
  };
  for (const Case& c : cases) EXPECT_EQ(password_refusal(c.first, c.second), c.refusal) << c.first;

  for (char c : std::string(" .!-_$*\b\t\r\x7f\xe9"))
    EXPECT_FALSE(password_char_allowed(c)) << static_cast<int>(c);
  for (char c : std::string("0189AZaz")) EXPECT_TRUE(password_char_allowed(c)) << c;
}
