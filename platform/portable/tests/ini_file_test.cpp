#include "platform/portable/ini_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/portable/files.h"

using namespace rt;

namespace {

class IniFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("ini_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "test.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void put(const std::string& text) { ASSERT_TRUE(write_file_replacing(path_, text)); }
  std::string get() const { return read_file(path_).value_or(""); }

  std::filesystem::path dir_;
  std::string path_;
};

}  // namespace

TEST_F(IniFile, ReadsWithTheProfileRules) {
  put("top=outside\r\n"
      "[Main]\r\n"
      "  Plain =  some value  \r\n"
      "Quoted=\"  kept  \"\r\n"
      "Single='x'\r\n"
      "Half=\"open\r\n"
      "Empty=\r\n"
      "; Comment=1\r\n"
      "no equals sign\r\n"
      "Eq=a=b\r\n"
      "Dup=first\r\n"
      "Dup=second\r\n"
      "  [ other ]  \r\n"
      "Plain=other\n"  // a bare LF ends a line too
      "[main]\n"
      "Later=ignored, only the first section of a name counts\n");
  const ini_file ini(path_);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Main", "Plain", "some value"},
      {"MAIN", "plain", "some value"},
      {"Main", "Quoted", "  kept  "},
      {"Main", "Single", "x"},
      {"Main", "Half", "\"open"},
      {"Main", "Empty", ""},
      {"Main", "; Comment", "default"},
      {"Main", "no equals sign", "default"},
      {"Main", "Eq", "a=b"},
      {"Main", "Dup", "first"},
      {"Other", "Plain", "other"},
      {"Main", "Later", "default"},
      {"", "top", "default"},
      {"Missing", "Plain", "default"},
      {"Main", "Missing", "default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.read_string(c.section, c.key, "default"), c.expected)
        << c.section << "/" << c.key;
  }
}

TEST_F(IniFile, ReadsNumbersOrTheirDefault) {
  put("[N]\r\na=0x0000FF\r\nb=$FF\r\nc=red\r\nd=-2147483640\r\ne=0x\r\nf=2147483648\r\n"
      "g=2\r\nh=yes\r\ni=0\r\nj= 12 \r\nk=0X1f\r\nl=\r\n");
  const ini_file ini(path_);
  struct Case {
    const char* key;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"a", 255}, {"b", 255}, {"c", 128}, {"d", -2147483640}, {"e", 128},  {"f", 128},
      {"g", 2},   {"j", 12},  {"k", 31},  {"l", 128},         {"zz", 128},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.read_integer("N", c.key, 128), c.expected) << c.key;
  EXPECT_TRUE(ini.read_bool("N", "g", false));
  EXPECT_TRUE(ini.read_bool("N", "h", true));
  EXPECT_FALSE(ini.read_bool("N", "h", false));
  EXPECT_FALSE(ini.read_bool("N", "i", true));
  EXPECT_TRUE(ini.read_bool("N", "missing", true));
}

TEST_F(IniFile, ReadsAtMost1023Characters) {
  const std::string long_value(1500, 'v');
  put("[S]\r\nLong=" + long_value + "\r\n");
  const ini_file ini(path_);
  EXPECT_EQ(ini.read_string("S", "Long", ""), long_value.substr(0, 1023));
}

TEST_F(IniFile, MissingFileReadsAsEmptyAndIsMadeOnWrite) {
  ini_file ini(path_);
  EXPECT_EQ(ini.read_string("A", "k", "def"), "def");
  ini.write_string("A", "k", "1");
  ini.write_integer("B", "n", -5);
  ini.write_bool("A", "b", true);
  EXPECT_EQ(get(), "[A]\r\nk=1\r\nb=1\r\n\r\n[B]\r\nn=-5\r\n");
  EXPECT_EQ(ini_file(path_).read_integer("B", "n", 0), -5);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
}

TEST_F(IniFile, WritesInPlaceAndAppendsAtTheSectionEnd) {
  put("; my settings\n"
      "[One]\n"
      "Key = old   \n"
      "Other=1\n"
      "\n"
      "[Two]\n"
      "x=1\n"
      "garbage line\n");
  ini_file ini(path_);
  ini.write_string("one", "KEY", "new");  // replaced in place, its spelling kept
  ini.write_string("One", "Added", "a");  // after the section's last line, before the blank
  ini.write_string("TWO", "y", "2");      // after the unknown line that ends the section
  ini.write_string("Three", "z", "3");    // a new section at the end
  EXPECT_EQ(get(),
            "; my settings\r\n"
            "[One]\r\n"
            "Key=new\r\n"
            "Other=1\r\n"
            "Added=a\r\n"
            "\r\n"
            "[Two]\r\n"
            "x=1\r\n"
            "garbage line\r\n"
            "y=2\r\n"
            "\r\n"
            "[Three]\r\n"
            "z=3\r\n");
  const ini_file again(path_);
  EXPECT_EQ(again.read_string("One", "key", ""), "new");
  EXPECT_EQ(again.read_string("Three", "Z", ""), "3");
}

TEST_F(IniFile, ARefusedWriteRaisesAndKeepsTheFile) {
  const std::string bad = (dir_ / "no such folder" / "x.ini").string();
  ini_file ini(bad);
  try {
    ini.write_string("S", "k", "v");
    FAIL() << "no error";
  } catch (const io_error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + bad);
  }
  EXPECT_EQ(ini.read_string("S", "k", "def"), "def");  // the object keeps what it held
}

TEST_F(IniFile, ValuesReadBackAsTheyWereWritten) {
  const struct {
    const char* value;
    const char* line;  // as the file holds it
  } cases[] = {
      {"plain", "k=plain"},
      {"", "k="},
      {" secret ", "k=\" secret \""},
      {"\ttab", "k=\"\ttab\""},
      {"\"Arial\"", "k=\"\"Arial\"\""},
      {"'x'", "k=\"'x'\""},
      {"\"open", "k=\"open"},
      {"a \"b\"", "k=a \"b\""},
      {"\"", "k=\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::filesystem::remove(path_);
    ini_file(path_).write_string("S", "k", c.value);
    EXPECT_EQ(get(), std::string("[S]\r\n") + c.line + "\r\n");
    EXPECT_EQ(ini_file(path_).read_string("S", "k", "def"), c.value);
  }
}

TEST_F(IniFile, HeldWritesReachTheFileInOneFlush) {
  put("[A]\r\nk=old\r\n");
  ini_file ini(path_);
  ini.hold_writes();
  ini.write_string("A", "k", "new");
  ini.write_integer("B", "n", 2);
  EXPECT_EQ(get(), "[A]\r\nk=old\r\n");
  ini.flush();
  EXPECT_EQ(get(), "[A]\r\nk=new\r\n\r\n[B]\r\nn=2\r\n");

  // A refused flush leaves every old value in the file.
  std::filesystem::create_directory(path_ + ".tmp");
  ini.hold_writes();
  ini.write_string("A", "k", "newer");
  ini.write_integer("B", "n", 3);
  EXPECT_THROW(ini.flush(), io_error);
  EXPECT_EQ(get(), "[A]\r\nk=new\r\n\r\n[B]\r\nn=2\r\n");
  std::filesystem::remove(path_ + ".tmp");
}
