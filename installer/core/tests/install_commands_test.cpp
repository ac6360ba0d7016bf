#include "installer/core/install_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "installer/core/paths.h"

namespace qz {
namespace {

TEST(PromptKeys, EveryCharacter) {
  const std::string common =
      std::string("\b -_~0123456789") + "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    const bool in_common = code != 0 && common.find(c) != std::string::npos;
    EXPECT_EQ(group_key_accepted(c), in_common) << code;
    EXPECT_EQ(directory_key_accepted(c), in_common || c == '\\') << code;
  }
}

TEST(EscapeChecks, NamesThatLeaveTheirFolder) {
  struct Case {
    const char* name;
    bool stays;
  } cases[] = {
      {"Plimora Pro", true},
      {"Tools\\Plimora", true},
      {"Read me (v2.1) & more!", true},
      {"a..b", true},
      {"..\\Startup", false},
      {"Tools\\..\\..\\x", false},
      {"...", false},
      {". ", false},
      {"a\\.", false},
      {"c:\\windows", false},
      {"c:x", false},
      {"x:", false},
      {"\\Startup", false},
      {"  \\x", false},
      {"/x", false},
      {"a/../../b", false},
      {"", true},  // the folder itself
      {" Plimora", true},
      // Windows drops a component's trailing dots and blanks: another name than asked.
      {"Plimora.", false},
      {"Plimora ", false},
      {"Tools.\\x", false},
      {"Tools \\x", false},
      {"Tools\\x\t", false},
      // The reserved device names, in any case, with or without an extension.
      {"CON", false},
      {"con", false},
      {"Nul.txt", false},
      {"PRN .txt", false},
      {"aux.tar.gz", false},
      {"COM1", false},
      {"com9", false},
      {"LPT1", false},
      {"Tools\\lpt5.lnk", false},
      {"COM0", true},
      {"COM10", true},
      {"LPT", true},
      {"CONSOLE", true},
      {"Con men", true},
      {"NULL.txt", true},
  };
  for (const Case& c : cases) EXPECT_EQ(stays_in_folder(c.name), c.stays) << c.name;
}

TEST(LinkFolder, ChosenByTheOptions) {
  const shell_folders f{"c:\\sm\\Programs", "c:\\sm", "c:\\desk", "c:\\sm\\Programs\\Startup"};
  struct Case {
    const char* command;
    const char* group;
    const char* folder;
  } cases[] = {
      {"create program items", "Plim", "c:\\sm\\Programs\\Plim"},
      {"create program items", "", "c:\\sm\\Programs\\"},
      {"create program items -desktop -startup", "Plim", "c:\\sm\\Programs\\Startup\\"},
      {"-desktop create program items", "Plim", "c:\\desk\\"},
      {"create program items -programs", "Plim", "c:\\sm\\Programs\\"},
      {"create program items -startmenu", "Plim", "c:\\sm\\"},
      {"create program items", "..\\Startup", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(link_folder_for(c.command, f, c.group), c.folder) << c.command;
  // A missing Shell Folders value is no folder, never the current directory.
  EXPECT_EQ(link_folder_for("create program items -desktop", {"c:\\p", "", "", ""}, ""), "");
  EXPECT_EQ(link_folder_for("create program items", {"", "", "", ""}, "Plim"), "");
  EXPECT_EQ(link_folder_path("relative\\dir", ""), "");
}

TEST(ProgramItems, Lines) {
  struct Case {
    const char* line;
    bool has_program;
    const char* target;
    const char* arguments;
    const char* caption;
    const char* working_dir;
  } cases[] = {
      {"\"plim.exe\", Plimora", true, "c:\\t\\plim.exe", "", "Plimora", "c:\\t\\"},
      {"\"bin\\plim.exe\" -a b, Plimora, c:\\work", true, "c:\\t\\bin\\plim.exe", "-a b", "Plimora",
       "c:\\work"},
      {"\"plim.exe\" \"x,y\", Cap, ", true, "c:\\t\\plim.exe", "\"x,y\"", "Cap", "c:\\t\\"},
      {"\"plim.exe\",Cap,c:\\w,extra,more", true, "c:\\t\\plim.exe", "", "Cap", "c:\\w"},
      {"\"my prog.exe\" /x, \"A, B\"", true, "c:\\t\\my prog.exe", "/x", "\"A, B\"", "c:\\t\\"},
      {"plim.exe, Plimora", false, "", "", "Plimora", "c:\\t\\"},
      {"\"\" x, Plimora", false, "", "", "Plimora", "c:\\t\\"},
      {"\"plim.exe\"", true, "c:\\t\\plim.exe", "", "", "c:\\t\\"},
  };
  for (const Case& c : cases) {
    const program_item item = parse_program_item(c.line, "c:\\t\\");
    EXPECT_EQ(item.has_program, c.has_program) << c.line;
    EXPECT_EQ(item.target, c.target) << c.line;
    EXPECT_EQ(item.arguments, c.arguments) << c.line;
    EXPECT_EQ(item.caption, c.caption) << c.line;
    EXPECT_EQ(item.working_dir, c.working_dir) << c.line;
  }
}

TEST(FileLines, BaseByOptions) {
  const base_directories d{"c:\\windows\\", "c:\\windows\\system32\\", "c:\\src\\", "c:\\t\\",
                           "c:\\inst\\"};
  struct Case {
    file_command command;
    const char* text;
    const char* base;
  } cases[] = {
      {file_command::copy, "copy files", "c:\\t\\"},
      {file_command::copy, "copy files -systemdir -windir", "c:\\windows\\"},
      {file_command::remove, "delete files -SystemDir -showerror", "c:\\windows\\system32\\"},
      {file_command::deltree, "deltree -showerror", "c:\\t\\"},
      {file_command::open, "open file", "c:\\inst\\"},
      {file_command::open, "open file -windir -targetdir", "c:\\t\\"},
      {file_command::open, "open file -systemdir -sourcedir", "c:\\src\\"},
      {file_command::open, "open file -systemdir", "c:\\windows\\system32\\"},
      {file_command::copy, "copy files -sourcedir", "c:\\t\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(base_directory(c.command, c.text, d), c.base) << c.text;
}

TEST(FileLines, PathOfALine) {
  struct Case {
    const char* line;
    const char* base;
    bool ok;
    const char* path;
  } cases[] = {
      {"readme.txt", "c:\\t\\", true, "c:\\t\\readme.txt"},
      {"sub\\a.txt", "c:\\t", true, "c:\\t\\sub\\a.txt"},
      {"d:\\x\\a.txt", "c:\\t\\", true, "d:\\x\\a.txt"},
      {"\\\\server\\share\\a", "", true, "\\\\server\\share\\a"},
      {"readme.txt", "", false, ""},
      {"readme.txt", "  ", false, ""},
      {"", "", false, ""},
      {"", "c:\\t\\", true, "c:\\t\\"},
  };
  for (const Case& c : cases) {
    const line_path p = path_of_line(c.line, c.base);
    EXPECT_EQ(p.ok, c.ok) << c.line << " / " << c.base;
    EXPECT_EQ(p.path, c.path) << c.line << " / " << c.base;
  }
  EXPECT_EQ(no_target_message("a.txt"), "No target directory for:\ra.txt");
}

TEST(FileLines, OpenFileNames) {
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {
      {"read me.txt", "read me.txt"},
      {"\"read me.txt\"", "read me.txt"},
      {"\"docs\\read me.txt\" trailing", "docs\\read me.txt"},
      {"\"c:\\a b\\x.txt", "c:\\a b\\x.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(open_file_name(c.line), c.name) << c.line;
}

TEST(RunLine, CommandLines) {
  const std::set<std::string> files = {
      "c:\\my inst\\setup.exe",
      "c:\\my inst\\sub dir\\tool.exe",
      "c:\\my inst\\notes",
  };
  auto exists = [&](const std::string& p) { return files.count(p) > 0; };
  struct Case {
    const char* line;
    const char* program;
    const char* command_line;
  } cases[] = {
      {"\"sub dir\\tool.exe\" -a b", "c:\\my inst\\sub dir\\tool.exe",
       "\"c:\\my inst\\sub dir\\tool.exe\" -a b"},
      {"\"sub dir\\tool.exe\"", "c:\\my inst\\sub dir\\tool.exe",
       "\"c:\\my inst\\sub dir\\tool.exe\""},
      {"setup /quiet", "c:\\my inst\\setup.exe", "\"c:\\my inst\\setup.exe\" /quiet"},
      {"setup.exe", "c:\\my inst\\setup.exe", "\"c:\\my inst\\setup.exe\""},
      {"sub dir\\tool.exe x y", "c:\\my inst\\sub dir\\tool.exe",
       "\"c:\\my inst\\sub dir\\tool.exe\" x y"},
      {"sub dir\\tool a", "c:\\my inst\\sub dir\\tool.exe", "\"c:\\my inst\\sub dir\\tool.exe\" a"},
      {"notes here", "c:\\my inst\\notes", "\"c:\\my inst\\notes\" here"},
      {"missing.exe  -x", "c:\\my inst\\missing.exe", "\"c:\\my inst\\missing.exe\" -x"},
  };
  for (const Case& c : cases) {
    const run_command r = build_run_command(c.line, "c:\\my inst\\", exists);
    EXPECT_TRUE(r.ok) << c.line;
    EXPECT_EQ(r.program, c.program) << c.line;
    EXPECT_EQ(r.command_line, c.command_line) << c.line;
  }
}

// cmd reads a batch file's command line again: a character of its own in the arguments
// would start more than the line says. A program keeps its arguments as written.
TEST(RunLine, BatchFilesTakeNoCmdCharacters) {
  auto exists = [](const std::string& p) {
    return p == "c:\\i\\tools\\echo.bat" || p == "c:\\i\\tools\\echo.CMD" ||
           p == "c:\\i\\tools\\echo.exe";
  };
  struct Case {
    const char* line;
    bool ok;
  } cases[] = {
      {"tools\\echo.bat safe", true},
      {"tools\\echo.bat -a b/c d=e, f", true},
      {"\"tools\\echo.bat\" safe", true},
      {"tools\\echo.bat safe & tools\\evil.bat", false},
      {"tools\\echo.bat a|b", false},
      {"tools\\echo.bat a<b", false},
      {"tools\\echo.bat a>b", false},
      {"tools\\echo.bat a^b", false},
      {"tools\\echo.bat %PATH%", false},
      {"tools\\echo.bat \"a b\"", false},
      {"\"tools\\echo.bat\" x&y", false},
      {"tools\\echo.bat a\rb", false},
      {"tools\\echo.CMD a&b", false},
      {"\"tools\\echo.bat.\" a&b", false},  // Windows drops the dot: still a batch file
      {"tools\\echo.exe a&b \"c|d\" %x% ^", true},
      {"tools\\echo a&b", true},  // found as echo.exe
  };
  for (const Case& c : cases) {
    const run_command r = build_run_command(c.line, "c:\\i\\", exists);
    EXPECT_EQ(r.ok, c.ok) << c.line;
    EXPECT_EQ(r.error, c.ok ? "" : batch_arguments_refused + std::string(c.line)) << c.line;
  }
}

TEST(RunLine, LongestCommandLine) {
  auto none = [](const std::string&) { return false; };
  // "\"c:\\i\\p.exe\" " is 13 characters: arguments fill the rest.
  const std::string head = "p.exe ";
  const run_command at_limit = build_run_command(head + std::string(242, 'a'), "c:\\i\\", none);
  EXPECT_TRUE(at_limit.ok);
  EXPECT_EQ(at_limit.command_line.size(), 255u);
  const run_command over = build_run_command(head + std::string(243, 'a'), "c:\\i\\", none);
  EXPECT_FALSE(over.ok);
  EXPECT_EQ(over.command_line.size(), 256u);
  EXPECT_EQ(over.error, "CommandLine too long\r" + over.command_line);
}

}  // namespace
}  // namespace qz
