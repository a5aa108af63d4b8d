// The commands that run without a terminal, run in-process on synthetic game files: every
// --set case checks the file's bytes and what --get prints afterwards.
#include "cli/commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "builder/game_file_builder.h"
#include "cli/assignment_script.h"
#include "cli/command_line.h"
#include "ini/profile.h"
#include "ini/rules_dump.h"
#include "model/catalogue.h"
#include "model/identification.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "support/assignment_scripts.h"
#include "support/child_process.h"
#include "support/command_run.h"
#include "support/directory_entries.h"
#include "support/game_fixture.h"
#include "support/terminal_safety.h"
#include "values/value_text.h"

namespace vorn {
namespace {

using builder::GameImage;
using builder::readWholeFile;

// Release indexes, used both for versionCatalogue() and for GameImage's constructor; k107Us is the
// release that --identify reports as 1.07-US.
constexpr int k107Us = 3;
constexpr int k107Eu = 4;
constexpr int k107Tb = 5;

// Units fields.
constexpr int kGenerateShadow = 4;
// Field indexes in the Units table as setField and fieldOffset take them; paths may also name them
// as #N, e.g. kCost is "#24".
constexpr int kIsFactory = 5;
constexpr int kCost = 24;
constexpr int kBuildTime = 25;
constexpr int kPrerequisites = 27;
constexpr int kOwner = 38;
constexpr int kWeaponRange = 69;
constexpr int kWeaponType = 72;
constexpr int kWeaponSound = 73;

using Result = testing::CommandResult;

// Runs the parser and the command in-process; input is fed as standard input, and the result
// carries the exit status and the text written to stdout and stderr.
Result run(const std::vector<std::string>& args, const std::string& input = {}) {
  return testing::runCommandLine(args, input);
}

// Reads the file as raw bytes, so line ends and control bytes come back unchanged.
std::string fileText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = readWholeFile(path);
  return {bytes.begin(), bytes.end()};
}

// Tests rely on each call giving a separate file even for the same name: the diff tests write one
// image twice and edit only one copy, and the directory is later expected to hold that file alone.
std::string writeImage(const GameImage& image, const std::string& name = "VORN2.EXE") {
  const std::string path = testing::tempPath(name);
  image.writeTo(path);
  return path;
}

// Binary mode keeps "\r\n" line ends as written, so the DOS line-end handling of scripts is really
// exercised.
std::string writeText(const std::string& name, const std::string& text) {
  const std::string path = testing::tempPath(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Names and values that every kind of field can be checked against.
GameImage fixture(int version = k107Us) {
  // Every item is named first; the names set below then override the ones the cases use.
  GameImage image(version);
  image.nameAllItems();
  image.setName(kUnits, 0, "Trike");
  image.setName(kUnits, 1, "Quad");
  // A lookup by name finds item #0 first, so this item can only be addressed by index, which is
  // why printed paths use "#2".
  image.setName(kUnits, 2, "Trike");  // a second Trike: reachable as #2 only
  image.setName(kHouses, 0, "Atreides");
  image.setName(kHouses, 1, "Ordos");
  image.setName(kHouses, 2, "Harkonnen");
  image.setName(kStructures, 0, "Palace");
  image.setName(kFiles, 0, "SOUND.PAK");
  image.setName(kFiles, 1, "MAIN.PAK");
  image.setName(kFiles, 2, "ICON.MAP");
  image.setField(kUnits, 0, kCost, 100);
  image.setField(kUnits, 0, kGenerateShadow, 1);
  image.setField(kUnits, 0, kOwner, 0xC5);  // Atreides, Harkonnen and two bits beyond the houses
  image.setField(kUnits, 0, kPrerequisites, 0x80000000);  // a bit beyond the structures
  image.setField(kUnits, 0, kWeaponType, 1);
  image.setField(kUnits, 0, kWeaponSound, 43);
  image.setField(kHouses, 0, 7, 0x4141);  // Voice prefix letter "A"; the second byte is kept
  image.setField(kTerrain, 2, 2, 255);    // Vorn: Moving speed: Foot
  return image;
}

// One --set assignment and the outcome expected when it is applied alone to a fresh fixture.
struct SetCase {
  std::string assignment;
  int section = 0;
  int item = 0;
  int field = 0;
  int count = 0;                        // bytes compared at the field's offset
  std::optional<std::uint32_t> stored;  // empty: refused, nothing written
  std::string shown;                    // --get text afterwards, or part of the error
};

// A case that must succeed: stored is written little-endian over count bytes at the field's offset
// to build the expected image, and shown is what --get prints afterwards.
SetCase good(std::string assignment, int section, int item, int field, int count,
             std::uint32_t stored, std::string shown) {
  return {std::move(assignment), section, item, field, count, stored, std::move(shown)};
}
// A case that must be refused: stored is empty, so the expected image stays the original, and
// message need only be a substring of the error.
SetCase bad(std::string assignment, std::string message) {
  return {std::move(assignment), 0, 0, 0, 0, std::nullopt, std::move(message)};
}

// The string-reference limits depend on the file's size and the release's reference base; the
// highest offset accepted is fileSize - 1, which is stored as referenceBase + fileSize - 1.
std::vector<SetCase> setCases(std::uint32_t fileSize, std::uint32_t referenceBase) {
  const std::string last = std::to_string(fileSize - 1);
  return {
      // Numbers: the decimal entry's range by width and sign, hexadecimal bit patterns.
      good("Units/Trike/Cost=32767", kUnits, 0, kCost, 2, 0x7FFF, "32767"),
      bad("Units/Trike/Cost=32768", "Value too large! (Data range: -32768,32767)"),
      good("Units/Trike/Cost=-32768", kUnits, 0, kCost, 2, 0x8000, "-32768"),
      bad("Units/Trike/Cost=-32769", "Value too small! (Data range: -32768,32767)"),
      good("units/TRIKE/cost=0xFFFF", kUnits, 0, kCost, 2, 0xFFFF, "-1"),
      good("Units/Trike/Cost=$1f4", kUnits, 0, kCost, 2, 500, "500"),
      bad("Units/Trike/Cost=0x10000", "Value too large! (2 bytes: at most 4 hexadecimal digits)"),
      bad("Units/Trike/Cost=12a", "\"12a\" is not a number (Data range: -32768,32767)"),
      bad("Units/Trike/Cost=", "\"\" is not a number"),
      bad("Units/Trike/Cost=+5", "\"+5\" is not a number"),
      good("Units/Trike/Build icon order=-128", kUnits, 0, 28, 1, 0x80, "-128"),
      bad("Units/Trike/Build icon order=128", "Value too large! (Data range: -128,127)"),
      good("Files/ICON.MAP/File size=-1", kFiles, 2, 1, 4, 0xFFFFFFFF, "-1"),
      good("Files/ICON.MAP/File size=2147483647", kFiles, 2, 1, 4, 0x7FFFFFFF, "2147483647"),
      bad("Files/ICON.MAP/File size=2147483648", "Value too large!"),
      bad("Files/ICON.MAP/File size=-2147483649", "Value too small!"),
      bad("Files/ICON.MAP/File size=99999999999999999999999", "Value too large!"),
      // Value tables: names (trimmed, any case) or the number of a row.
      good("Units/Trike/Weapon sound=infantry kill 1       (VOC)", kUnits, 0, kWeaponSound, 2, 30,
           "30 - Infantry kill 1       (VOC)"),
      good("Units/Trike/Weapon sound=None", kUnits, 0, kWeaponSound, 2, 0xFFFF, "-1 - None"),
      good("Units/Trike/Weapon sound=41", kUnits, 0, kWeaponSound, 2, 41,
           "41 - Tank shot             (VOC)"),
      bad("Units/Trike/Weapon sound=45",
          "\"45\" is neither a name nor a number of the field's list"),
      bad("Units/Trike/Weapon sound=Thunder", "\"Thunder\" is neither a name nor a number"),
      good("Terrain/Vorn/Moving speed: Tracked=100.00 %", kTerrain, 2, 3, 1, 255, "255/256 (99%)"),
      good("Terrain/Vorn/Moving speed: Tracked=256", kTerrain, 2, 3, 1, 255, "255/256 (99%)"),
      good("Terrain/Vorn/Moving speed: Tracked=64", kTerrain, 2, 3, 1, 64, "64/256  (25%)"),
      bad("Terrain/Vorn/Moving speed: Tracked=100", "\"100\" is neither a name nor a number"),
      good("Houses/Atreides/Weakness to deviation=100.00 %", kHouses, 0, 1, 2, 256,
           "256/256 (100%)"),
      good("Houses/Atreides/Decay factor=no decay", kHouses, 0, 3, 2, 0xFFFF, "No decay"),
      good("Terrain/Vorn/Crater type=Rock crater", kTerrain, 2, 13, 2, 2, "Rock crater"),
      good("Terrain/Vorn/Let unit wobble=yes", kTerrain, 2, 8, 2, 1, "Yes"),
      bad("Actions/Actions 0/Sidebar mode=0", "\"0\" is neither a name nor a number"),
      // Item references, with and without None.
      good("Units/Quad/Weapon type=quad", kUnits, 1, kWeaponType, 2, 1, "Quad"),
      good("Units/Quad/Weapon type=None", kUnits, 1, kWeaponType, 2, 0xFFFF, "None"),
      good("Units/Quad/Weapon type=#2", kUnits, 1, kWeaponType, 2, 2, "Trike"),
      good("Units/Quad/Weapon type=26", kUnits, 1, kWeaponType, 2, 26, "Units 26"),
      bad("Units/Quad/Weapon type=27", "(items #0..#26, or None)"),
      bad("Units/Quad/Weapon type=Sandworm", "\"Sandworm\" is neither a name nor a number"),
      good("Units/Trike/Movement type=Movement 2", kUnits, 0, 59, 2, 2, "Movement 2"),
      good("Units/Trike/Movement type=5", kUnits, 0, 59, 2, 5, "Movement 5"),
      bad("Units/Trike/Movement type=None", "of the Movement list (items #0..#5)"),
      bad("Units/Trike/Movement type=6", "of the Movement list"),
      // Graphics and the PAK files.
      good("Units/Trike/Sidebar icon=icon: attack", kUnits, 0, 23, 2, 28, "28 - Icon: Attack"),
      good("Units/Trike/Sidebar icon=None", kUnits, 0, 23, 2, 0xFFFF, "None"),
      good("Units/Trike/Sidebar icon=354", kUnits, 0, 23, 2, 354, "354 - Transparent pixel"),
      bad("Units/Trike/Sidebar icon=355", "\"355\" is neither a name nor a number"),
      good("Files/ICON.MAP/Parent file=main.pak", kFiles, 2, 4, 1, 1, "MAIN.PAK"),
      bad("Files/ICON.MAP/Parent file=ICON.MAP", "(items #0..#1)"),
      bad("Files/ICON.MAP/Parent file=2", "(items #0..#1)"),
      // Switch sets keep the bits beyond the target's items.
      good("Units/Trike/Owner=Ordos", kUnits, 0, kOwner, 1, 0xC2, "Ordos"),
      good("Units/Trike/Owner=(none)", kUnits, 0, kOwner, 1, 0xC0, "(none)"),
      good("Units/Trike/Owner=Atreides, ordos ,Harkonnen", kUnits, 0, kOwner, 1, 0xC7,
           "Atreides,Ordos,Harkonnen"),
      bad("Units/Trike/Owner=Atreides,Sandworm", "no member \"Sandworm\" among the Houses"),
      bad("Units/Trike/Owner=Atreides,", "no member \"\" among the Houses"),
      good("Units/Trike/Prerequisites=Palace", kUnits, 0, kPrerequisites, 4, 0x80000001, "Palace"),
      // Flags change their own bit of the shared byte.
      good("Units/Trike/Is factory*=Yes", kUnits, 0, kIsFactory, 1, 0x03, "Yes"),
      good("Units/Trike/is factory=1", kUnits, 0, kIsFactory, 1, 0x03, "Yes"),
      good("Units/Trike/Generate shadow=No", kUnits, 0, kGenerateShadow, 1, 0x00, "No"),
      bad("Units/Trike/Generate shadow=maybe", "\"maybe\" is neither No nor Yes"),
      // A Character field: one letter into the first byte.
      good("Houses/Atreides/Voice prefix letter=b", kHouses, 0, 7, 2, 0x4162, "b"),
      bad("Houses/Atreides/Voice prefix letter=1", "\"1\" is not one letter"),
      bad("Houses/Atreides/Voice prefix letter=ab", "\"ab\" is not one letter"),
      // String references: a file offset inside the file.
      good("Units/#0/Name string reference=" + last, kUnits, 0, 1, 4, referenceBase + fileSize - 1,
           ""),
      good("Units/#0/Name string reference=0", kUnits, 0, 1, 4, 0, "<no reference>"),
      bad("Units/Trike/Name string reference=" + std::to_string(fileSize),
          "Value too large! (Data range: 0," + last + ")"),
      bad("Structures/Palace/Anim: Normal=0", "animation scripts are read-only"),
      // Paths.
      good("Units/#2/#24=7", kUnits, 2, kCost, 2, 7, "7"),
      good("Structures/Palace/Inf spawn chance / cell=50.00 %", kStructures, 0, 20, 2, 128,
           "128/256 (50%)"),
      bad("Vehicles/Trike/Cost=1", "no section \"Vehicles\" (sections: Movement, Units,"),
      bad("Units/Sandworm/Cost=1", "no item \"Sandworm\" in Units (items #0..#26)"),
      bad("Units/#27/Cost=1", "no item \"#27\" in Units"),
      bad("Units/Trike/Price=1", "no field \"Price\" in Units (fields #0..#73)"),
      bad("Units/Trike/Cost", "no \"=\" (PATH=VALUE)"),
      bad("Units/Trike=1", "\"Units/Trike\" is not Section/Item/Field"),
  };
}

// Each case gets a fresh file; a good case must exit 0, report one value written and whether it
// changed, and read back as shown; a bad case must exit 1, name the assignment and report a batch
// of one bad assignment.
TEST(SetCommand, EachKindOfFieldAcceptsWhatItsEditorAccepts) {
  const GameImage original = fixture();
  // referenceBase is needed because a string reference stores base + offset, not the offset
  // itself.
  const std::uint32_t base = versionCatalogue()[k107Us].referenceBase;
  for (const SetCase& c : setCases(original.size(), base)) {
    SCOPED_TRACE(c.assignment);
    // A new file per case keeps each case's write from leaking into the next.
    const std::string path = writeImage(original);
    const Result set = run({"--set", path, c.assignment});
    GameImage expected = original;
    if (c.stored) {
      EXPECT_EQ(set.status, 0);
      expected.setLittleEndian(expected.fieldOffset(c.section, c.item, c.field), *c.stored,
                               c.count);
      // The summary reports "0 changed" when the stored bytes equal what was already in the file,
      // so the expectation is derived from the bytes instead of being listed per case.
      const bool changed = expected.bytes() != original.bytes();
      EXPECT_EQ(set.err,
                std::string("vorn2edit: 1 value written, ") + (changed ? "1" : "0") + " changed\n");
      // The field path is the assignment before its last "="; a trailing "*" in a field name such
      // as "Is factory*" stays in the path, and --get accepts it.
      const std::string fieldPath = c.assignment.substr(0, c.assignment.rfind('='));
      EXPECT_EQ(run({"--get", path, fieldPath}).out, fieldPath + " = " + c.shown + "\n");
    } else {
      EXPECT_EQ(set.status, 1);
      EXPECT_NE(set.err.find("vorn2edit: " + c.assignment + ": "), std::string::npos) << set.err;
      EXPECT_NE(set.err.find(c.shown), std::string::npos) << set.err;
      EXPECT_NE(set.err.find("vorn2edit: nothing written (1 bad assignment)\n"), std::string::npos);
    }
    // This check covers both branches: for a refused case, expected is still the original image.
    EXPECT_EQ(readWholeFile(path), expected.bytes());
  }
}

// In a file longer than 4 GiB (sparse here) a string reference cannot reach every offset:
// base + offset must fit its 4 bytes. Beyond that the range message names the last one.
TEST(SetCommand, AStringReferenceMustFitItsFourBytes) {
  // The file is first written at its normal size and only then extended, so the fixture's bytes
  // occupy its start.
  const GameImage original = fixture();
  const std::string path = writeImage(original);
  // Extending with truncate leaves a hole, so 5 GiB (5 << 30 bytes) costs no disk space; ASSERT
  // because everything below needs a file past 4 GiB.
  ASSERT_EQ(::truncate(path.c_str(), std::int64_t{5} << 30), 0);
  const std::uint32_t base = versionCatalogue()[k107Us].referenceBase;
  // With the file past 2^32 bytes, the limit is no longer fileSize - 1 but the largest offset for
  // which base + offset still fits 32 bits: 0xFFFFFFFF - base.
  const std::string last = std::to_string(0xFFFFFFFFu - base);
  const Result set =
      run({"--set", path,
           "Units/#0/Name string reference=" + std::to_string(std::int64_t{0x100000000} - base)});
  EXPECT_EQ(set.status, 1);
  EXPECT_NE(set.err.find("Value too large! (Data range: 0," + last + ")"), std::string::npos)
      << set.err;
  // Only the first original.size() bytes are compared, since the rest of the file is the sparse
  // extension.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> start(original.size());
  in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
  EXPECT_EQ(start, original.bytes());
}

// Bad assignments are reported in command-line order with their own reasons, and the batch count
// names both, while the two good ones are not written either.
TEST(SetCommand, OneBadAssignmentAmongGoodOnesWritesNothing) {
  const GameImage original = fixture();
  const std::string path = writeImage(original);
  const Result set = run({"--set", path, "Units/Trike/Cost=5", "Units/Trike/Sight=oops",
                          "Units/Quad/Cost=6", "Units/Quad/Sight=70000"});
  EXPECT_EQ(set.status, 1);
  EXPECT_EQ(set.err,
            "vorn2edit: Units/Trike/Sight=oops: \"oops\" is not a number (Data range: "
            "-32768,32767)\n"
            "vorn2edit: Units/Quad/Sight=70000: Value too large! (Data range: -32768,32767)\n"
            "vorn2edit: nothing written (2 bad assignments)\n");
  // Neither Trike's nor Quad's cost has been written: the batch is all or nothing.
  EXPECT_EQ(readWholeFile(path), original.bytes());
}

// Each flag assignment reads the shared byte as the previous one left it, so all three survive;
// and for two assignments to one field the later one wins, giving Quad a cost of 8.
TEST(SetCommand, AssignmentsToOneFlagByteAllTakeEffect) {
  GameImage expected = fixture();
  const std::string path = writeImage(expected);
  const Result set =
      run({"--set", path, "Units/Trike/Generate shadow=No", "Units/Trike/Is factory=Yes",
           "Units/Trike/Worm camouflage=Yes", "Units/Quad/Cost=7", "Units/Quad/Cost=8"});
  EXPECT_EQ(set.status, 0) << set.err;
  // The byte produced by the three flag assignments together is compared as a whole.
  expected.setLittleEndian(expected.fieldOffset(kUnits, 0, kIsFactory), 0x22, 1);
  expected.setField(kUnits, 1, kCost, 8);
  EXPECT_EQ(readWholeFile(path), expected.bytes());
}

// The game file's mode is made 0444 before the write is attempted.
TEST(SetCommand, RefusesAWriteProtectedFile) {
  const GameImage original = fixture();
  const std::string path = writeImage(original);
  ::chmod(path.c_str(), 0444);
  const Result set = run({"--set", path, "Units/Trike/Cost=5"});
  EXPECT_EQ(set.status, 1);
  // The open failure is printed first, then a line saying why this command needs to write.
  EXPECT_EQ(set.err, "Error opening \"" + path +
                         "\".\nvorn2edit: the game file is write-protected; this command "
                         "writes into it\n");
  EXPECT_EQ(readWholeFile(path), original.bytes());
  // Reading commands work on it.
  EXPECT_EQ(run({"--get", path, "Units/Trike/Cost"}).out, "Units/Trike/Cost = 100\n");
}

// A script: blank lines and comments (after blanks too) skipped, DOS line ends read as
// Unix ones, a last line without a line end; the command line's assignments come after the
// script's, so they have the last word on a field; all of it one batch.
TEST(SetCommand, AScriptAndTheCommandLineAreOneBatch) {
  // The script's lines show the cases the comment above lists: comments starting with "#" and with
  // ";" after blanks, a blank "\r\n" line, blanks around "=", and a last line with no line end.
  GameImage expected = fixture();
  const std::string path = writeImage(expected);
  const std::string script = writeText("raise.txt",
                                       "# raise the trikes\r\n"
                                       "Units/Trike/Cost=150\r\n"
                                       "\r\n"
                                       "   ; Quad next\n"
                                       "\t Units/Quad/Cost = 160\n"
                                       "Units/Trike/Build time=20");
  // The command line's Quad cost of 170 comes after the script's 160, so it is the value written.
  const Result set = run({"--set", path, "--from", script, "Units/Quad/Cost=170"});
  EXPECT_EQ(set.status, 0) << set.err;
  // Four values: Trike cost 100 to 150, Quad cost 0 to 160, Trike build time 0 to 20, Quad cost
  // 160 to 170; each assignment counts as changed against the value before it.
  EXPECT_EQ(set.err, "vorn2edit: 4 values written, 4 changed\n");
  expected.setField(kUnits, 0, kCost, 150);
  expected.setField(kUnits, 0, kBuildTime, 20);
  expected.setField(kUnits, 1, kCost, 170);
  EXPECT_EQ(readWholeFile(path), expected.bytes());
  // No temporary or backup file is left beside the game file after it is replaced.
  EXPECT_EQ(testing::directoryEntries(directoryPart(path)), std::vector<std::string>{"VORN2.EXE"});

  // The same from standard input, with nothing else on the command line.
  const std::string piped = writeImage(fixture());
  // "-" reads the script from standard input; no assignment is needed on the command line then.
  const Result fromInput = run({"--set", piped, "--from", "-"},
                               "Units/Trike/Cost=150\nUnits/Trike/Build time=20\n"
                               "Units/Quad/Cost=170\n");
  EXPECT_EQ(fromInput.status, 0) << fromInput.err;
  EXPECT_EQ(readWholeFile(piped), expected.bytes());

  // A script of comments only is an empty batch: the file is not even replaced.
  struct stat before {};
  // The inode is recorded so that a replacement of the file, which gives it a new inode, would
  // show.
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  EXPECT_EQ(run({"--set", path, "--from", "-"}, "# nothing yet\n\n").status, 0);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // Equal inodes show the file was left in place.
  EXPECT_EQ(after.st_ino, before.st_ino);
}

// Every bad line is named with the script and its line number (comments count); a line too
// long to be an assignment is refused, not cut; one bad line anywhere writes nothing.
TEST(SetCommand, ScriptErrorsNameTheLineAndWriteNothing) {
  const GameImage original = fixture();
  const std::string path = writeImage(original);
  const std::string script = writeText(
      "raise.txt", "# two bad lines\nUnits/Trike/Cost=99999\nUnits/Trike/Cost=5\n" +
                       std::string(kMaxScriptLineLength + 1, 'x') + "\r\n" +
                       std::string(kMaxScriptLineLength, ' ') + "\r\n" + "Units/Trike/Sight\n");
  const Result set = run({"--set", path, "--from", script, "Units/Quad/Cost=oops"});
  EXPECT_EQ(set.status, 1);
  EXPECT_EQ(set.err, "vorn2edit: " + script +
                         ":2: Units/Trike/Cost=99999: Value too large! (Data range: "
                         "-32768,32767)\n"
                         "vorn2edit: " +
                         script + ":4: longer than 65536 bytes\n" + "vorn2edit: " + script +
                         ":6: Units/Trike/Sight: no \"=\" (PATH=VALUE)\n"
                         "vorn2edit: Units/Quad/Cost=oops: \"oops\" is not a number (Data range: "
                         "-32768,32767)\n"
                         "vorn2edit: nothing written (4 bad assignments)\n");
  EXPECT_EQ(readWholeFile(path), original.bytes());

  const Result piped = run({"--set", path, "--from", "-"}, "\nUnits/Trike/Cost=-40000\n");
  EXPECT_EQ(piped.err,
            "vorn2edit: (standard input):2: Units/Trike/Cost=-40000: Value too small! (Data "
            "range: -32768,32767)\n"
            "vorn2edit: nothing written (1 bad assignment)\n");
}

TEST(SetCommand, AScriptThatCannotBeReadWritesNothing) {
  const GameImage original = fixture();
  const std::string path = writeImage(original);
  const std::string missing = testing::tempPath("none.txt");
  // A valid command-line assignment is not written either when the script cannot be read.
  const Result set = run({"--set", path, "--from", missing, "Units/Trike/Cost=5"});
  EXPECT_EQ(set.status, 1);
  // The system's error text follows the script's name.
  EXPECT_EQ(set.err, "vorn2edit: cannot read script \"" + missing +
                         "\": No such file or directory; nothing written\n");
  const std::string directory = directoryPart(path);
  // A directory fails as a script too, with its own system error.
  EXPECT_EQ(
      run({"--set", path, "--from", directory}).err,
      "vorn2edit: cannot read script \"" + directory + "\": Is a directory; nothing written\n");
  EXPECT_EQ(readWholeFile(path), original.bytes());
}

// More assignments than any command line holds (which xargs would split into several runs,
// each writing its part): one bad line at the very end, and nothing is written; without it,
// every one is.
TEST(SetCommand, AScriptOfAnySizeIsOneBatch) {
  // The generated script is far longer than any command line could carry, but it is still read and
  // checked as one batch.
  const GameImage original = builder::makeSampleImage();
  const std::string good = testing::assignmentScript(k107Us, 10000);
  const std::string path = writeImage(original);
  const std::string script = writeText("raise.txt", good + "Units/#0/Cost=40000\n");
  const Result refused = run({"--set", path, "--from", script});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "vorn2edit: " + script +
                             ":10001: Units/#0/Cost=40000: Value too large! (Data range: "
                             "-32768,32767)\n"
                             "vorn2edit: nothing written (1 bad assignment)\n");
  EXPECT_EQ(readWholeFile(path), original.bytes());

  // The same good lines through standard input are all written, and afterScript gives the image
  // they must produce.
  const Result accepted = run({"--set", path, "--from", "-"}, good);
  EXPECT_EQ(accepted.status, 0) << accepted.err.substr(0, 500);
  EXPECT_EQ(readWholeFile(path), testing::afterScript(original, 10000).bytes());
  // Even a batch this large is written by replacing the file, with nothing left beside it.
  EXPECT_EQ(testing::directoryEntries(directoryPart(path)), std::vector<std::string>{"VORN2.EXE"});
}

// Text output decodes each field kind; --raw prints the stored numbers, with a "raw:" prefix for
// kinds whose text is not a plain number.
TEST(GetCommand, PrintsFullValueTextsOrStoredNumbers) {
  const std::string path = writeImage(fixture());
  const std::vector<std::string> paths = {
      "Units/Trike/Cost",          "Units/Trike/Weapon sound",
      "Units/Trike/Owner",         "Units/Trike/Prerequisites",
      "Units/Trike/Is factory",    "Units/Trike/Generate shadow*",
      "Units/Trike/Weapon type",   "Houses/Atreides/Voice prefix letter",
      "terrain/vorn/#2",           "Units/#2/Name string reference",
      "Files/ICON.MAP/Parent file"};
  std::vector<std::string> args = {"--get", path};
  args.insert(args.end(), paths.begin(), paths.end());
  const Result text = run(args);
  EXPECT_EQ(text.status, 0);
  // Owner's stored 0xC5 shows only Atreides and Harkonnen, since its other bits lie beyond the
  // houses; Prerequisites' single bit is beyond the structures, so it shows "(none)".
  EXPECT_EQ(text.out,
            "Units/Trike/Cost = 100\n"
            "Units/Trike/Weapon sound = 43 - Sonic wave\n"
            "Units/Trike/Owner = Atreides,Harkonnen\n"
            "Units/Trike/Prerequisites = (none)\n"
            "Units/Trike/Is factory = No\n"
            "Units/Trike/Generate shadow* = Yes\n"
            "Units/Trike/Weapon type = Quad\n"
            "Houses/Atreides/Voice prefix letter = A\n"
            "terrain/vorn/#2 = 255/256 (99%)\n"
            "Units/#2/Name string reference = Trike\n"
            "Files/ICON.MAP/Parent file = SOUND.PAK\n");
  // --raw is appended after the paths; modifiers may follow the operands.
  args.push_back("--raw");
  const Result raw = run(args);
  EXPECT_EQ(raw.status, 0);
  // Output is compared only up to the Units/#2 line, since that raw value is a string reference;
  // 0xC5 prints as raw:197 and 0x4141 as raw:16705.
  EXPECT_EQ(raw.out.substr(0, raw.out.find("Units/#2")),
            "Units/Trike/Cost = 100\n"
            "Units/Trike/Weapon sound = 43\n"
            "Units/Trike/Owner = raw:197\n"
            "Units/Trike/Prerequisites = raw:2147483648\n"
            "Units/Trike/Is factory = 0\n"
            "Units/Trike/Generate shadow* = 1\n"
            "Units/Trike/Weapon type = 1\n"
            "Houses/Atreides/Voice prefix letter = raw:16705\n"
            "terrain/vorn/#2 = 255\n");
}

// One bad path among good ones prints nothing to stdout, so the output is never a partial list.
TEST(GetCommand, ABadPathPrintsNoValues) {
  const std::string path = writeImage(fixture());
  const Result get = run({"--get", path, "Units/Trike/Cost", "Units/Trike/Colour"});
  EXPECT_EQ(get.status, 1);
  EXPECT_EQ(get.out, "");
  EXPECT_EQ(get.err,
            "vorn2edit: Units/Trike/Colour: no field \"Colour\" in Units (fields #0..#73)\n");
}

// A path with "*" prints one line per field, each with the path that names it alone (#N
// where a name would find another item or field), items in index order and fields in table
// order; given back, those paths print the same lines.
TEST(GetCommand, AStarPrintsEveryFieldByItsOwnPath) {
  const std::string path = writeImage(fixture());
  // The star walks all 27 units in index order; the duplicate Trike is printed as #2 because its
  // name would find unit 0.
  const Result costs = run({"--get", path, "Units/*/Cost"});
  EXPECT_EQ(costs.status, 0);
  EXPECT_TRUE(
      costs.out.starts_with("Units/Trike/Cost = 100\n"
                            "Units/Quad/Cost = 0\n"
                            "Units/#2/Cost = 0\n"
                            "Units/Units 3/Cost = 0\n"))
      << costs.out;
  EXPECT_TRUE(costs.out.ends_with("Units/Units 26/Cost = 0\n")) << costs.out;
  // Units has items #0..#26, hence 27 lines.
  EXPECT_EQ(std::count(costs.out.begin(), costs.out.end(), '\n'), 27);

  // Section, item and field are matched without regard to case, and the blanks around "*" are
  // trimmed.
  const Result fields = run({"--get", "--raw", path, "units/TRIKE/ * "});
  EXPECT_TRUE(
      fields.out.starts_with("Units/Trike/Short name ID = 0\n"
                             "Units/Trike/Name string reference = "))
      << fields.out;
  EXPECT_NE(fields.out.find("\nUnits/Trike/Generate shadow = 1\n"
                            "Units/Trike/Is factory* = 0\n"),
            std::string::npos);
  // A field without a name is printed by index.
  EXPECT_NE(fields.out.find("\nUnits/Trike/#49 = 0\n"), std::string::npos);
  EXPECT_TRUE(fields.out.ends_with("\nUnits/Trike/Weapon sound = 43\n")) << fields.out;
  // Units has fields #0..#73, hence 74 lines.
  EXPECT_EQ(std::count(fields.out.begin(), fields.out.end(), '\n'), 74);

  // Both stars give 27 × 74 = 1998 lines.
  const Result all = run({"--get", path, "Units/*/*"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 27 * 74);
  std::string paths;
  std::istringstream lines(all.out);
  // Each line up to " = " is the path that printed it; fed back as a --get script, the paths must
  // reproduce the output exactly.
  for (std::string line; std::getline(lines, line);)
    paths += line.substr(0, line.find(" = ")) + "\n";
  EXPECT_EQ(run({"--get", path, "--from", "-"}, paths).out, all.out);
}

// --get --from reads paths as --set reads assignments: comments, blank lines and DOS line
// ends skipped, the command line's paths after the script's; a bad line anywhere (named
// with its number) prints no value at all, however many are held back before it.
TEST(GetCommand, ReadsPathsFromAScript) {
  const std::string path = writeImage(fixture());
  const std::string script = writeText("paths.txt",
                                       "# costs first\r\n"
                                       "Units/Trike/Cost\r\n"
                                       "\r\n"
                                       "   ; then every field of a house\n"
                                       "Houses/Atreides/*");
  // The command-line path is printed after all of the script's.
  const Result get = run({"--get", path, "--from", script, "Units/Trike/Owner"});
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.err, "");
  EXPECT_TRUE(
      get.out.starts_with("Units/Trike/Cost = 100\n"
                          "Houses/Atreides/Name string reference = Atreides\n"))
      << get.out;
  EXPECT_NE(get.out.find("\nHouses/Atreides/Voice prefix letter = A\n"), std::string::npos);
  EXPECT_TRUE(get.out.ends_with("\nUnits/Trike/Owner = Atreides,Harkonnen\n")) << get.out;
  // One line for Trike's cost, 13 for the Atreides fields the star expands to, and one for Owner.
  EXPECT_EQ(std::count(get.out.begin(), get.out.end(), '\n'), 1 + 13 + 1);
  // The same script through standard input gives byte-identical output.
  EXPECT_EQ(run({"--get", path, "--from", "-", "Units/Trike/Owner"}, fileText(script)).out,
            get.out);

  const std::string bad =
      writeText("bad.txt", "Files/*/*\nUnits/Trike/Price\n" +
                               std::string(kMaxScriptLineLength + 1, 'x') + "\nUnits/*/Cost\n");
  const Result refused = run({"--get", path, "--from", bad, "Units/Sandworm/Cost"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  // Unlike --set, --get ends its errors with no summary line.
  EXPECT_EQ(refused.err, "vorn2edit: " + bad +
                             ":2: Units/Trike/Price: no field \"Price\" in Units (fields #0..#73)\n"
                             "vorn2edit: " +
                             bad +
                             ":3: longer than 65536 bytes\n"
                             "vorn2edit: Units/Sandworm/Cost: no item \"Sandworm\" in Units "
                             "(items #0..#26)\n");

  const std::string missing = testing::tempPath("none.txt");
  // The message ends with "nothing printed" where --set says "nothing written".
  EXPECT_EQ(run({"--get", path, "--from", missing}).err,
            "vorn2edit: cannot read script \"" + missing +
                "\": No such file or directory; nothing printed\n");
}

// Relative changes and stars in one batch, each checked against the field's range as any
// value is, each seeing what the assignments before it leave in the field.
TEST(SetCommand, RelativeChangesAndStarsWriteWhatTheySay) {
  // One --set batch: changes applies the expected edits to the fixture, and when it is empty the
  // batch must be refused with error.
  struct BatchCase {
    std::vector<std::string> assignments;
    std::function<void(GameImage&)> changes;  // empty: refused, with error on stderr
    std::string error = {};
  };
  // Returns an edit that stores value in a unit's Cost; the cast stores negatives in two's
  // complement, e.g. -50 as 0xFFCE in the field's two bytes.
  const auto cost = [](int unit, std::int32_t value) {
    return [=](GameImage& image) {
      image.setField(kUnits, unit, kCost, static_cast<std::uint32_t>(value));
    };
  };
  // Worked values: 100 × 0.755 = 75.5 → 76; 100 ÷ 3 → 33; 100 + 5 = 105, × 2 = 210; 32767 is
  // reached and then left without an error; "CHOAM status**=2" is *= on the field named "CHOAM
  // status*", so 3 → 6 → 12; 0 − 1 in a 4-byte size gives 0xFFFFFFFF.
  const std::vector<BatchCase> cases = {
      {{"Units/Trike/Cost+=50"}, cost(0, 150)},
      {{"Units/Trike/Cost-=150"}, cost(0, -50)},
      {{"Units/Trike/Cost*=0.755"}, cost(0, 76)},
      {{"Units/Trike/Cost/=3"}, cost(0, 33)},
      {{"Units/Trike/Cost=100", "Units/Trike/Cost+=5", "Units/Trike/Cost*=2"}, cost(0, 210)},
      {{"Units/Trike/Cost*=2", "Units/Trike/Cost=7"}, cost(0, 7)},
      {{"Units/Trike/Cost+=32667", "Units/Trike/Cost-=32767"}, cost(0, 0)},
      {{"Units/*/Cost=5"},
       [](GameImage& image) {
         for (int unit = 0; unit < 27; ++unit) image.setField(kUnits, unit, kCost, 5);
       }},
      {{"Units/*/Cost+=1", "Units/Quad/Cost*=3"},
       [](GameImage& image) {
         for (int unit = 0; unit < 27; ++unit) image.setField(kUnits, unit, kCost, 1);
         image.setField(kUnits, 0, kCost, 101);
         image.setField(kUnits, 1, kCost, 3);
       }},
      {{"Units/Trike/Is factory*=Yes"},
       [](GameImage& image) { image.setField(kUnits, 0, kIsFactory, 1); }},
      {{"Structures/Palace/CHOAM status*=3", "Structures/Palace/CHOAM status**=2",
        "Structures/Palace/#34*=2"},
       [](GameImage& image) { image.setField(kStructures, 0, 34, 12); }},
      {{"Files/ICON.MAP/File size-=1"},
       [](GameImage& image) { image.setField(kFiles, 2, 1, 0xFFFFFFFF); }},
      {{"Units/Trike/Cost*=400"},
       {},
       "vorn2edit: Units/Trike/Cost*=400: 100 * 400 = 40000: Value too large! (Data range: "
       "-32768,32767)\n"},
      {{"Units/Trike/Build icon order-=129"},
       {},
       "vorn2edit: Units/Trike/Build icon order-=129: 0 - 129 = -129: Value too small! (Data "
       "range: -128,127)\n"},
      {{"Units/Trike/Cost=32767", "Units/Trike/Cost+=1"},
       {},
       "vorn2edit: Units/Trike/Cost+=1: 32767 + 1 = 32768: Value too large! (Data range: "
       "-32768,32767)\n"},
      {{"Units/*/Cost=32000", "Units/#5/Cost=32767", "Units/*/Cost+=1"},
       {},
       "vorn2edit: Units/*/Cost+=1: Units/Units 5/Cost: 32767 + 1 = 32768: Value too large! "
       "(Data range: -32768,32767)\n"},
      {{"Units/Trike/Cost/=0"}, {}, "vorn2edit: Units/Trike/Cost/=0: division by zero\n"},
      {{"Units/Trike/Cost+=0.5"},
       {},
       "vorn2edit: Units/Trike/Cost+=0.5: \"0.5\" is not a whole number (+= and -= take one "
       "such as 5 or -20)\n"},
      {{"Units/Trike/Owner+=1"},
       {},
       "vorn2edit: Units/Trike/Owner+=1: += changes number fields only (Dword, SignedByte, "
       "Word, UnsignedByte)\n"},
      {{"Units/Trike/Is factory**=2"},
       {},
       "vorn2edit: Units/Trike/Is factory**=2: *= changes number fields only (Dword, "
       "SignedByte, Word, UnsignedByte)\n"},
  };
  const GameImage original = fixture();
  for (const BatchCase& c : cases) {
    // The trace names the last assignment, which is the one that differs between cases with a
    // shared start.
    SCOPED_TRACE(c.assignments.back());
    const std::string path = writeImage(original);
    std::vector<std::string> args = {"--set", path};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const Result set = run(args);
    GameImage expected = original;
    if (c.changes) {
      EXPECT_EQ(set.status, 0);
      // Nothing but the summary line.
      EXPECT_TRUE(set.err.starts_with("vorn2edit: ") && set.err.ends_with(" changed\n") &&
                  std::count(set.err.begin(), set.err.end(), '\n') == 1)
          << set.err;
      c.changes(expected);
    } else {
      EXPECT_EQ(set.status, 1);
      // The refused assignment's message comes first, then the batch count.
      EXPECT_EQ(set.err, c.error + "vorn2edit: nothing written (1 bad assignment)\n");
    }
    EXPECT_EQ(readWholeFile(path), expected.bytes());
  }
}

// A star that names a field that refuses the value refuses the whole assignment, each such
// field named: "Units/Trike/*=5" is no way to set every number of a unit.
TEST(SetCommand, AStarAssignmentIsRefusedWhenOneOfItsFieldsRefuses) {
  const GameImage original = fixture();
  const std::string path = writeImage(original);
  // A star over every field of one unit applies 5 to fields of all kinds, and several of them
  // cannot take it.
  const Result set = run({"--set", path, "Units/Trike/*=5"});
  EXPECT_EQ(set.status, 1);
  EXPECT_NE(set.err.find("vorn2edit: Units/Trike/*=5: Units/Trike/Owner: no member \"5\" among "
                         "the Houses"),
            std::string::npos)
      << set.err;
  // Fields that accept 5, such as Cost, are not named; only the refusing ones are listed.
  EXPECT_EQ(set.err.find("Units/Trike/Cost:"), std::string::npos) << set.err;
  EXPECT_TRUE(set.err.ends_with("vorn2edit: nothing written (1 bad assignment)\n"));
  EXPECT_EQ(readWholeFile(path), original.bytes());
}

// The issue's example on the sample: every structure's hit points doubled, or, when one would
// pass 32767, none.
TEST(SetCommand, DoublingEveryStructuresHitPointsIsAllOrNothing) {
  // The sample image supplies real names and hit points for every structure.
  GameImage image = builder::makeSampleImage();
  const std::string path = writeImage(image);
  constexpr int kHitPoints = 21;
  // The structure count comes from the catalogue, so the loop covers exactly the items the star
  // reaches.
  const int structures = versionCatalogue()[k107Us].table(kStructures).itemCount;
  const Result doubled = run({"--set", path, "Structures/*/Hit points*=2"});
  EXPECT_EQ(doubled.status, 0) << doubled.err;
  for (int s = 0; s < structures; ++s) {
    // The expectation is computed from the sample's own values instead of being listed.
    image.setField(kStructures, s, kHitPoints, 2 * image.field(kStructures, s, kHitPoints));
  }
  EXPECT_EQ(readWholeFile(path), image.bytes());

  // Structure 4's hit points of 20000 double to 40000, past the Word limit of 32767.
  image.setField(kStructures, 4, kHitPoints, 20000);
  image.writeTo(path);
  const Result refused = run({"--set", path, "Structures/*/Hit points*=2"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "vorn2edit: Structures/*/Hit points*=2: Structures/Heavy Factory/Hit points: 20000 * "
            "2 = 40000: Value too large! (Data range: -32768,32767)\n"
            "vorn2edit: nothing written (1 bad assignment)\n");
  // The file still holds the 20000 written before the refused run, unchanged by it.
  EXPECT_EQ(readWholeFile(path), image.bytes());
}

// A script's relative changes come in its order, then the command line's.
TEST(SetCommand, ScriptsTakeStarsAndRelativeChanges) {
  GameImage expected = fixture();
  expected.setField(kUnits, 1, kCost, 75);
  expected.setField(kUnits, 2, kCost, 45);
  const std::string path = writeImage(expected);
  const std::string script = writeText("raise.txt",
                                       "# ten per cent dearer, trikes one more\n"
                                       "Units/*/Cost*=1.1\n"
                                       "Units/Trike/Cost+=1\n");
  const Result set = run({"--set", path, "--from", script, "Units/#2/Cost/=2"});
  EXPECT_EQ(set.status, 0) << set.err;
  expected.setField(kUnits, 0, kCost, 111);  // 110 + 1
  expected.setField(kUnits, 1, kCost, 83);   // 82.5, rounded up
  expected.setField(kUnits, 2, kCost, 25);   // 49.5 rounded up, halved: 24.5, rounded up
  EXPECT_EQ(readWholeFile(path), expected.bytes());

  const Result refused = run({"--set", path, "--from", "-"}, "\n\nUnits/*/Cost*=300\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "vorn2edit: (standard input):3: Units/*/Cost*=300: Units/Trike/Cost: 111 * 300 = "
            "33300: Value too large! (Data range: -32768,32767)\n"
            "vorn2edit: nothing written (1 bad assignment)\n");
  EXPECT_EQ(readWholeFile(path), expected.bytes());
}

// What F10 (or F7) writes beside the game file in the interactive editor.
std::string interactiveExport(const GameImage& image, std::uint8_t functionKey,
                              const std::string& fileName) {
  // Drives the editor in-process with the function key and a space queued, handles one key, and
  // reads the file it wrote beside the game file; fileName must be the name that key writes.
  testing::TestEditor editor(image);
  editor.console.pushExtended(functionKey);
  editor.console.pushKey(' ');  // closes the "Done." popup
  handleKey(editor.ed);
  return fileText(directoryPart(editor.open.path) + fileName);
}

TEST(DumpCommand, WritesWhatF10WritesForEveryRelease) {
  for (int version = 0; version < kVersionCount; ++version) {
    SCOPED_TRACE(version);
    GameImage image(version);
    image.nameAllItems();
    image.setField(kUnits, 3, kCost, 1234);
    image.setField(kUnits, 3, kOwner, 0x05);
    // The default dump name is built from the release's catalogue key.
    const std::string fileName = "rules-" + std::string(versionCatalogue()[version].key) + ".ini";
    const std::string f10 = interactiveExport(image, key::F10, fileName);
    ASSERT_FALSE(f10.empty());

    const std::string path = writeImage(image, "game.exe");
    ::chmod(path.c_str(), 0444);  // the dump only reads the game file
    // "-" sends the dump to stdout instead of a file.
    EXPECT_EQ(run({"--dump", path, "--output", "-"}).out, f10);
    const std::string other = testing::tempPath("dump.ini");
    EXPECT_EQ(run({"--dump", path, "--output", other}).status, 0);
    EXPECT_EQ(fileText(other), f10);
    const Result beside = run({"--dump", path});
    EXPECT_EQ(beside.status, 0);
    // Writing to the default name is silent: nothing on stdout or stderr.
    EXPECT_EQ(beside.out + beside.err, "");
    EXPECT_EQ(fileText(directoryPart(path) + fileName), f10);
  }
}

// Saving to "-" and to the default profile.ini must both match the editor's F7 output byte for
// byte.
TEST(ProfileCommands, SaveWritesWhatF7Writes) {
  const GameImage image = fixture();
  const std::string f7 = interactiveExport(image, key::F7, "profile.ini");
  ASSERT_FALSE(f7.empty());
  const std::string path = writeImage(image);
  EXPECT_EQ(run({"--save-profile", path, "--output", "-"}).out, f7);
  EXPECT_EQ(run({"--save-profile", path}).status, 0);
  EXPECT_EQ(fileText(directoryPart(path) + "profile.ini"), f7);
}

// However --output leads to the game file (its own name, a second hard link, a symbolic
// link), the dump and the profile are refused before anything is written; so is a game file
// that stands at the default name itself.
TEST(OutputCommands, NothingIsWrittenOntoTheGameFile) {
  const GameImage original = fixture();
  const std::string path = writeImage(original);
  const std::string hard = directoryPart(path) + "hard.ini";
  const std::string soft = directoryPart(path) + "soft.ini";
  // A second hard link and a symbolic link reach the same file through other names.
  ASSERT_EQ(::link(path.c_str(), hard.c_str()), 0);
  ASSERT_EQ(::symlink(path.c_str(), soft.c_str()), 0);
  for (const char* command : {"--dump", "--save-profile"}) {
    for (const std::string& output : {path, hard, soft}) {
      SCOPED_TRACE(std::string(command) + " " + output);
      const Result result = run({command, path, "--output", output});
      EXPECT_EQ(result.status, 1);
      // The refusal names the output as it was typed, not the game file's path.
      EXPECT_EQ(result.err, "vorn2edit: \"" + output + "\" is the game file: nothing written\n");
    }
  }
  EXPECT_EQ(readWholeFile(path), original.bytes());

  // The game file itself is written under each command's default output name, so the default would
  // otherwise overwrite it.
  for (const auto& [command, name] :
       {std::pair{"--dump", "rules-1.07-US.ini"}, std::pair{"--save-profile", "profile.ini"}}) {
    const std::string named = writeImage(original, name);
    const Result result = run({command, named});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vorn2edit: \"" + named + "\" is the game file: nothing written\n");
    EXPECT_EQ(readWholeFile(named), original.bytes());
  }
}

// At the default names a symbolic link is replaced, never followed out of the game's
// directory; a path the user names with --output is followed.
TEST(OutputCommands, LinksAtTheDefaultNamesAreReplacedAndANamedOutputIsFollowed) {
  const GameImage image = fixture();
  const std::string path = writeImage(image);
  const std::string victim = writeText("important.conf", "keep");
  const std::string dump = directoryPart(path) + "rules-1.07-US.ini";
  // A link at the dump's default name points at an unrelated file that must stay untouched.
  ASSERT_EQ(::symlink(victim.c_str(), dump.c_str()), 0);
  const std::string missing = testing::tempPath("new.txt");
  const std::string profile = directoryPart(path) + "profile.ini";
  // A dangling link at the profile's default name must not create its target.
  ASSERT_EQ(::symlink(missing.c_str(), profile.c_str()), 0);
  EXPECT_EQ(run({"--dump", path}).status, 0);
  EXPECT_EQ(run({"--save-profile", path}).status, 0);
  EXPECT_EQ(fileText(victim), "keep");
  EXPECT_NE(::access(missing.c_str(), F_OK), 0);
  for (const std::string& name : {dump, profile}) {
    struct stat info {};
    ASSERT_EQ(::lstat(name.c_str(), &info), 0);
    // lstat shows a regular file where each link was: the link was replaced, not written through.
    EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
  }
  EXPECT_EQ(fileText(dump), run({"--dump", path, "--output", "-"}).out);
  EXPECT_EQ(fileText(profile), run({"--save-profile", path, "--output", "-"}).out);

  const std::string mine = testing::tempPath("mine.ini");
  ASSERT_EQ(::symlink(victim.c_str(), mine.c_str()), 0);
  // A user-named output that is a link is written through it: the victim receives the profile, and
  // the link remains a link.
  EXPECT_EQ(run({"--save-profile", path, "--output", mine}).status, 0);
  EXPECT_EQ(fileText(victim), fileText(profile));
  struct stat info {};
  ASSERT_EQ(::lstat(mine.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST(ProfileCommands, LoadReportsValuesAndSkippedLines) {
  const std::string profile =
      "; a remark\r\n"
      "Trike=150\r\n"
      "[Construct]\r\n"
      "Trike=150,20\r\n"
      "Nobody=1\r\n"
      "garbage line\r\n"
      "[Combat]\r\n"
      "quad=9\r\n"
      "[Other]\r\n"
      "Trike=1\r\n";
  // Lines are counted from 1, including the comment line; the three values are Trike's cost and
  // build time from "150,20" under [Construct] and Quad's weapon range 9 under [Combat], with the
  // unit name matched without regard to case.
  const std::string report =
      "3 values written\n"
      "line 2 skipped: no section header before it\n"
      "line 5 skipped: no unit or structure has that name\n"
      "line 6 skipped: no \"=\"\n"
      "line 10 skipped: section is neither Construct nor Combat\n";
  GameImage expected = fixture();
  const std::string fromFile = writeImage(expected);
  const std::string fromInput = writeImage(expected);
  expected.setField(kUnits, 0, kCost, 150);
  expected.setField(kUnits, 0, kBuildTime, 20);
  expected.setField(kUnits, 1, kWeaponRange, 9);

  // Without --profile the profile is read from profile.ini beside the game file.
  const std::string profilePath = directoryPart(fromFile) + "profile.ini";
  std::ofstream(profilePath, std::ios::binary) << profile;
  const Result loaded = run({"--load-profile", fromFile});
  EXPECT_EQ(loaded.status, 0);
  // The report goes to stderr, not stdout.
  EXPECT_EQ(loaded.err, report);
  EXPECT_EQ(readWholeFile(fromFile), expected.bytes());

  const Result piped = run({"--load-profile", fromInput, "--profile", "-"}, profile);
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err, report);
  EXPECT_EQ(readWholeFile(fromInput), expected.bytes());
}

// The values of a profile are one batch: the game file is replaced as a whole (no copy
// left beside it); a profile that sets nothing leaves it untouched, inode and all.
TEST(ProfileCommands, LoadIsOneBatch) {
  GameImage expected = fixture();
  const std::string path = writeImage(expected);
  // Returns the game file's current inode, so a replacement of the file can be told from an
  // in-place write.
  const auto inode = [&] {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_ino;
  };
  const ino_t before = inode();
  // No value set means no write at all, so the inode is the same.
  EXPECT_EQ(run({"--load-profile", path, "--profile", "-"}, "[Construct]\nNobody=1\n").err,
            "0 values written\nline 2 skipped: no unit or structure has that name\n");
  EXPECT_EQ(inode(), before);
  EXPECT_EQ(run({"--load-profile", path, "--profile", "-"}, "[Construct]\nQuad=60,7\n").status, 0);
  // A profile that sets values replaces the file, which gives it a new inode.
  EXPECT_NE(inode(), before);
  expected.setField(kUnits, 1, kCost, 60);
  expected.setField(kUnits, 1, kBuildTime, 7);
  EXPECT_EQ(readWholeFile(path), expected.bytes());
  EXPECT_EQ(testing::directoryEntries(directoryPart(path)), std::vector<std::string>{"VORN2.EXE"});
}

TEST(ProfileCommands, AMissingProfileIsAnError) {
  const GameImage original = fixture();
  const std::string path = writeImage(original);
  const Result missing = run({"--load-profile", path});
  EXPECT_EQ(missing.status, 1);
  // The default location is named in the message, built from the game file's directory.
  EXPECT_EQ(missing.err,
            "vorn2edit: profile \"" + directoryPart(path) + "profile.ini\" not found\n");
  const Result named = run({"--load-profile", path, "--profile", "/nonexistent/mine.ini"});
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(named.err, "vorn2edit: profile \"/nonexistent/mine.ini\" not found\n");
  EXPECT_EQ(readWholeFile(path), original.bytes());
}

// A FIFO (that nobody writes) or a link to /dev/zero in the profile's place is refused at
// once, as the default profile.ini and as --profile; the game file stays as it was.
TEST(ProfileCommands, APipeOrADeviceIsNoProfile) {
  const GameImage original = fixture();
  const std::string path = writeImage(original);
  const std::string beside = directoryPart(path) + "profile.ini";
  // A FIFO at the default name that no process writes.
  ASSERT_EQ(::mkfifo(beside.c_str(), 0600), 0);
  const std::string zero = testing::tempPath("zero.ini");
  // A link to /dev/zero, a device that never ends.
  ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
  const std::vector<std::vector<std::string>> commands{
      {"--load-profile", path},
      {"--load-profile", path, "--profile", beside},
      {"--load-profile", path, "--profile", zero},
  };
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args.back());
    // Each command runs in a child process, so a command that blocked on the FIFO or kept reading
    // the device could not stall the test process; the test expects an empty outcome from the
    // child.
    const std::string outcome = testing::runInChild(
        [&] {
          const Result refused = run(args);
          return refused.status == 1 &&
                 refused.err == "vorn2edit: profile \"" +
                                    (args.size() == 2 ? beside : args.back()) +
                                    "\" is not a regular file\n";
        },
        {5, 0});
    EXPECT_EQ(outcome, "");
  }
  EXPECT_EQ(readWholeFile(path), original.bytes());
}

TEST(DiffCommand, AFileAgainstItselfShowsNothing) {
  const std::string path = writeImage(fixture());
  const Result diff = run({"--diff", path, path});
  // Status 0 means no differences.
  EXPECT_EQ(diff.status, 0);
  EXPECT_EQ(diff.out + diff.err, "");
}

TEST(DiffCommand, AnEditedCopyShowsExactlyTheEditedFields) {
  const GameImage image = fixture();
  const std::string original = writeImage(image);
  const std::string edited = writeImage(image);
  ASSERT_EQ(run({"--set", edited, "Units/Trike/Cost=150", "Units/Trike/Is factory=Yes",
                 "Units/#2/Cost=7", "Houses/Atreides/Voice prefix letter=B"})
                .status,
            0);
  const Result diff = run({"--diff", original, edited});
  // Status 1 means differences were found; they go to stdout with nothing on stderr.
  EXPECT_EQ(diff.status, 1);
  EXPECT_EQ(diff.err, "");
  // Fields are listed in table order within an item, so the flag at #5 comes before Cost at #24;
  // items follow index order and sections follow table order.
  EXPECT_EQ(diff.out,
            "Units / Trike / Is factory*: No -> Yes\n"
            "Units / Trike / Cost: 100 -> 150\n"
            "Units / #2 / Cost: 0 -> 7\n"
            "Houses / Atreides / Voice prefix letter: A -> B\n");
}

TEST(DiffCommand, AcrossReleasesItemsArePairedByName) {
  GameImage a = fixture(k107Eu);  // 676 files
  GameImage b = fixture(k107Tb);  // 675 files
  a.setField(kUnits, 3, kCost, 30);
  a.setField(kUnits, 4, kCost, 40);
  // Units 3 and 4 swap both names and costs, so paired by name they are equal and are not
  // reported.
  b.setName(kUnits, 3, "Units 4");  // the same two units in the other order
  b.setField(kUnits, 3, kCost, 40);
  b.setName(kUnits, 4, "Units 3");
  b.setField(kUnits, 4, kCost, 30);
  b.setName(kUnits, 5, "Sandworm");
  b.setField(kUnits, 0, kCost, 99);
  const std::string pathA = writeImage(a, "eu.exe");
  const std::string pathB = writeImage(b, "tb.exe");
  const Result diff = run({"--diff", pathA, pathB});
  EXPECT_EQ(diff.status, 1);
  // The changed Trike cost, an item on one side only in each direction, and the file that only the
  // first release has, since its table has one file more.
  EXPECT_EQ(diff.out,
            "Units / Trike / Cost: 100 -> 99\n"
            "Units / Units 5: only in " +
                pathA +
                "\n"
                "Units / Sandworm: only in " +
                pathB +
                "\n"
                "Files / Files 675: only in " +
                pathA + "\n");
}

TEST(CommandErrors, IdentifyPrintsKeyAndNameOrTheIdentificationError) {
  const std::string copy = writeImage(fixture(), "copy.bin");
  const Result known = run({"--identify", copy});
  EXPECT_EQ(known.status, 0);
  // --identify prints the catalogue key and the release's name, separated by a tab.
  EXPECT_EQ(known.out, "1.07-US\tUnited States v1.07\n");

  GameImage junk(k107Us);
  // Overwriting the identification bytes makes the file match no release.
  junk.setBytes(versionCatalogue()[k107Us].identOffset, std::vector<std::uint8_t>{'X', 0});
  const std::string unknown = writeImage(junk, "junk.exe");
  const Result refused = run({"--identify", unknown});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  // The expected message is built with the file's name in upper case.
  EXPECT_EQ(refused.err, identificationError("JUNK.EXE") + "\n");
  // Every command that opens the game file refuses it the same way.
  EXPECT_EQ(run({"--dump", unknown}).err, refused.err);
  EXPECT_EQ(run({"--set", unknown, "Units/Trike/Cost=1"}).err, refused.err);
  // --diff uses status 2 for an error, keeping 1 for differences found.
  EXPECT_EQ(run({"--diff", copy, unknown}).status, 2);

  GameImage shortImage = fixture();
  // The image is cut to 20 bytes past the identification offset, so the release is recognised but
  // the file is too short for it.
  shortImage.bytes().resize(versionCatalogue()[k107Us].identOffset + 20);
  const Result tooShort = run({"--identify", writeImage(shortImage)});
  EXPECT_EQ(tooShort.status, 1);
  EXPECT_NE(tooShort.err.find("is too short for version 1.07-US"), std::string::npos);
}

TEST(CommandErrors, MissingFilesAndUnwritableOutputs) {
  const std::string missing = testing::tempPath("none.exe");
  const Result open = run({"--get", missing, "Units/Trike/Cost"});
  EXPECT_EQ(open.status, 1);
  // A missing game file gives only the open error, with no prefix.
  EXPECT_EQ(open.err, "Error opening \"" + missing + "\".\n");
  const Result diff = run({"--diff", missing, missing});
  EXPECT_EQ(diff.status, 2);
  EXPECT_EQ(diff.err, "Error opening \"" + missing + "\".\n");
  // A directory given as the game file is refused too.
  EXPECT_EQ(run({"--identify", directoryPart(missing)}).status, 1);

  const std::string path = writeImage(fixture());
  const Result dump = run({"--dump", path, "--output", "/nonexistent/dir/rules.ini"});
  EXPECT_EQ(dump.status, 1);
  // An output in a directory that does not exist fails with an input/output error that names the
  // path.
  EXPECT_TRUE(dump.err.starts_with("vorn2edit: input/output error: ")) << dump.err;
  EXPECT_NE(dump.err.find("/nonexistent/dir/rules.ini"), std::string::npos) << dump.err;
}

// A name that holds ESC [31m, a window title, a clipboard write, BEL and C1 bytes, and a
// file name with control bytes: --get, --diff and the error messages print them as glyphs
// or \xHH, never raw.
TEST(CommandOutput, NoByteOfAGameTextOrATypedNameReachesTheTerminalRaw) {
  const std::string hostile =
      "\x1b[31mRed\x07\x1b]0;Title\x07\x1b]52;c;QQ==\x07\x9b"
      "2J\x85";
  // The expected rendering of those same bytes as glyphs.
  const std::string printed = "←[31mRed•←]0;Title•←]52;c;QQ==•¢2Jà";
  GameImage image = fixture();
  const std::string original = writeImage(image);
  // Unit 1's name is replaced; the fixture gives Trike a weapon type of 1, so Trike's Weapon type
  // shows the same name.
  image.setName(kUnits, 1, hostile);
  const std::string path = writeImage(image);

  const Result get = run({"--get", path, "Units/#1/Name string reference", "Units/#0/Weapon type"});
  EXPECT_EQ(get.out, "Units/#1/Name string reference = " + printed +
                         "\n"
                         "Units/#0/Weapon type = " +
                         printed + "\n");
  const Result diff = run({"--diff", original, path});
  EXPECT_EQ(diff.status, 1);
  EXPECT_NE(diff.out.find("Units / Quad / Name string reference: Quad -> " + printed + "\n"),
            std::string::npos)
      << diff.out;
  EXPECT_NE(diff.out.find("Units / Trike / Weapon type: Quad -> " + printed + "\n"),
            std::string::npos)
      << diff.out;

  // A file name with control bytes in it; the error must show them escaped as \xHH.
  const std::string oddFile = testing::tempPath("x\x1b]0;T\x07");
  const Result identify = run({"--identify", oddFile});
  EXPECT_EQ(identify.err,
            "Error opening \"" + oddFile.substr(0, oddFile.size() - 7) + "x\\x1B]0;T\\x07\".\n");
  // A name typed in a path is echoed escaped both in the path and in the "no item" message.
  const Result typed = run({"--get", path, "Units/\x1b[31m\x9b/Cost"});
  EXPECT_EQ(typed.err,
            "vorn2edit: Units/\\x1B[31m\\x9B/Cost: no item \"\\x1B[31m\\x9B\" in Units (items "
            "#0..#26)\n");
  const Result set = run({"--set", path, "Units/#1/Cost=5\x1b[2J"});
  // A value typed in an assignment is escaped in the error as well.
  EXPECT_NE(set.err.find("\"5\\x1B[2J\" is not a number"), std::string::npos) << set.err;
  // Paths with "*" print the names they meet as glyphs too (trimmed of the leading ESC, as
  // names in paths are).
  const std::string trimmed = printed.substr(std::string("←").size());
  const Result starred = run({"--get", path, "Units/*/Cost"});
  EXPECT_NE(starred.out.find("\nUnits/" + trimmed + "/Cost = 0\n"), std::string::npos)
      << starred.out;
  const Result refused = run({"--set", path, "Units/*/Cost=40000"});
  EXPECT_NE(refused.err.find(": Units/" + trimmed + "/Cost: Value too large!"), std::string::npos)
      << refused.err;
  // Every output and error above must pass the terminal-safety check as well as match its text.
  for (const Result& r : {get, diff, identify, typed, set, starred, refused}) {
    EXPECT_TRUE(testing::isTerminalSafe(r.out + r.err)) << r.out << r.err;
  }
}

// Names of any bytes: what --get prints as a unit's name, given back in a --get or --set
// path (or as the value of a field that names a unit), finds that unit. Names are distinct
// once trimmed and with a..z folded, and none is of the form #N (which is an index) or "*"
// (every unit).
TEST(CommandOutput, APrintedNameGivenBackFindsItsItem) {
  // A fixed seed makes the random names the same on every run, so a failure can be reproduced.
  std::mt19937 random(10);
  // Bytes 1..255: names hold any byte except NUL.
  std::uniform_int_distribution<int> byte(1, 255);
  std::uniform_int_distribution<int> length(1, 30);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    GameImage image = fixture();
    std::set<std::string> taken;
    for (int unit = 0; unit < 27; ++unit) {
      std::string name;
      do {
        name.assign(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : name) c = static_cast<char>(byte(random));
      } while (trimText(name).empty() || trimText(name) == "*" || name.front() == '#' ||
               !taken.insert(upperCase(trimText(name))).second);
      image.setName(kUnits, unit, name);
    }
    const std::string path = writeImage(image);
    for (int unit = 0; unit < 27; ++unit) {
      const std::string asked = "Units/#" + std::to_string(unit) + "/Name string reference";
      const Result get = run({"--get", path, asked});
      ASSERT_TRUE(testing::isTerminalSafe(get.out)) << get.out;
      ASSERT_TRUE(get.out.starts_with(asked + " = ") && get.out.ends_with("\n")) << get.out;
      // The name is the text between " = " and the final newline: it starts at asked.size() + 3
      // and leaves out those 3 bytes and the newline.
      const std::string name = get.out.substr(asked.size() + 3, get.out.size() - asked.size() - 4);
      const std::string cost = std::to_string(1000 + unit);
      // The printed name is used both as the item in a path and as the value of an item-reference
      // field.
      const Result set =
          run({"--set", path, "Units/" + name + "/Cost=" + cost, "Units/#0/Weapon type=" + name});
      ASSERT_EQ(set.status, 0) << set.err;
      // --raw confirms the cost landed on this unit and that Weapon type stores this unit's index.
      EXPECT_EQ(run({"--get", "--raw", path, "Units/#" + std::to_string(unit) + "/Cost",
                     "Units/#0/Weapon type"})
                    .out,
                "Units/#" + std::to_string(unit) + "/Cost = " + cost +
                    "\nUnits/#0/Weapon type = " + std::to_string(unit) + "\n");
    }
  }
}

}  // namespace
}  // namespace vorn
