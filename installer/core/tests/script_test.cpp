#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/core/script.h"
#include "installer/core/tests/fake_wizard.h"

namespace qz {
namespace {

using Strings = std::vector<std::string>;

TEST(ScriptCommands, ClassifiesCommandTexts) {
  struct Case {
    const char* text;
    command_id id;
  } cases[] = {
      {"", command_id::none},
      {"set message", command_id::set_message},
      {"set  message", command_id::unknown},
      {"set title", command_id::set_title},
      {"set title now", command_id::unknown},  // exact commands take no options
      {"wait openingtext", command_id::wait_opening_text},
      {"end", command_id::end},
      {"rem", command_id::remark},
      {"remark", command_id::remark},
      {"rem: run later", command_id::remark},
      {"remark delete files in c:\\", command_id::remark},
      {"rem deltree", command_id::remark},
      {"remarkable run", command_id::run},
      {"rerun", command_id::unknown},
      {"truncate", command_id::unknown},
      {"run", command_id::run},
      {"run setup.exe", command_id::run},
      {"-windir run", command_id::run},
      {"open file", command_id::open_file},
      {"open files", command_id::open_file},
      {"reopen file", command_id::unknown},
      {"open filesystem", command_id::unknown},
      {"-noask create directory", command_id::create_directory},
      {"create directory -noask", command_id::create_directory},
      {"create subdirectory", command_id::create_subdirectory},
      {"create program group -noask", command_id::create_program_group},
      {"create program items", command_id::create_program_items},
      {"copy files run", command_id::copy_files},  // the earlier row wins
      {"copy files-windir", command_id::copy_files},
      {"delete files", command_id::delete_files},
      {"deltree", command_id::deltree},
      {"set target directory", command_id::set_target_directory},
      {"set target root directory", command_id::set_target_root_directory},
      {"set source directory", command_id::set_source_directory},
      {"hide quitbutton", command_id::hide_quitbutton},
      {"show quitbutton", command_id::show_quitbutton},
      {"sleep", command_id::sleep},
      {"\xe9run", command_id::unknown},  // bytes above 127 are letters
  };
  for (const Case& c : cases) EXPECT_EQ(classify_command(c.text), c.id) << c.text;
}

TEST(ScriptCommands, OptionsBeginAWord) {
  struct Case {
    const char* text;
    const char* option;
    bool has;
  } cases[] = {
      {"-noask create directory", "-NoAsk", true},
      {"create directory -NOASK", "-noask", true},
      {"copy files -showerrors", "-showerror", true},
      {"copy files x-noask", "-noask", false},
      {"copy files", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(has_option(c.text, c.option), c.has) << c.text;
}

TEST(ScriptLoading, TrimsAndKeepsEveryLine) {
  struct Case {
    std::string bytes;
    Strings lines;
  } cases[] = {
      {"", {}},
      {"<end>", {"<end>"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\t <Set Title> \t\r\n\r\n", {"<Set Title>", ""}},
      {"a\nb\n", {"a", "b"}},
      {"\x01x\x7f\r\n", {"x\x7f"}},
      {"caf\xe9 \x80\xff\r\n", {"caf\xe9 \x80\xff"}},
      {std::string("a\0b", 3), {std::string("a\0b", 3)}},
      // A UTF-8 byte-order mark at the start is no part of the first line; anywhere else,
      // or cut short, its bytes are text.
      {"\xef\xbb\xbf<end>\r\n", {"<end>"}},
      {"\xef\xbb\xbf", {}},
      {"\xef\xbb\xbf\r\n<end>", {"", "<end>"}},
      {"\xef\xbb\xbf\xef\xbb\xbfx", {"\xef\xbb\xbfx"}},
      {"a\r\n\xef\xbb\xbf<end>", {"a", "\xef\xbb\xbf<end>"}},
      {"\xef\xbb<end>", {"\xef\xbb<end>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_script_lines(c.bytes), c.lines) << c.bytes;

  // The script as an editor that writes the mark saves it: its first command runs.
  TQZScript script("c:\\inst\\");
  script.load_script_text("\xef\xbb\xbf<end>\r\n<set title>\r\nNever\r\n");
  int status = 0;
  script.Run(status);
  EXPECT_EQ(status, run_status::end_command);
}

TEST(ScriptLoading, MissingFileGivesStatusMinusOne) {
  TQZScript script("c:\\inst\\");
  script.load_script_text("kept");
  std::string error;
  int status = 0;
  script.LoadScript("/nonexistent/dir/install.script", error, status);
  EXPECT_EQ(status, -1);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(script.Lines, Strings{"kept"});
}

TEST(ScriptReader, CommandLinesAndParameters) {
  TQZScript script("c:\\inst\\");
  script.load_script_text("text\r\n\r\n<>\r\n<\r\n>\r\n< Set Label >\r\n  x  \r\n");
  struct Step {
    const char* line;
    bool is_command;
    int status;
  } steps[] = {{"text", false, 0},       {"", true, 0},   {"<", false, 0}, {">", false, 0},
               {" Set Label ", true, 0}, {"x", false, 0}, {"", false, 1},  {"", false, 1}};
  for (const Step& s : steps) {
    std::string line = "old";
    bool is_command = !s.is_command;
    int status = -5;
    script.NextLine(line, is_command, status);
    EXPECT_EQ(line, s.line);
    EXPECT_EQ(is_command, s.is_command) << s.line;
    EXPECT_EQ(status, s.status) << s.line;
  }
}

TEST(ScriptFields, GetField) {
  struct Case {
    int n;
    const char* text;
    const char* field;
  } cases[] = {
      {0, "a,b", ""},   {-1, "a", ""},       {1, " a ", " a "},  // no separator: as it is
      {2, "a", ""},     {1, " a , b ", "a"}, {2, " a , b ", "b"}, {2, "a,,c", ""},
      {3, "a,,c", "c"}, {3, "a,b", ""},      {4, "a,b,c,d", "d"}, {2, "a, b c ,d", "b c"},
  };
  TQZScript script("c:\\");
  for (const Case& c : cases) EXPECT_EQ(script.GetField(c.n, c.text), c.field) << c.n << c.text;
}

TEST(ScriptSleep, StepsOfAHundredMillisecondsUpToTwentySeconds) {
  struct Case {
    int ms;
    int steps;
  } cases[] = {{0, 0},   {-5, 0},      {1, 1},       {100, 1},         {101, 2},
               {250, 3}, {19999, 200}, {20000, 200}, {2147483647, 200}};
  for (const Case& c : cases) EXPECT_EQ(sleep_steps(c.ms), c.steps) << c.ms;
}

// An interpreter whose directory command fails as a real one may.
class failing_directory_script : public TQZScript {
 public:
  using TQZScript::TQZScript;
  void CmdCreateDirectory(std::string&, bool&, int& Status) override { Status = -2; }
};

TEST(ScriptRun, StopsAtTheFirstNonZeroStatusOrAbort) {
  struct Case {
    const char* script;
    int status;
    bool aborted;
  } cases[] = {
      {"", 1, false},
      {"only\r\ntext", 1, false},
      {"<end>", 99, false},
      {"<end>\r\n<set title>\r\nB", 99, false},
      {"<create directory>\r\nc:\\x\r\n<set title>\r\nC", -2, false},
      {"<wait message>\r\nhello\r\n<set title>\r\nD", 0, true},
  };
  for (const Case& c : cases) {
    failing_directory_script script("c:\\inst\\");
    testing::fake_wizard wizard(script);
    wizard.quit_instead = true;
    script.load_script_text(c.script);
    int status = 12345;
    script.Run(status);
    EXPECT_EQ(status, c.status) << c.script;
    EXPECT_EQ(script.Aborted, c.aborted) << c.script;
    for (const std::string& entry : wizard.log) EXPECT_NE(entry.rfind("title", 0), 0u) << c.script;
  }
}

// What whole scripts do to the window, with Next clicked at every wait.
TEST(ScriptRun, WindowCommands) {
  struct Case {
    const char* script;
    Strings log;
  } cases[] = {
      {"intro\r\n<SET TITLE>\r\nWelcome\r\n", {"title Welcome"}},
      {"< set title >\r\nA\r\n<set  title>\r\nB\r\n<set title x>\r\nC", {"title A"}},
      {"<set label>\r\n<set title>\r\nT", {"title T"}},  // missing parameter
      {"<set label>\r\n\r\n  Folder:  \r\nignored\r\n<hide label>",
       {"label Folder:", "hide label"}},
      {"<set editbox>\r\nc:\\app\r\n<readonly editbox>\r\n TRUE \r\n<readonly editbox>\r\nyes",
       {"no filter", "edit c:\\app rw", "readonly", "editable"}},
      {"<set editbox>\r\n<readonly editbox>\r\n<hide editbox>", {"no filter", "hide editbox"}},
      {"<hide quitbutton>\r\n<show quitbutton>\r\n<hide title>\r\n<hide button>",
       {"hide quitbutton", "show quitbutton", "hide title", "hide button"}},
      {"<set message>\r\n<wait message>\r\nM\r\n",
       {"fill message", "fill message", "wait &Next >>"}},
      {"<wait button>\r\nInstall\r\n<wait button>\r\n<wait message>\r\nx\r\n<wait button>",
       {"wait Install", "wait Install", "fill message", "wait &Next >>", "wait &Next >>"}},
      {"<hide button>\r\n<wait button>", {"hide button", "wait &Next >>"}},
      {"<wait openingtext>\r\nLicence\r\n<set title>\r\nT",
       {"fill title", "opening page", "wizard page", "title T"}},
      {"<rem: run later>\r\nnotes\r\n<truncate>\r\nX\r\n<rerun>\r\nY\r\n<set label>\r\nL",
       {"label L"}},
      {"<rem>\r\n<set title>\r\nT", {"title T"}},
      {"<remark>\r\nany text\r\nmore\r\n<set title>\r\nT", {"title T"}},
      {"<unknown thing>\r\n<set title>\r\nT", {"title T"}},
      {"<>\r\nignored\r\n<set title>\r\nT", {"title T"}},
  };
  for (const Case& c : cases) {
    TQZScript script("c:\\inst\\");
    testing::fake_wizard wizard(script);
    script.load_script_text(c.script);
    int status = 0;
    script.Run(status);
    EXPECT_EQ(wizard.log, c.log) << c.script;
    EXPECT_FALSE(wizard.next_hooked || wizard.opening_hooked) << c.script;
  }
}

TEST(ScriptRun, MemoTextsWithEmptyLineMarkers) {
  TQZScript script("c:\\inst\\");
  testing::fake_wizard wizard(script);
  script.load_script_text(
      "<wait openingtext>\r\nFirst\r\n#EmptyLine\r\n# emptyline\r\n\r\nLast\r\n"
      "<set message>\r\n  Done  \r\n#emptyline\r\n");
  int status = 0;
  script.Run(status);
  EXPECT_EQ(wizard.title_memo, (Strings{"First", " ", "# emptyline", "Last"}));
  EXPECT_EQ(wizard.message_memo, (Strings{"Done", " "}));
  EXPECT_EQ(status, 1);
}

TEST(ScriptRun, OpeningButtonOffAPanelBeepsAndStillWaits) {
  TQZScript script("c:\\inst\\");
  testing::fake_wizard wizard(script);
  wizard.opening_on_panel = false;
  wizard.click_after = 3;
  script.load_script_text("<wait openingtext>");
  int status = 0;
  script.Run(status);
  EXPECT_EQ(wizard.log, (Strings{"fill title", "opening page", "beep -1",
                                 "message Illegal condition in Wait Opening text command: "
                                 "\rparent <> TPanel",
                                 "wizard page"}));
  EXPECT_EQ(wizard.paused_ms, 300);
}

TEST(ScriptRun, SleepPausesAndStopsAtQuitOrTheProgramsEnd) {
  struct Case {
    const char* line;
    int quit_at_pause;  // -1: no Quit
    bool ending;
    int paused_ms;
  } cases[] = {
      {"250", -1, false, 300}, {"20000", -1, false, 20000}, {"99999", -1, false, 20000},
      {"0", -1, false, 0},     {"-100", -1, false, 0},      {"soon", -1, false, 0},
      {"<end>", -1, false, 0}, {"5000", 2, false, 200},     {"5000", -1, true, 0},
  };
  for (const Case& c : cases) {
    TQZScript script("c:\\inst\\");
    testing::fake_wizard wizard(script);
    wizard.ending = c.ending;
    wizard.quit_at_pause = c.quit_at_pause;
    script.load_script_text(std::string("<sleep>\r\n") + c.line);
    int status = 0;
    script.Run(status);
    EXPECT_EQ(wizard.paused_ms, c.paused_ms) << c.line;
  }
}

// A click made while the run moves on to the next wait (a double click, a slow page) is
// refused by the messages the wait processes before it takes clicks: it waits for its own.
TEST(ScriptRun, AClickBeforeTheWaitIsNotTakenForIt) {
  TQZScript script("c:\\inst\\");
  testing::fake_wizard wizard(script);
  wizard.clicks_queued = 1;
  wizard.click_after = 2;
  script.load_script_text("<wait button>\r\n<set title>\r\nT");
  int status = 0;
  script.Run(status);
  EXPECT_EQ(wizard.log, (Strings{"wait &Next >>", "click refused", "title T"}));
  EXPECT_EQ(wizard.paused_ms, 200);
}

TEST(ScriptRun, WaitsEndWhenTheProgramIsEnding) {
  TQZScript script("c:\\inst\\");
  testing::fake_wizard wizard(script);
  wizard.click_after = 1000000;
  wizard.ending = true;
  script.load_script_text("<wait message>\r\nx\r\n<set title>\r\nT");
  int status = 0;
  script.Run(status);
  EXPECT_TRUE(script.Aborted);
  EXPECT_EQ(wizard.log, (Strings{"fill message", "wait &Next >>"}));
}

}  // namespace
}  // namespace qz
