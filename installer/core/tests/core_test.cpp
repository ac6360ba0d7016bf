#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/core/command_line.h"
#include "installer/core/paths.h"
#include "installer/core/qz_strings.h"
#include "platform/portable/strings.h"

namespace qz {
namespace {

using Strings = std::vector<std::string>;

TEST(GroupName, AcceptsNamesBelowTheProgramsFolderOnly) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"", false},
      {"Plimora Pro", true},
      {"Tools\\Plimora-2.1_b!", true},  // a nested group
      {"a.b", true},
      {"c:\\Windows", false},  // a drive
      {"a:b", false},          // a colon (alternate stream or drive)
      {"\\Windows", false},    // the drive's root
      {"..", false},
      {"..\\..\\Startup", false},
      {"Tools\\..\\..\\x", false},
      {"Tools\\.", false},
      {"Tools\\. .", false},  // Windows drops the trailing dot and blank
      {"Tools\\...x", true},
      {"Tom & Jerry", false},
      {"Tom's", false},
      {"a,b", false},
      {"Caf\xe9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidGroupName(c.name), c.valid) << c.name;
}

TEST(Strings, MatchLastPosContainsReplace) {
  EXPECT_TRUE(MatchAt("", "abc", 7));
  EXPECT_TRUE(MatchAt("bc", "abc", 2));
  EXPECT_FALSE(MatchAt("bcd", "abc", 2));  // the text ends first
  EXPECT_FALSE(MatchAt("B", "abc", 2));

  EXPECT_EQ(LastPos("\\", "c:\\a\\b.txt"), 5);
  EXPECT_EQ(LastPos("\\", "b.txt"), 0);
  EXPECT_EQ(LastPos("x", ""), 0);
  EXPECT_EQ(LastPos("", "abcd"), 4);
  EXPECT_EQ(LastPos("aa", "aaa"), 2);

  EXPECT_TRUE(ContainsNoCase("-NoAsk", "create directory -noask"));
  EXPECT_TRUE(ContainsNoCase("-windir", "COPY FILES -WINDIR"));
  EXPECT_FALSE(ContainsNoCase("", "text"));
  EXPECT_FALSE(ContainsNoCase("\xc9", "\xe9"));  // only A to Z change case

  std::string t = "%1 and %1";
  ReplaceFirst("%1", t, "x");
  EXPECT_EQ(t, "x and %1");
  t = "Abc";
  ReplaceFirst("a", t, "z");
  EXPECT_EQ(t, "Abc");
  ReplaceFirst("", t, "z");
  EXPECT_EQ(t, "Abc");

  EXPECT_EQ(rt::trim("\t\r\n a b \x01"), "a b");
  EXPECT_EQ(rt::lower_case("ABC xyz \xc9"), "abc xyz \xc9");
}

TEST(Paths, TrailingBackslashAndAbsolutePaths) {
  EXPECT_EQ(WithTrailingBackslash(""), "");
  EXPECT_EQ(WithTrailingBackslash("  "), "");
  EXPECT_EQ(WithTrailingBackslash("c:\\"), "c:\\");
  EXPECT_EQ(WithTrailingBackslash("c:\\a"), "c:\\a\\");
  EXPECT_EQ(WithTrailingBackslash(" a "), " a \\");
  EXPECT_EQ(WithTrailingBackslash(""), "");
  EXPECT_EQ(WithTrailingBackslash("c:\\"), "c:\\");
  EXPECT_EQ(WithTrailingBackslash("c:\\a"), "c:\\a\\");

  for (const char* p : {"d:\\x", "\\x", "\\\\server\\share", "\"d:\\x", "  d:x"}) {
    EXPECT_TRUE(IsAbsolutePath(p)) << p;
  }
  for (const char* p : {"x\\y", "", "\"", " \" ", "x:"}) {
    EXPECT_EQ(IsAbsolutePath(p), std::string(p) == "x:") << p;
  }
  EXPECT_EQ(MakeAbsolutePath("setup.scr", "c:\\inst\\"), "c:\\inst\\setup.scr");
  EXPECT_EQ(MakeAbsolutePath("d:\\s.scr", "c:\\inst\\"), "d:\\s.scr");
  EXPECT_EQ(MakeAbsolutePath("\\s.scr", "c:\\inst\\"), "\\s.scr");
}

TEST(Paths, PrefixesEndAtTheRoot) {
  struct Case {
    const char* path;
    Strings prefixes;
  } cases[] = {
      {"d:\\a\\b", {"d:\\a\\b", "d:\\a", "d:\\"}},
      {"d:\\a\\b\\", {"d:\\a\\b\\", "d:\\a\\b", "d:\\a", "d:\\"}},
      {"\\a\\b", {"\\a\\b", "\\a", "\\"}},
      {"\\\\srv\\share\\a\\b", {"\\\\srv\\share\\a\\b", "\\\\srv\\share\\a", "\\\\srv\\share"}},
      {"a\\b", {"a\\b", "a"}},
      {"word", {"word"}},
      {"d:\\", {"d:\\"}},
      {"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListPathPrefixes(c.path), c.prefixes) << c.path;
}

TEST(Paths, ExtensionAndFolder) {
  EXPECT_EQ(FileExtension("c:\\a.b\\readme.TXT"), ".TXT");
  EXPECT_EQ(FileExtension("c:\\a.b\\readme"), "");
  EXPECT_EQ(FileExtension("d:x.doc"), ".doc");
  EXPECT_EQ(FolderOf("c:\\a\\b.txt"), "c:\\a");
  EXPECT_EQ(FolderOf("c:\\b.txt"), "c:\\");
  EXPECT_EQ(FolderOf("d:b.txt"), "d:");
  EXPECT_EQ(FolderOf("b.txt"), "");
}

TEST(Split, Quoted) {
  struct Case {
    const char* text;
    Strings parts;
  } cases[] = {
      {"\"prog\\app.exe\" -a  -b ", {"prog\\app.exe", "-a  -b"}},
      {"lost \" app.exe \"", {"app.exe", ""}},
      {"\"\"rest", {"", "rest"}},
      {"\"a\" b \"c\"", {"a", "b \"c\""}},
      {"no quotes", {}},
      {"one \" quote", {}},
  };
  for (const Case& c : cases) {
    Strings list = {"old"};
    SplitQuoted(c.text, list);
    EXPECT_EQ(list, c.parts) << c.text;
  }
}

TEST(Split, CommaList) {
  struct Case {
    const char* text;
    Strings fields;
  } cases[] = {
      {"one , two,three", {"one", "two", "three"}},
      {"\"a,b\" -x, Caption", {"\"a,b\" -x", "Caption"}},
      {"a,b,", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      // A last field ending in a quote or in a quoted comma is kept.
      {"\"app.exe\", My App, \"c:\\work dir\"", {"\"app.exe\"", "My App", "\"c:\\work dir\""}},
      {"\"app.exe\"", {"\"app.exe\""}},
      {"x, \"a,\"", {"x", "\"a,\""}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommaList(c.text), c.fields) << c.text;
}

TEST(OpenCommand, FillsQuotesAndDropsPlaceholders) {
  auto env = [](const std::string& s) {
    std::string out = s;
    size_t at = out.find("%programfiles%");
    if (at != std::string::npos) out.replace(at, 14, "c:\\program files");
    return out;
  };
  const std::string file = "c:\\my docs\\read me.txt";
  struct Case {
    const char* command;
    const char* expected;
  } cases[] = {
      {"notepad.exe %1", "notepad.exe \"c:\\my docs\\read me.txt\""},
      {"notepad.exe \"%1\"", "notepad.exe \"c:\\my docs\\read me.txt\""},
      {"notepad.exe", "notepad.exe \"c:\\my docs\\read me.txt\""},
      {"\"%1\" %*", "\"c:\\my docs\\read me.txt\""},
      {"viewer.exe \"%l\" \"%*\"", "viewer.exe \"c:\\my docs\\read me.txt\""},
      {"viewer.exe /open %L", "viewer.exe /open \"c:\\my docs\\read me.txt\""},
      {"\"%programfiles%\\ed\\ed.exe\" %1",
       "\"c:\\program files\\ed\\ed.exe\" \"c:\\my docs\\read me.txt\""},
      // A variable whose name begins with an l is no "%l".
      {"\"%localappdata%\\ed.exe\" \"%1\"",
       "\"%localappdata%\\ed.exe\" \"c:\\my docs\\read me.txt\""},
      // "%1 %" must not be taken for a variable that hides %windir%.
      {"x.exe %1 %programfiles%", "x.exe \"c:\\my docs\\read me.txt\" c:\\program files"},
      // Inside a quoted argument the path gets no quotes of its own.
      {"v.exe \"/open=%1\"", "v.exe \"/open=c:\\my docs\\read me.txt\""},
      {"v.exe \"/a %1 /b\" %1",
       "v.exe \"/a c:\\my docs\\read me.txt /b\" \"c:\\my docs\\read me.txt\""},
      {"v.exe /open=%1", "v.exe /open=c:\\my docs\\read me.txt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildOpenCommand(c.command, file, env), c.expected) << c.command;
  // The path is never expanded, nor taken for a placeholder.
  EXPECT_EQ(BuildOpenCommand("v %1", "c:\\%programfiles%\\%1.txt", env),
            "v \"c:\\%programfiles%\\%1.txt\"");
  // A path that comes quoted is not quoted twice.
  EXPECT_EQ(BuildOpenCommand("v %1", "\"c:\\a b.txt\"", env), "v \"c:\\a b.txt\"");
}

TEST(OpenCommand, SystemRoot) {
  EXPECT_EQ(ExpandSystemRoot("%SystemRoot%\\System32\\X.EXE %1 %systemroot%", "c:\\windows\\"),
            "c:\\windows\\\\system32\\x.exe %1 %systemroot%");
  EXPECT_EQ(ExpandSystemRoot("NOTEPAD", "c:\\windows\\"), "notepad");
}

}  // namespace
}  // namespace qz
