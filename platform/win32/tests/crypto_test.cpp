// The system's PBKDF2 gives the same keys as the portable one, and its salts differ.
#include "platform/win32/crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

TEST(SystemKeySource, DerivesThePublishedKeys) {
  rt::key_source& keys = ui::system_key_source();
  EXPECT_EQ(rt::to_hex(keys.pbkdf2_hmac_sha256("passwd", bytes_of("salt"), 1, 64)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  EXPECT_EQ(rt::to_hex(keys.pbkdf2_hmac_sha256("Password", bytes_of("NaCl"), 80000, 64)),
            "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
            "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
  // At the lock password's count: the published result of a widely used password
  // hasher's own test (Django 4.2, "pbkdf2_sha256$600000$seasalt$" + this key in base64).
  EXPECT_EQ(rt::to_hex(keys.pbkdf2_hmac_sha256("l\xc3\xa8tmein", bytes_of("seasalt"), 600000, 32)),
            "3805f284043fe190c0f55e51304c6ddc2d4ec10754a4b67df6f9b531c1652d10");
  const rt::bytes salt = keys.random_bytes(16);
  EXPECT_EQ(keys.pbkdf2_hmac_sha256("abcdef", salt, 1000, 32),
            rt::pbkdf2_hmac_sha256("abcdef", salt, 1000, 32));
}

TEST(SystemKeySource, SaltsDiffer) {
  rt::key_source& keys = ui::system_key_source();
  const rt::bytes a = keys.random_bytes(16), b = keys.random_bytes(16);
  EXPECT_EQ(a.size(), 16u);
  EXPECT_NE(a, b);
}
