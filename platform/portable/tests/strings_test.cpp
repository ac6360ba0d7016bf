#include "platform/portable/strings.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace rt;

TEST(StrToInt, AcceptsDecimalAndDollarHex) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"+7", 7},
      {"  12", 12},
      {"007", 7},
      {"$FF", 255},
      {"$ff", 255},
      {"-$10", -16},
      {"$7FFFFFFF", INT_MAX},
      {"$FFFFFFFF", -1},
      {"$80000008", INT_MIN + 8},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
  };
  for (const Case& c : cases) {
    std::int32_t v = 99;
    EXPECT_TRUE(try_str_to_int(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(str_to_int(c.text), c.value) << c.text;
  }
}

TEST(StrToInt, RefusesJunkAndOutOfRange) {
  const char* junk[] = {"",
                        " ",
                        "-",
                        "+",
                        "$",
                        "12 ",
                        "1a",
                        "red",
                        "yes",
                        "0x0000FF",
                        "$1G",
                        "1.5",
                        "- 1",
                        "$100000000",
                        "2147483648",
                        "-2147483649",
                        "99999999999999999999"};
  for (const char* s : junk) {
    std::int32_t v = 99;
    EXPECT_FALSE(try_str_to_int(s, v)) << s;
    EXPECT_EQ(v, 99) << s;
    EXPECT_EQ(str_to_int_def(s, -5), -5) << s;
    EXPECT_THROW(str_to_int(s), convert_error) << s;
  }
  try {
    str_to_int("abc");
  } catch (const convert_error& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

TEST(LeadingInt, TakesTheLeadingDigits) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"12", 12},
      {"12ab", 12},
      {"-7x", -7},
      {"x7", 0},
      {"", 0},
      {"-", 0},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", 0},
      {"99999999999", 0},
      {"257", 257},
      {"1.5", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(leading_int(c.text), c.value) << c.text;
}

TEST(StrToFloat, ReadsTheCForm) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"45356.0", 45356.0},
      {"-1.5", -1.5},
      {"1e10", 1e10},
      {".5", 0.5},
      {"  3", 3.0},
      {"+2.25", 2.25},
      {"10000000000.0000000000", 1e10},
      {"0.4166666667", 0.4166666667},
  };
  for (const Case& c : cases) {
    double v = 0;
    EXPECT_TRUE(try_str_to_float(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  for (const char* s : {"", "abc", "1.5x", "inf", "nan", "0x10", "1,5", "+-1", "1 "}) {
    double v = 7;
    EXPECT_FALSE(try_str_to_float(s, v)) << s;
    EXPECT_EQ(v, 7) << s;
  }
}

TEST(NumberText, WidthsAndFixedDecimals) {
  EXPECT_EQ(int_to_str(-2147483640), "-2147483640");
  EXPECT_EQ(int_to_str(200, 4), " 200");
  EXPECT_EQ(int_to_str(1, 5) + int_to_str(2, 2), "    1 2");
  EXPECT_EQ(int_to_str(-3, 2), "-3");
  EXPECT_EQ(int_to_str(123456, 3), "123456");
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {45356.0, 8, 1, " 45356.0"},
      {0.375, 13, 10, " 0.3750000000"},
      {1e10, 17, 10, "10000000000.0000000000"},
      {0.0, 17, 10, "     0.0000000000"},
      {-693593.0, 8, 1, "-693593.0"},
      {2.0 / 3.0, 13, 10, " 0.6666666667"},
      {0.125, 0, 2, "0.12"},  // ties go to even, from the exact binary value
      {1.005, 0, 2, "1.00"},  // 1.005 is just below in binary
      {45356.60416666666, 17, 10, " 45356.6041666667"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(float_to_fixed(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

TEST(TextHelpers, TrimCaseAndCompare) {
  EXPECT_EQ(trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(trim("\x01\x20"), "");
  EXPECT_EQ(trim("\xe9x\xe9"), "\xe9x\xe9");  // bytes above 127 are not blanks
  EXPECT_EQ(trim_left("  a "), "a ");
  EXPECT_EQ(trim_right("  a "), "  a");
  EXPECT_EQ(upper_case("abz AZ \xe9 1"), "ABZ AZ \xe9 1");
  EXPECT_EQ(lower_case("ABZ az \xc9 1"), "abz az \xc9 1");
  EXPECT_TRUE(same_text("Sound Effects", "sound EFFECTS"));
  EXPECT_FALSE(same_text("Sound", "Sounds"));
  EXPECT_FALSE(same_text("\xe9", "\xc9"));
  EXPECT_LT(compare_text("abc", "ABD"), 0);
  EXPECT_GT(compare_text("abc", "AB"), 0);
  EXPECT_EQ(compare_text("aBc", "AbC"), 0);
}

// Every place of the byte, among bytes that differ from it in one bit, as find finds it.
TEST(TextHelpers, FindByteFindsTheFirstAtEveryPlace) {
  for (const char c : {'\x1a', '\0', '\xff', 'a'}) {
    std::string s;
    for (int i = 0; i < 37; ++i) s += static_cast<char>(c ^ (1 << (i % 8)));
    EXPECT_EQ(find_byte(s, c), std::string_view::npos);
    EXPECT_EQ(find_byte("", c), std::string_view::npos);
    for (std::size_t at = 0; at < s.size(); ++at) {
      std::string t = s;
      t[at] = c;
      t[std::min(at + 3, t.size() - 1)] = c;
      EXPECT_EQ(find_byte(t, c), at) << at;
      EXPECT_EQ(find_byte(std::string_view(t).substr(1), c), t.find(c, 1) - 1) << at;
    }
  }
}

// The quick digits of the common values are to_chars' digits: values of every size and
// sign, halves that round to even, runs of nines that carry, and values too fine for
// 64-bit digits, each at every number of decimals.
TEST(FloatToFixed, GivesToCharsDigitsForEveryValue) {
  std::vector<double> values = {0.0,           -0.0,
                                0.5,           1.5,
                                2.5,           0.125,
                                -0.125,        0.375,
                                9.99999999995, 45000.5,
                                1e10,          -1e10,
                                1e300,         -2.5e-300,
                                1.0 / 1440,    1e-9,
                                4.5e15,        9007199254740991.0,
                                1.0 / 3,       45123.0 + 13.0 / 24};
  std::uint64_t seed = 12345;
  for (int i = 0; i < 4000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
    values.push_back((i % 2 ? -1 : 1) * unit * std::ldexp(1.0, i % 70 - 20));
    values.push_back(std::floor(unit * 60000) + std::round(unit * 1440 * 64) / (1440 * 64));
  }
  for (const double v : values) {
    for (int decimals = 0; decimals <= 12; ++decimals) {
      char buf[400];
      const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
      ASSERT_EQ(float_to_fixed(v, 0, decimals), std::string(buf, r.ptr)) << v << " " << decimals;
    }
  }
}

// Plain decimals read as from_chars reads them, and nothing else is taken for one.
TEST(PlainDecimal, ReadsAsFromChars) {
  std::vector<std::string> texts = {"0",
                                    "-0.0",
                                    "45000.0",
                                    "0.3958333333",
                                    "10000000000.0000000000",
                                    "9007199254740993",
                                    "123456789012345.6",
                                    "0.1",
                                    "-1.5",
                                    "00012.50000"};
  std::uint64_t seed = 99;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    char t[40];
    std::snprintf(t, sizeof t, "%s%u.%010u", i % 3 == 0 ? "-" : "",
                  static_cast<unsigned>((seed >> 20) % 100000),
                  static_cast<unsigned>(seed % 1000000000u));
    texts.emplace_back(t, std::strlen(t) - static_cast<std::size_t>(i % 10));
  }
  for (const std::string& t : texts) {
    double expected = 0, got = 0;
    std::from_chars(t.data(), t.data() + t.size(), expected);
    ASSERT_TRUE(try_plain_decimal(t, got)) << t;
    EXPECT_EQ(got, expected) << t;
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << t;
  }
  double v;
  for (const char* bad : {"", "-", ".5", "5.", "1e5", "+1", " 1", "1 ", "1.2.3", "0x1"})
    EXPECT_FALSE(try_plain_decimal(bad, v)) << bad;
  EXPECT_FALSE(try_plain_decimal("1.125", v, 2));
  EXPECT_TRUE(try_plain_decimal("1.12", v, 2));
}
