// The built program itself: exit statuses and the usage line as a shell sees them, a
// command that runs with no terminal at all, the standard descriptors as a shell may hand
// them over, and a batch interrupted at any instant.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "builder/game_file_builder.h"
#include "cli/command_line.h"
#include "support/assignment_scripts.h"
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

// What the user typed is quoted in messages with its control characters escaped.
TEST_F(Program, ControlCharactersTypedAreEscapedInMessages) {
  const ProgramRun unknown = runProgram("\"--frob$(printf '\\033]0;T\\007')\"");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "vorn2edit: unknown option '--frob\\x1B]0;T\\x07'\n" + usageText());
  const ProgramRun missing = runProgram("--identify \"/nonexistent/x$(printf '\\033[31m')\"");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Error opening \"/nonexistent/x\\x1B[31m\".\n");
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

// ---------------------------------------------------------------------------------------
// A batch interrupted at any instant: the game file is either wholly as it was or wholly
// as the batch makes it, never a mixture.

constexpr int kBatchSize = 10000;

// The assignments go on the command line (it holds 10000 of them), so that the batch is
// the same for every way of giving it.
struct BatchFixture {
  builder::GameImage before = builder::makeSampleImage();
  builder::GameImage after = testing::afterScript(before, kBatchSize);
  std::vector<std::string> assignments;
  std::string game = testing::tempPath("VORN2.EXE");
  // The offset of the first field the batch changes: the first byte that changes when the
  // writes go straight into the game file.
  std::size_t firstChange = 0;

  BatchFixture() {
    std::istringstream script(testing::assignmentScript(3, kBatchSize));
    for (std::string line; std::getline(script, line);) assignments.push_back(line);
    while (before.bytes()[firstChange] == after.bytes()[firstChange]) ++firstChange;
  }
};

pid_t startSet(const BatchFixture& f, bool dryRun = false) {
  const std::string program = programPath();
  std::vector<std::string> args = {program, "--set", f.game};
  if (dryRun) args.emplace_back("--dry-run");
  args.insert(args.end(), f.assignments.begin(), f.assignments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

std::size_t entryCount(const std::string& directory) {
  std::size_t count = 0;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (::readdir(dir) != nullptr) ++count;
    ::closedir(dir);
  }
  return count;
}

// Waits until the batch has visibly begun (a new file beside the game file, or the first
// changed byte in the game file itself) and sends the signal at once. False when the
// program ended first.
bool signalWhenTheBatchBegins(const BatchFixture& f, pid_t pid, int signal) {
  const std::string directory = f.game.substr(0, f.game.rfind('/'));
  const std::size_t quiet = entryCount(directory);
  const int fd = ::open(f.game.c_str(), O_RDONLY);
  bool sent = false;
  for (;;) {
    std::uint8_t byte = 0;
    const bool changed = ::pread(fd, &byte, 1, static_cast<off_t>(f.firstChange)) == 1 &&
                         byte != f.before.bytes()[f.firstChange];
    if (changed || entryCount(directory) != quiet) {
      sent = ::kill(pid, signal) == 0;
      break;
    }
    if (::waitpid(pid, nullptr, WNOHANG) == pid) break;
  }
  ::close(fd);
  return sent;
}

int waitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

enum class Outcome { Before, After, Mixed };

void PrintTo(Outcome outcome, std::ostream* out) {
  *out << (outcome == Outcome::Before  ? "as before"
           : outcome == Outcome::After ? "as after"
                                       : "mixed");
}

Outcome outcomeOf(const BatchFixture& f) {
  const std::vector<std::uint8_t> bytes = builder::readWholeFile(f.game);
  if (bytes == f.before.bytes()) return Outcome::Before;
  if (bytes == f.after.bytes()) return Outcome::After;
  return Outcome::Mixed;
}

// SIGKILL cannot be held back: killed as soon as the batch begins, or after a delay anywhere
// in its run, the file is never half changed.
TEST_F(Program, ABatchKilledAtAnyInstantIsAllOrNothing) {
  BatchFixture f;
  int caught = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    f.before.writeTo(f.game);
    const pid_t pid = startSet(f);
    ASSERT_GT(pid, 0);
    const bool sent = signalWhenTheBatchBegins(f, pid, SIGKILL);
    waitFor(pid);
    if (sent) ++caught;
    EXPECT_NE(outcomeOf(f), Outcome::Mixed) << "killed as the batch began";
  }
  EXPECT_GT(caught, 0) << "no run was caught in its batch";

  f.before.writeTo(f.game);
  const auto started = std::chrono::steady_clock::now();
  const pid_t whole = startSet(f);
  ASSERT_GT(whole, 0);
  const int status = waitFor(whole);
  const auto length = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(outcomeOf(f), Outcome::After);
  for (int step = 1; step <= 8; ++step) {
    f.before.writeTo(f.game);
    const pid_t pid = startSet(f);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(length * step / 8);
    ::kill(pid, SIGKILL);
    waitFor(pid);
    EXPECT_NE(outcomeOf(f), Outcome::Mixed) << "killed after " << step << "/8 of a run";
  }
}

// A signal that can be held back (SIGTERM, as a shutdown sends) ends the program only after
// the batch, with the status the signal gives: the file is wholly changed. Also for a game
// file with a second name, which is changed in place.
TEST_F(Program, ATerminationSignalDuringABatchEndsTheProgramAfterIt) {
  BatchFixture f;
  const std::string second = f.game.substr(0, f.game.rfind('/')) + "/BACKUP.EXE";
  for (const bool twoNames : {false, true}) {
    SCOPED_TRACE(twoNames ? "two names, in place" : "one name, replaced");
    f.before.writeTo(f.game);
    if (twoNames) {
      ASSERT_EQ(::link(f.game.c_str(), second.c_str()), 0);
    }
    const pid_t pid = startSet(f);
    ASSERT_GT(pid, 0);
    const bool sent = signalWhenTheBatchBegins(f, pid, SIGTERM);
    const int status = waitFor(pid);
    ASSERT_TRUE(sent) << "the program ended before its batch was seen";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(outcomeOf(f), Outcome::After);
    // ".", ".." and the game file's names.
    EXPECT_EQ(entryCount(f.game.substr(0, f.game.rfind('/'))), twoNames ? 4u : 3u)
        << "a temporary file was left behind";
  }
}

// A dry run works on a private copy in the temporary directory: a termination signal that
// arrives meanwhile still removes it, and the game file is never touched.
TEST_F(Program, ATerminationSignalDuringADryRunLeavesNoCopyBehind) {
  BatchFixture f;
  f.before.writeTo(f.game);
  const std::string temporary = f.game.substr(0, f.game.rfind('/')) + "/tmp";
  ASSERT_EQ(::mkdir(temporary.c_str(), 0700), 0);
  const char* const saved = std::getenv("TMPDIR");
  const std::string savedValue = saved != nullptr ? saved : "";
  ::setenv("TMPDIR", temporary.c_str(), 1);
  const pid_t pid = startSet(f, true);
  if (saved != nullptr) {
    ::setenv("TMPDIR", savedValue.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  ASSERT_GT(pid, 0);
  bool sent = false;
  while (!sent && ::waitpid(pid, nullptr, WNOHANG) == 0) {
    if (entryCount(temporary) > 2) sent = ::kill(pid, SIGTERM) == 0;
  }
  const int status = waitFor(pid);
  ASSERT_TRUE(sent) << "the dry run ended before its copy was seen";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(entryCount(temporary), 2u) << "the dry run's copy was left behind";
  EXPECT_EQ(outcomeOf(f), Outcome::Before);
}

}  // namespace
}  // namespace vorn
