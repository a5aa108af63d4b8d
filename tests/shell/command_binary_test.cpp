// The built program itself: exit statuses and the usage line as a shell sees them,
// commands that run with no terminal at all, and the standard descriptors as a shell may
// hand them over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "builder/game_file_builder.h"
#include "shell/command_line.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

// The program is built beside the tests.
std::string programPath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vorn2edit").string();
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the program through the shell with the redirections given (each stream not
// redirected there goes to a file: standard input from /dev/null, so that no terminal is
// involved). The shell applies them from left to right, after the default ones.
ProgramRun runProgram(const std::string& arguments, const std::string& redirections = {}) {
  const std::string out = testing::tempPath("out.txt");
  const std::string err = testing::tempPath("err.txt");
  const std::string command = "'" + programPath() + "' " + arguments + " </dev/null >'" + out +
                              "' 2>'" + err + "' " + redirections;
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(out), readAll(err)};
}

std::string quoted(const std::string& path) {
  return "'" + path + "'";
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access(programPath().c_str(), X_OK) != 0) GTEST_SKIP() << "vorn2edit is not built";
  }
};

TEST_F(Program, UsageErrorsExitWithStatus2AndTheUsageLines) {
  const ProgramRun unknown = runProgram("--frobnicate");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "vorn2edit: unknown option '--frobnicate'\n" + usageText());
  const ProgramRun missing = runProgram("--diff onlyone.exe");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "vorn2edit: --diff takes FILE_A and FILE_B\n" + usageText());
  EXPECT_EQ(runProgram("--help").out, helpText());
  EXPECT_TRUE(runProgram("--version").out.starts_with("vorn2edit "));
}

TEST_F(Program, CommandsRunWithoutATerminal) {
  const std::string path = testing::tempPath("VORN2.EXE");
  builder::makeSampleImage().writeTo(path);
  const ProgramRun identify = runProgram("--identify '" + path + "'");
  EXPECT_EQ(identify.status, 0) << identify.err;
  EXPECT_EQ(identify.out, "1.07-US\tUnited States v1.07\n");
  const ProgramRun diff = runProgram("--diff '" + path + "' '" + path + "'");
  EXPECT_EQ(diff.status, 0);
  const ProgramRun bad = runProgram("--set '" + path + "' 'Units/#0/Cost=99999'");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err,
            "vorn2edit: Units/#0/Cost=99999: Value too large! (Data range: -32768,32767)\n"
            "vorn2edit: nothing written (1 bad assignment)\n");
}

// A descriptor 0, 1 or 2 that the shell closed would be the next file opened, the game
// file, and the command's messages (or its report) would be written into it. The program
// opens /dev/null there first.
TEST_F(Program, ClosedStandardDescriptorsNeverLeadToTheGameFile) {
  const builder::GameImage original = builder::makeSampleImage();
  const std::string path = testing::tempPath("VORN2.EXE");
  const std::string profile = testing::tempPath("empty.ini");
  std::ofstream(profile) << "; nothing to load\n";
  for (const char* closing : {"2>&-", "1>&- 2>&-", "0<&- 1>&- 2>&-"}) {
    for (const std::string& command :
         {"--set " + quoted(path) + " 'Units/#0/Cost=99999'",
          "--load-profile " + quoted(path) + " --profile " + quoted(profile)}) {
      SCOPED_TRACE(command + " " + closing);
      original.writeTo(path);
      const ProgramRun run = runProgram(command, closing);
      EXPECT_EQ(run.status, command.starts_with("--set") ? 1 : 0);
      EXPECT_EQ(builder::readWholeFile(path), original.bytes());
    }
  }
}

// Standard output or standard error that is the game file itself ("1<>VORN2.EXE") would
// take the command's text: every command refuses before it writes anything.
TEST_F(Program, NoOutputLandsOnTheGameFileThroughAStandardStream) {
  const builder::GameImage original = builder::makeSampleImage();
  const std::string path = testing::tempPath("VORN2.EXE");
  for (const std::string& command :
       {"--dump " + quoted(path) + " --output -",
        "--dump " + quoted(path) + " --output /dev/stdout",
        "--get " + quoted(path) + " 'Units/#0/Cost'", "--identify " + quoted(path)}) {
    SCOPED_TRACE(command);
    original.writeTo(path);
    const ProgramRun run = runProgram(command, "1<>" + quoted(path));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "vorn2edit: standard output is the game file \"" + path + "\": nothing written\n");
    EXPECT_EQ(builder::readWholeFile(path), original.bytes());
  }
  original.writeTo(path);
  const ProgramRun set =
      runProgram("--set " + quoted(path) + " 'Units/#0/Cost=99999'", "2<>" + quoted(path));
  EXPECT_EQ(set.status, 1);
  EXPECT_EQ(builder::readWholeFile(path), original.bytes());
}

TEST_F(Program, AWriteErrorOnStandardOutputIsAFailure) {
  for (const char* command : {"--help", "--version"}) {
    SCOPED_TRACE(command);
    const ProgramRun run = runProgram(command, ">/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vorn2edit: cannot write to standard output: No space left on device\n");
  }
}

// A pipe (or a device) as the game file is refused at once by every command, without
// waiting for a writer; timeout(1) turns a wait into a failure instead of a hung test.
TEST_F(Program, APipeAsTheGameFileIsAnOpenErrorAtOnce) {
  const std::string pipe = testing::tempPath("VORN2.EXE");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string name = quoted(pipe);
  struct Case {
    std::string arguments;
    int status;
  };
  for (const Case& c :
       {Case{"--identify " + name, 1}, Case{"--dump " + name, 1},
        Case{"--save-profile " + name + " --output -", 1},
        Case{"--load-profile " + name + " --profile -", 1},
        Case{"--get " + name + " 'Units/#0/Cost'", 1},
        Case{"--set " + name + " 'Units/#0/Cost=5'", 1}, Case{"--diff " + name + " " + name, 2}}) {
    SCOPED_TRACE(c.arguments);
    const std::string out = testing::tempPath("out.txt");
    const std::string err = testing::tempPath("err.txt");
    const std::string command = "timeout 10 '" + programPath() + "' " + c.arguments +
                                " </dev/null >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_NE(WEXITSTATUS(raw), 124) << "the program waited on the pipe";
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    EXPECT_EQ(readAll(err), "Error opening \"" + pipe + "\".\n");
  }
}

}  // namespace
}  // namespace vorn
