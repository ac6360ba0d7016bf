#include "platform/portable/crypto.h"

#include <gtest/gtest.h>

#include <string>

using namespace rt;

namespace {

std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

TEST(Sha256, PublishedDigests) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // Two blocks: the length no longer fits after the padding byte.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_hex(sha256(bytes_of(c.message))), c.digest);
}

TEST(HmacSha256, PublishedMacs) {
  // Key longer than a block is hashed first.
  const std::string long_key(131, '\xaa');
  EXPECT_EQ(to_hex(hmac_sha256(bytes_of("Jefe"), bytes_of("what do ya want for nothing?"))),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(to_hex(hmac_sha256(bytes_of(long_key),
                               bytes_of("Test Using Larger Than Block-Size Key - Hash Key First"))),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Pbkdf2HmacSha256, PublishedVectors) {
  struct Case {
    std::string password, salt;
    std::uint32_t iterations;
    std::size_t length;
    const char* key;
  };
  const Case cases[] = {
      {"passwd", "salt", 1, 64,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
      {"Password", "NaCl", 80000, 64,
       "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
       "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
      {"password", "salt", 4096, 32,
       "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(to_hex(pbkdf2_hmac_sha256(c.password, bytes_of(c.salt), c.iterations, c.length)),
              c.key)
        << c.password;
    EXPECT_EQ(to_hex(portable_key_source().pbkdf2_hmac_sha256(c.password, bytes_of(c.salt),
                                                              c.iterations, c.length)),
              c.key);
  }
}

TEST(ConstantTimeCompare, EqualOnlyForTheSameBytes) {
  const bytes a = {1, 2, 3}, b = {1, 2, 3}, c = {1, 2, 4}, d = {1, 2};
  EXPECT_TRUE(equal_constant_time(a, b));
  EXPECT_FALSE(equal_constant_time(a, c));
  EXPECT_FALSE(equal_constant_time(a, d));
}

TEST(Hex, RoundTripsAndRefusesOtherText) {
  bytes out = {9};
  ASSERT_TRUE(from_hex("00ff10", out));
  EXPECT_EQ(out, (bytes{0x00, 0xff, 0x10}));
  EXPECT_EQ(to_hex(out), "00ff10");
  for (const char* bad : {"0", "0g", "FF", "0x1"}) {
    out = {9};
    EXPECT_FALSE(from_hex(bad, out)) << bad;
    EXPECT_EQ(out, bytes{9});
  }
}

TEST(PortableKeySource, SaltsDiffer) {
  const bytes a = portable_key_source().random_bytes(16);
  const bytes b = portable_key_source().random_bytes(16);
  EXPECT_EQ(a.size(), 16u);
  EXPECT_NE(a, b);
}
