// The end of the commands that write: --dry-run shows in --diff's words what a set or a
// profile would change and leaves the game file alone (it may be write-protected: it is not
// opened for writing, and no copy is left anywhere); a real run says how many values it
// wrote and how many of them changed.
#include "cli/write_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "builder/game_file_builder.h"
#include "cli/command_line.h"
#include "model/catalogue.h"
#include "platform/paths.h"
#include "support/command_run.h"
#include "support/directory_entries.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

using builder::GameImage;

constexpr int kCost = 24;
constexpr int kBuildTime = 25;

using Result = testing::CommandResult;

Result run(const std::vector<std::string>& args, const std::string& input = {}) {
  return testing::runCommandLine(args, input);
}

GameImage fixture() {
  GameImage image(3);
  image.nameAllItems();
  image.setName(kUnits, 0, "Trike");
  image.setName(kUnits, 2, "Trike");  // the same text at another offset
  image.setField(kUnits, 0, kCost, 100);
  return image;
}

// The temporary directory of the dry run's private copy, which must be empty afterwards.
struct PrivateTemporaryDirectory {
  PrivateTemporaryDirectory() : path(testing::tempPath("tmp")) {
    ::mkdir(path.c_str(), 0700);
    const char* old = std::getenv("TMPDIR");
    if (old != nullptr) saved = old;
    ::setenv("TMPDIR", path.c_str(), 1);
  }
  ~PrivateTemporaryDirectory() {
    if (saved) {
      ::setenv("TMPDIR", saved->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  std::string path;
  std::optional<std::string> saved;
};

struct DryRunCase {
  std::vector<std::string> args;  // after --set FILE --dry-run, or the profile for "-"
  std::string out;
  std::string err;
  int status = 0;
};

TEST(DryRun, ShowsWhatWouldChangeAndWritesNothing) {
  const GameImage image = fixture();
  const std::string trikeName = std::to_string(image.field(kUnits, 0, 1));
  const std::string otherTrike = std::to_string(image.field(kUnits, 2, 1));
  const std::vector<DryRunCase> cases = {
      {{"Units/Trike/Cost=150"},
       "Units / Trike / Cost: 100 -> 150\n",
       "vorn2edit: 1 value would be written, 1 would change\n"},
      {{"Units/Trike/Cost=100"}, "", "vorn2edit: 1 value would be written, 0 would change\n"},
      // Each write counts; the lines show where the fields end up.
      {{"Units/Trike/Cost=5", "Units/Trike/Cost=100", "Units/#1/Cost+=7"},
       "Units / Units 1 / Cost: 0 -> 7\n",
       "vorn2edit: 3 values would be written, 3 would change\n"},
      {{"Units/Trike/Is factory*=Yes", "Units/Trike/Owner=raw:0x81"},
       "Units / Trike / Is factory*: No -> Yes\n"
       "Units / Trike / Owner: (none) -> Houses 0\n",
       "vorn2edit: 2 values would be written, 2 would change\n"},
      // The same text at another offset: the references tell the change apart.
      {{"Units/Trike/Name string reference=raw:" + otherTrike},
       "Units / Trike / Name string reference: raw:" + trikeName + " -> raw:" + otherTrike + "\n",
       "vorn2edit: 1 value would be written, 1 would change\n"},
      {{"Units/Trike/Cost=oops"},
       "",
       "vorn2edit: Units/Trike/Cost=oops: \"oops\" is not a number (Data range: -32768,32767)\n"
       "vorn2edit: nothing written (1 bad assignment)\n",
       1},
  };
  const PrivateTemporaryDirectory temporary;
  for (const DryRunCase& c : cases) {
    SCOPED_TRACE(c.args.front());
    testing::OpenGame open(image);
    ::chmod(open.path.c_str(), 0444);
    std::vector<std::string> args = {"--set", open.path, "--dry-run"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result dry = run(args);
    EXPECT_EQ(dry.status, c.status);
    EXPECT_EQ(dry.out, c.out);
    EXPECT_EQ(dry.err, c.err);
    EXPECT_EQ(open.bytes(), image.bytes());
    EXPECT_EQ(testing::directoryEntries(directoryPart(open.path)),
              std::vector<std::string>{"VORN2.EXE"});
  }
  // The test's own directories aside, nothing is left in it.
  for (const std::string& entry : testing::directoryEntries(temporary.path)) {
    EXPECT_TRUE(entry.starts_with("vorn2-")) << entry;
  }
}

// What the dry run shows is what --diff shows between the file and the file after the real
// run, and the real run's summary counts what the dry run's did.
TEST(DryRun, ShowsWhatTheRealRunThenChanges) {
  const GameImage image = builder::makeSampleImage();
  const std::vector<std::string> assignments = {"Units/*/Cost*=1.5", "Structures/*/Hit points+=1",
                                                "Units/*/Owner=(none)", "Units/Trike/Cost=10"};
  testing::OpenGame before(image, "BEFORE.EXE");
  testing::OpenGame after(image, "AFTER.EXE");
  std::vector<std::string> args = {"--set", after.path, "--dry-run"};
  args.insert(args.end(), assignments.begin(), assignments.end());
  const Result dry = run(args);
  args.erase(args.begin() + 2);
  const Result real = run(args);
  ASSERT_EQ(real.status, 0) << real.err;
  ASSERT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out, "");
  EXPECT_EQ(dry.out, run({"--diff", before.path, after.path}).out);
  const std::string counts = dry.err.substr(0, dry.err.find(" would be written"));
  EXPECT_EQ(real.err.substr(0, real.err.find(" written")), counts);
}

TEST(DryRun, GoesWithTheCommandsThatWrite) {
  EXPECT_EQ(parseCommandLine({"--get", "F", "Units/Trike/Cost", "--dry-run"}).error,
            "--dry-run goes with --set, --load-profile or --load-rules");
  EXPECT_TRUE(parseCommandLine({"--load-profile", "F", "--dry-run"}).dryRun);
  EXPECT_TRUE(parseCommandLine({"--load-rules", "F", "--dry-run"}).dryRun);
}

struct ProfileCase {
  std::string profile;
  bool dryRun;
  std::string out;
  std::string err;
};

// The profile's report keeps its lines; its first line names the values that changed when
// some did not, and a dry run says what would happen.
TEST(ProfileReport, CountsWhatChangedAndADryRunWritesNothing) {
  const GameImage image = fixture();
  const std::vector<ProfileCase> cases = {
      {"[Construct]\nTrike=150,20\n", false, "", "2 values written\n"},
      {"[Construct]\nTrike=100,20\nNobody=1\n", false, "",
       "2 values written, 1 changed\nline 3 skipped: no unit or structure has that name\n"},
      {"[Construct]\nTrike=150,20\n", true,
       "Units / Trike / Cost: 100 -> 150\nUnits / Trike / Build Time: 0 -> 20\n",
       "2 values would be written, 2 would change\n"},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.profile);
    testing::OpenGame open(image);
    std::vector<std::string> args = {"--load-profile", open.path, "--profile", "-"};
    if (c.dryRun) args.push_back("--dry-run");
    const Result load = run(args, c.profile);
    EXPECT_EQ(load.status, 0);
    EXPECT_EQ(load.out, c.out);
    EXPECT_EQ(load.err, c.err);
    GameImage expected = image;
    if (!c.dryRun) {
      expected.setField(kUnits, 0, kCost, c.profile.find("150") != std::string::npos ? 150 : 100);
      expected.setField(kUnits, 0, kBuildTime, 20);
    }
    EXPECT_EQ(open.bytes(), expected.bytes());
  }
}

}  // namespace
}  // namespace vorn
