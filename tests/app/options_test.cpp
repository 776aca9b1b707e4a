// The reader's command line: GNU forms of every option, and each value refused
// before anything runs.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"

namespace {

// Puts a program name in front, since real arguments start at index 1. args is taken by value, so
// the case tables stay as written. No null pointer follows the last entry, so the count passed is
// what bounds the array.
bool Parse(std::vector<const char*> args, CommandLine* out, std::string* error) {
  args.insert(args.begin(), "tamrivel");
  return ParseCommandLine(int(args.size()), args.data(), out, error);
}

TEST(Options, GnuFormsAreAccepted) {
  struct Case {
    const char* what;
    std::vector<const char*> args;
    void (*check)(const CommandLine&);
  } cases[] = {
      {"a value after =", {"--size=320x480"},
       [](const CommandLine& o) { EXPECT_TRUE(o.sizeGiven && o.width == 320 && o.height == 480); }},
      {"a value as the next argument", {"--size", "320x480"},
       [](const CommandLine& o) { EXPECT_TRUE(o.sizeGiven && o.width == 320 && o.height == 480); }},
      {"a unique abbreviation", {"--head", "--conf=/tmp/x"},
       [](const CommandLine& o) { EXPECT_TRUE(o.headless && o.configFolder == "/tmp/x"); }},
      {"/today among the options, in either place", {"/today", "--headless"},
       [](const CommandLine& o) { EXPECT_TRUE(o.headless && o.readerArguments == u"/today"); }},
      {"-- ends the options", {"--", "/today"},
       [](const CommandLine& o) { EXPECT_EQ(o.readerArguments, u"/today"); }},
      {"--do in both forms, lists joined in order", {"--do=key:34", "--do", "cmd:109"},
       [](const CommandLine& o) {
         // ASSERT_EQ leaves only this lambda when it fails, which is enough to keep the indexing
         // below it within the vector.
         ASSERT_EQ(o.actions.size(), 2u);
         EXPECT_EQ(o.actions[0].kind, InputAction::Key);
         EXPECT_EQ(o.actions[1].a, 109);
       }},
      {"no --size leaves the size to the reader", {"--headless"},
       [](const CommandLine& o) { EXPECT_FALSE(o.sizeGiven); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommandLine options;
    std::string error;
    ASSERT_TRUE(Parse(c.args, &options, &error)) << error;
    c.check(options);
  }
}

// Each message is a fragment searched for in the error. A value that is absent (--size last on the
// line) and one that is empty (--config= or a separate "") get different wordings.
TEST(Options, BadValuesAreRefusedWithAMessage) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      {{"--size=320"}, "--size: expected WIDTHxHEIGHT"},
      {{"--size=8x8"}, "--size: expected WIDTHxHEIGHT"},
      {{"--size"}, "--size needs a value"},
      {{"--config", ""}, "--config needs a value that is not empty"},
      {{"--config="}, "--config needs a value that is not empty"},
      {{"--screenshot="}, "--screenshot needs a value that is not empty"},
      {{"--sizes=1x1"}, "unknown or ambiguous option \"--sizes=1x1\""},
      {{"--s=1x1"}, "unknown or ambiguous option"},  // --size, --screenshot, --startup-time
      {{"--headless=yes"}, "unknown or ambiguous option"},
      {{"book.txt"}, "unexpected argument \"book.txt\""},
      {{"--do=key:999"}, "--do: cannot understand \"key:999\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    CommandLine options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, &options, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

class Paths : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tamrivel-options-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }
  std::string root_;
};

// CheckOutputPaths is called on options filled by hand, without parsing. An empty string leaves
// that path out, and an existing regular file is accepted for the screenshot just like a name not
// yet in use.
TEST_F(Paths, ScreenshotAndSettingsPathsAreCheckedBeforeAnythingRuns) {
  ASSERT_EQ(mkfifo((root_ + "/fifo").c_str(), 0600), 0);
  std::ofstream(root_ + "/file") << "x";
  struct Case {
    std::string screenshot, config;
    const char* message;  // none: accepted
  } cases[] = {
      {root_ + "/new.png", root_, nullptr},
      {root_ + "/file", "", nullptr},
      {root_, "", "is a folder, not a file"},
      {root_ + "/fifo", "", "is not a regular file"},
      {root_ + "/no-such-folder/x.png", "", "cannot write in"},
      {"", root_ + "/file", "is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenshot + " | " + c.config);
    CommandLine options;
    options.screenshot = c.screenshot;
    options.configFolder = c.config;
    std::string error;
    bool ok = CheckOutputPaths(options, &error);
    if (!c.message) {
      EXPECT_TRUE(ok) << error;
    } else {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

// The help text against the parser's own tables: a new option or step kind left
// out of it, or one it still names after it went, fails here.
TEST(Options, TheHelpNamesEveryOptionAndStepKindAndNoOther) {
  const std::string help = UsageText();
  std::set<std::string> known;
  for (const std::string& name : LongOptionNames()) {
    known.insert("--" + name);
    EXPECT_NE(help.find("--" + name + " "), std::string::npos) << "--" << name << " is not in --help";
  }
  const std::regex option("--[a-z][a-z-]*");
  for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) {
    EXPECT_TRUE(known.count(it->str())) << "--help names " << it->str() << ", which the parser does not know";
  }
  std::set<std::string> kinds;
  for (const std::string& kind : StepKindNames()) {
    kinds.insert(kind);
    EXPECT_NE(help.find("  " + kind + ":"), std::string::npos) << "the step " << kind << " is not in --help";
  }
  // The steps are listed one a line, each after two spaces more than the options.
  const std::regex step("\\n {24}([a-z]+):");
  for (std::sregex_iterator it(help.begin(), help.end(), step), end; it != end; ++it) {
    EXPECT_TRUE(kinds.count((*it)[1].str())) << "--help names a step " << (*it)[1] << " that --do refuses";
  }
}

// The program itself, run as a person runs it.
const std::string kReader = std::string(READER_BINARY_DIR) + "/app/tamrivel";

// code stays -1 when there is no normal exit status to read, so it matches none of the codes the
// tests expect.
struct ProgramRun {
  int code = -1;
  std::string err;
};

// Runs the program through the shell and keeps its exit code and stderr. arguments goes in
// unquoted, so callers quote their own paths; environment is a NAME=value for env, or empty. The
// two variables are unset so that the session running the tests does not choose the display, and
// leak detection is off so that a leak report cannot alter stderr or the exit code.
ProgramRun RunReaderProgram(const std::string& environment, const std::string& arguments, const std::string& folder) {
  std::string errFile = folder + "/stderr";
  std::string command = "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=detect_leaks=0 " +
                        environment + " '" + kReader + "' " + arguments + " >/dev/null 2>'" + errFile + "'";
  int status = std::system(command.c_str());
  ProgramRun run;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  run.err = text.str();
  std::remove(errFile.c_str());
  return run;
}

// The listing is written beside the folder, not in it, or it would count itself. ls -A includes
// hidden names but not . and .., so an empty folder gives 0. A folder that does not exist gives 0
// as well, so the caller has to create it first for the count to mean anything.
size_t FilesIn(const std::string& folder) {
  std::string listing = folder + "/../listing";
  std::system(("ls -A '" + folder + "' | wc -l >'" + listing + "'").c_str());
  std::ifstream in(listing);
  size_t count = 0;
  in >> count;
  std::remove(listing.c_str());
  return count;
}

TEST_F(Paths, RefusedValuesExitWithCodeTwoAndWriteNothing) {
  std::string config = root_ + "/config";
  mkdir(config.c_str(), 0700);
  mkfifo((root_ + "/fifo").c_str(), 0600);
  const std::string cases[] = {
      "--headless --config '" + config + "' --screenshot '" + root_ + "'",
      "--headless --config '" + config + "' --screenshot '" + root_ + "/fifo'",
      "--headless --config '" + config + "' --screenshot '" + root_ + "/none/x.png'",
      "--headless --config ''",
      "--headless --config '" + config + "' --size=1x1",
      "--headless --config '" + config + "' --bogus",
  };
  for (const std::string& arguments : cases) {
    SCOPED_TRACE(arguments);
    // stderr is captured in root_, outside config, so that the count of files in config shows only
    // what the program wrote.
    ProgramRun run = RunReaderProgram("", arguments, root_);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("tamrivel: "), std::string::npos);
    EXPECT_EQ(FilesIn(config), 0u);
  }
}

// The width and height a PNG file's header gives.
std::pair<int, int> PngSize(const std::string& path) {
  // A PNG opens with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type, so
  // the width is at 16 and the height at 20, high byte first: 00 00 01 40 is 320. The zeroed
  // header makes a missing file read as 0 by 0.
  std::ifstream png(path, std::ios::binary);
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), 24);
  auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  return {be32(16), be32(20)};
}

TEST_F(Paths, TheSizeOptionInItsGnuFormGivesThatSize) {
  ProgramRun run = RunReaderProgram("", "--headless --config='" + root_ + "' --size=320x480 --screenshot='" + root_ +
                                     "/shot.png'",
                             root_);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(PngSize(root_ + "/shot.png"), std::make_pair(320, 480));
}

// Regression: a screenshot taken with a dialog open held the dialog alone.
TEST_F(Paths, ADialogLeftOpenIsPicturedOverTheMainWindow) {
  // A stored font, so that no first-run font dialog stands in front of About.
  std::ofstream(root_ + "/registry.reg")
      << "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n"
         "\"FontName\"=\"DejaVu Sans\"\n";
  // The full 320 by 480 below shows that the picture covers the main window and not just the
  // dialog that this command opens.
  ProgramRun run = RunReaderProgram("", "--headless --config='" + root_ + "' --size=320x480 --do cmd:40004 "
                                    "--screenshot='" + root_ + "/shot.png'",
                                    root_);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(PngSize(root_ + "/shot.png"), std::make_pair(320, 480));
}

// A number in the settings file of `folder`, or -1 when it holds none.
long StoredIn(const std::string& folder, const std::string& name) {
  std::ifstream in(folder + "/registry.reg");
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str(), key = "\"" + name + "\"=dword:";
  const size_t at = text.find(key);
  return at == std::string::npos ? -1 : std::stol(text.substr(at + key.size(), 8), nullptr, 16);
}

// Regression: a headless run stored the device's 240 x 294 as the window size,
// and the next desktop start opened a window the size of the handheld.
TEST_F(Paths, AHeadlessRunNeverStoresTheWindowSize) {
  const std::string font = "\"FontName\"=\"DejaVu Sans\"\n";
  struct Case {
    const char* what;
    std::string stored;  // what the settings file holds before the run
    const char* arguments;
    long width, height;  // stored after the run; -1: none
  } cases[] = {
      {"a fresh folder stores none", font, "", -1, -1},
      {"a size on the command line is not stored", font, "--size=320x480", -1, -1},
      {"a size set while running is not stored", font, "--do size:300x400", -1, -1},
      {"the desktop's stored size stays", font + "\"WindowWidth\"=dword:000002d0\n\"WindowHeight\"=dword:00000320\n",
       "--do size:300x400", 720, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(root_ + "/registry.reg") << "Windows Registry Editor Version 5.00\n\n"
                                              "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n"
                                           << c.stored;
    ProgramRun run = RunReaderProgram("", "--headless --config='" + root_ + "' " + c.arguments, root_);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_NE(StoredIn(root_, "Lesson"), -1) << "the run saved nothing";
    EXPECT_EQ(StoredIn(root_, "WindowWidth"), c.width);
    EXPECT_EQ(StoredIn(root_, "WindowHeight"), c.height);
  }
}

TEST_F(Paths, AScreenshotThatCannotBeWrittenFailsTheRunAndLeavesNoFile) {
  // No file may grow past 0 bytes (and going past it is an error, not a signal):
  // the path passes every check, and then the writing fails.
  std::string shot = root_ + "/shot.png";
  // The ignored XFSZ and the limit both pass on to the program that bash starts, so its write
  // returns an error and it lives on to report the failure.
  std::string command = "bash -c \"trap '' XFSZ; ulimit -f 0; ASAN_OPTIONS=detect_leaks=0 '" + kReader +
                        "' --headless --config '" + root_ + "' --screenshot '" + shot + "'\" >/dev/null 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(access(shot.c_str(), F_OK), 0) << "a file was left at " << shot;
}

TEST_F(Paths, ADisplayThatCannotBeOpenedEndsWithOneLineAndCodeOne) {
  // A display number no test server takes (they count up from 0).
  ProgramRun run = RunReaderProgram("DISPLAY=:4093", "--config '" + root_ + "'", root_);
  // Code 1 sets this apart from the 2 of refused options. The whole of stderr is compared, so any
  // further line, from a library for instance, fails the test.
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "tamrivel: cannot open display :4093; run with --headless to render without a window\n");
}

}  // namespace
