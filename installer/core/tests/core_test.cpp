#include <gtest/gtest.h>

#include <set>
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
      {"CON", false},  // a device, not a folder
      {"Tools\\Nul.txt", false},
      {"Plimora ", false},  // Windows would drop the blank
      {"Plimora.", false},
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
  EXPECT_EQ(file_extension("c:\\a.b\\readme.TXT"), ".TXT");
  EXPECT_EQ(file_extension("c:\\a.b\\readme"), "");
  EXPECT_EQ(file_extension("d:x.doc"), ".doc");
  EXPECT_EQ(folder_of("c:\\a\\b.txt"), "c:\\a");
  EXPECT_EQ(folder_of("c:\\b.txt"), "c:\\");
  EXPECT_EQ(folder_of("d:b.txt"), "d:");
  EXPECT_EQ(folder_of("b.txt"), "");
}

TEST(Paths, CopyTemporariesNameTheirTarget) {
  EXPECT_EQ(copy_temp_name("big.dat", 0x5d7c), "big.dat.~qz5d7c.tmp");
  EXPECT_EQ(copy_temp_name("big.dat", 0x15d7c), "big.dat.~qz5d7c.tmp");
  const std::string long_name(260, 'n');
  EXPECT_EQ(copy_temp_name(long_name, 1).size(), 255u);
  struct Case {
    std::string target, file;
    bool ours;
  } cases[] = {
      {"big.dat", "big.dat.~qz5d7c.tmp", true},  {"big.dat", "BIG.DAT.~QZ5D7C.TMP", true},
      {"big.dat", "big.dat.~qz0000.tmp", true},  {long_name, copy_temp_name(long_name, 7), true},
      {"big.dat", "~qz5d7c.tmp", false},  // another's, or an older version's
      {"big.dat", "big.dat.~qz5d7.tmp", false},  {"big.dat", "big.dat.~qz5d7cd.tmp", false},
      {"big.dat", "big.dat.~qz5d7g.tmp", false}, {"big.dat", "big.dat.~qz5d7c.tmp.x", false},
      {"big.dat", "bigXdat.~qz5d7c.tmp", false}, {"big.dat", "other.dat.~qz5d7c.tmp", false},
      {"big", "big.dat.~qz5d7c.tmp", false},     {"", ".~qz5d7c.tmp", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_copy_temp_of(c.target, c.file), c.ours) << c.file;
  // The pattern that finds them is their start, cut as they are.
  EXPECT_EQ(copy_temp_pattern("big.dat"), "big.dat.~qz*");
  EXPECT_EQ(copy_temp_pattern(long_name), copy_temp_name(long_name, 7).substr(0, 247) + "*");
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
    EXPECT_EQ(build_open_command(c.command, file, env), c.expected) << c.command;
  // The path is never expanded, nor taken for a placeholder.
  EXPECT_EQ(build_open_command("v %1", "c:\\%programfiles%\\%1.txt", env),
            "v \"c:\\%programfiles%\\%1.txt\"");
  // A path that comes quoted is not quoted twice.
  EXPECT_EQ(build_open_command("v %1", "\"c:\\a b.txt\"", env), "v \"c:\\a b.txt\"");
}

// A registered command as Windows takes it apart: the quoted program, or the longest
// prefix that is a program; a shorter one that happens to exist (the decoy c:\program.exe
// beside "c:\program files") is never taken.
TEST(OpenCommand, ProgramOfACommandLine) {
  const std::set<std::string> programs = {
      "c:\\program.exe",
      "c:\\program files\\viewer app\\viewer.exe",
      "c:\\windows\\system32\\rundll32.exe",
      "c:\\tools\\ed",
  };
  auto find = [&](const std::string& name) {
    std::string lower = rt::lower_case(name);
    if (lower.find('\\') == std::string::npos) lower = "c:\\windows\\system32\\" + lower;
    return programs.count(lower) ? name : std::string();
  };
  struct Case {
    const char* command;
    bool found;
    const char* program;
    const char* arguments;
  } cases[] = {
      {"C:\\Program Files\\Viewer App\\viewer.exe %1", true,
       "C:\\Program Files\\Viewer App\\viewer.exe", "%1"},
      {"C:\\Program Files\\Viewer App\\viewer %1 /x", true,
       "C:\\Program Files\\Viewer App\\viewer.exe", "%1 /x"},
      {"C:\\Program Files\\Viewer App\\viewer.exe", true,
       "C:\\Program Files\\Viewer App\\viewer.exe", ""},
      {"\"C:\\Program Files\\Viewer App\\viewer.exe\" \"%1\"", true,
       "C:\\Program Files\\Viewer App\\viewer.exe", "\"%1\""},
      {"  C:\\Program Files\\Viewer App\\viewer.exe   %1  ", true,
       "C:\\Program Files\\Viewer App\\viewer.exe", "%1"},
      {"c:\\program %1", true, "c:\\program.exe", "%1"},  // what the line does name
      {"c:\\tools\\ed %1", true, "c:\\tools\\ed", "%1"},
      {"rundll32.exe shell32.dll,Open %1", true, "rundll32.exe", "shell32.dll,Open %1"},
      // Nothing known: the quoted text or the first word, not found.
      {"C:\\Missing App\\m.exe %1", false, "C:\\Missing", "App\\m.exe %1"},
      {"\"C:\\Missing App\\m.exe\" %1", false, "C:\\Missing App\\m.exe", "%1"},
      {"\"C:\\Program Files\\Viewer App\\viewer.exe", true,
       "C:\\Program Files\\Viewer App\\viewer.exe", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    const program_split split = split_program(c.command, find);
    EXPECT_EQ(split.found, c.found) << c.command;
    EXPECT_EQ(split.program, c.program) << c.command;
    EXPECT_EQ(split.arguments, c.arguments) << c.command;
  }
}

TEST(OpenCommand, StartOfADocument) {
  const std::set<std::string> programs = {"C:\\program.exe",
                                          "C:\\Program Files\\Viewer App\\viewer.exe",
                                          "c:\\my docs\\setup.exe", "C:\\Tools\\ed.exe"};
  auto find = [&](const std::string& name) { return programs.count(name) ? name : ""; };
  auto env = [](const std::string& s) {
    std::string out = s;
    const size_t at = out.find("%Tools%");
    if (at != std::string::npos) out.replace(at, 7, "C:\\Tools");
    return out;
  };
  struct Case {
    const char* command;
    const char* file;
    bool found;
    const char* program;
    const char* command_line;
  } cases[] = {
      {"C:\\Program Files\\Viewer App\\viewer.exe %1", "c:\\my docs\\read me.txt", true,
       "C:\\Program Files\\Viewer App\\viewer.exe",
       "\"C:\\Program Files\\Viewer App\\viewer.exe\" \"c:\\my docs\\read me.txt\""},
      {"C:\\Program Files\\Viewer App\\viewer.exe /Open", "c:\\my docs\\read me.txt", true,
       "C:\\Program Files\\Viewer App\\viewer.exe",
       "\"C:\\Program Files\\Viewer App\\viewer.exe\" /Open \"c:\\my docs\\read me.txt\""},
      {"C:\\Program Files\\Viewer App\\viewer.exe", "c:\\my docs\\read me.txt", true,
       "C:\\Program Files\\Viewer App\\viewer.exe",
       "\"C:\\Program Files\\Viewer App\\viewer.exe\" \"c:\\my docs\\read me.txt\""},
      {"\"%Tools%\\ed.exe\" \"/file=%1\" %*", "c:\\my docs\\read me.txt", true, "C:\\Tools\\ed.exe",
       "\"C:\\Tools\\ed.exe\" \"/file=c:\\my docs\\read me.txt\""},
      // The command that starts programs: the document is the program.
      {"\"%1\" %*", "c:\\my docs\\setup.exe", true, "c:\\my docs\\setup.exe",
       "\"c:\\my docs\\setup.exe\""},
      {"%1", "\"c:\\my docs\\setup.exe\"", true, "c:\\my docs\\setup.exe",
       "\"c:\\my docs\\setup.exe\""},
      // A program that does not exist is not found, and nothing is to be started.
      {"C:\\Gone App\\gone.exe %1", "c:\\my docs\\read me.txt", false, "C:\\Gone",
       "\"C:\\Gone\" App\\gone.exe \"c:\\my docs\\read me.txt\""},
  };
  for (const Case& c : cases) {
    const program_start start = build_open_start(c.command, c.file, env, find);
    EXPECT_EQ(start.found, c.found) << c.command;
    EXPECT_EQ(start.program, c.program) << c.command;
    EXPECT_EQ(start.command_line, c.command_line) << c.command;
  }
}

TEST(OpenCommand, SystemRoot) {
  // The first placeholder in any case; the command keeps its own case.
  EXPECT_EQ(ExpandSystemRoot("%SystemRoot%\\System32\\X.EXE %1 %systemroot%", "c:\\windows\\"),
            "c:\\windows\\\\System32\\X.EXE %1 %systemroot%");
  EXPECT_EQ(ExpandSystemRoot("\"C:\\Viewer\\V.exe\" %SYSTEMROOT%", "c:\\windows\\"),
            "\"C:\\Viewer\\V.exe\" c:\\windows\\");
  EXPECT_EQ(ExpandSystemRoot("NOTEPAD", "c:\\windows\\"), "NOTEPAD");
}

}  // namespace
}  // namespace qz
