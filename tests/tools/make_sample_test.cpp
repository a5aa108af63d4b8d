// The sample maker's command line, run as a shell runs it in a fresh directory: what it
// prints, its exit status, and which files it leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "builder/game_file_builder.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

std::string makeSamplePath() {
  return (fs::read_symlink("/proc/self/exe").parent_path() / "make_sample").string();
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file below directory, as paths relative to it.
std::set<std::string> filesBelow(const std::string& directory) {
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), directory).string());
  }
  return files;
}

struct SampleRun {
  std::string directory;  // where it ran
  int status;
  std::string out;
  std::string err;
  std::set<std::string> written;
};

// Runs make_sample with the arguments (shell words) in a fresh directory of its own.
SampleRun runMakeSample(const std::string& arguments) {
  const std::string work = testing::tempPath("work");
  const std::string streams = testing::tempPath("");
  fs::create_directory(work);
  const std::string command = "cd '" + work + "' && '" + makeSamplePath() + "' " + arguments +
                              " </dev/null >'" + streams + "out' 2>'" + streams + "err'";
  const int raw = std::system(command.c_str());
  return {work, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(streams + "out"),
          readAll(streams + "err"), filesBelow(work)};
}

constexpr const char* kUsage = "usage: make_sample [--release KEY] PATH\n";
constexpr const char* kKeys = "DEMO, DEMO-CD, 1.00, 1.07-US, 1.07-EU, 1.07-TB";

class MakeSample : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access(makeSamplePath().c_str(), X_OK) != 0) GTEST_SKIP() << "make_sample is not built";
  }
};

// A refused command line writes nothing, says why on standard error with the usage line,
// and exits 2.
TEST_F(MakeSample, RefusedCommandLinesWriteNothing) {
  struct Case {
    const char* arguments;
    std::string message;
  };
  const Case cases[] = {
      {"", "no PATH given"},
      {"--release", std::string("--release needs a KEY: one of ") + kKeys},
      {"--release=", std::string("--release needs a KEY: one of ") + kKeys},
      {"--release FOO x.EXE", std::string("no release \"FOO\": the keys are ") + kKeys},
      {"--release 1.07-us x.EXE", std::string("no release \"1.07-us\": the keys are ") + kKeys},
      {"--bogus x.EXE", "unknown option '--bogus'"},
      {"-r DEMO x.EXE", "unknown option '-r'"},
      {"a.EXE b.EXE", "only one PATH, please"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const SampleRun run = runMakeSample(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "make_sample: " + c.message + "\n" + kUsage);
    EXPECT_EQ(run.written, std::set<std::string>{});
  }
}

TEST_F(MakeSample, HelpNamesTheReleasesAndWritesNothing) {
  for (const char* arguments : {"--help", "-h", "--help x.EXE", "x.EXE --release DEMO --help"}) {
    SCOPED_TRACE(arguments);
    const SampleRun run = runMakeSample(arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with(kUsage)) << run.out;
    EXPECT_NE(run.out.find(kKeys), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.written, std::set<std::string>{});
  }
}

// The file written is the builder's sample of the release asked for, in directories made
// on the way; "--" lets a name start with "-".
TEST_F(MakeSample, WritesTheSampleOfTheRelease) {
  struct Case {
    const char* arguments;
    std::string path;
    int release;
  };
  const Case cases[] = {
      {"VORN2.EXE", "VORN2.EXE", 3},
      {"--release DEMO a/b/c/VORN2.EXE", "a/b/c/VORN2.EXE", 0},
      {"--release=1.07-TB TB.EXE", "TB.EXE", 5},
      {"new/VORN2.EXE --release 1.07-EU", "new/VORN2.EXE", 4},
      {"-- --help", "--help", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const SampleRun run = runMakeSample(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    ASSERT_EQ(run.written, std::set<std::string>{c.path});
    EXPECT_EQ(builder::readWholeFile(run.directory + "/" + c.path),
              builder::makeSampleImage(c.release).bytes());
  }
}

TEST_F(MakeSample, APathThatCannotBeMadeFailsWithStatus1) {
  const SampleRun run = runMakeSample("--release DEMO /dev/null/sub/VORN2.EXE");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "make_sample: cannot create the directory \"/dev/null/sub\": Not a directory\n");
}

}  // namespace
}  // namespace vorn
