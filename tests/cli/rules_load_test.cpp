// --load-rules: a rules dump read back into a game file. The file's own dump changes
// nothing; an edited dump changes exactly the edited fields, all or nothing.
#include "cli/rules_load.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "builder/game_file_builder.h"
#include "cli/commands.h"
#include "ini/rules_dump.h"
#include "model/catalogue.h"
#include "model/data_types.h"
#include "model/versions.h"
#include "platform/paths.h"
#include "platform/terminal_text.h"
#include "support/child_process.h"
#include "support/command_run.h"
#include "support/game_fixture.h"
#include "support/odd_games.h"

namespace vorn {
namespace {

using builder::GameImage;
using builder::readWholeFile;
using testing::CommandResult;
using testing::runCommandLine;

constexpr int k107Us = 3;
constexpr int k107Eu = 4;
constexpr int k107Tb = 5;
// Field indices within the Units table, as setField(kUnits, item, field, value) takes them.
constexpr int kIsFactory = 5;
constexpr int kCost = 24;
constexpr int kOwner = 38;
constexpr int kWeaponSound = 73;

// The name matters where a test looks for a file beside the game or tells two files apart.
std::string writeImage(const GameImage& image, const std::string& name = "VORN2.EXE") {
  const std::string path = testing::tempPath(name);
  image.writeTo(path);
  return path;
}

// --output - sends the dump to standard output, so the test gets it as text.
std::string dumpOf(const std::string& path) {
  const CommandResult dump = runCommandLine({"--dump", path, "--output", "-"});
  EXPECT_EQ(dump.status, 0) << dump.err;
  return dump.out;
}

// The lines of a dump with the field each field line gives, as the dump is written:
// sections in order, items in order, every field of the table in order.
struct DumpLine {
  std::string text;
  // Empty for section comments, item headers and any line without " = ".
  std::optional<FieldPath> field;
};

// Lines are split on CRLF, each expected to end with one. section starts one below the first so
// that the first "; Label" line moves it onto kFirstSection.
std::vector<DumpLine> dumpLines(const std::string& dump) {
  std::vector<DumpLine> lines;
  int section = kFirstSection - 1;
  int item = -1;
  int field = 0;
  for (std::size_t at = 0; at < dump.size();) {
    const std::size_t end = dump.find("\r\n", at);
    DumpLine line{dump.substr(at, end - at), std::nullopt};
    at = end + 2;
    // A section comment counts only if it names the next section, so sections must come in order;
    // the bound keeps sectionDef from being asked for one past the last.
    if (section < kLastSection && line.text == "; " + std::string(sectionDef(section + 1).label)) {
      ++section;
      item = -1;
    } else if (section >= kFirstSection && line.text.starts_with('[')) {
      ++item;
      field = 0;
    } else if (item >= 0 && line.text.find(" = ") != std::string::npos) {
      line.field = FieldPath{section, item, field++};
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Every line gets its CRLF back, so the unedited lines of a dump ending in CRLF join into the dump
// byte for byte.
std::string joinLines(const std::vector<DumpLine>& lines) {
  std::string text;
  for (const DumpLine& line : lines) text += line.text + "\r\n";
  return text;
}

// Label, padding and " = " stay; only the text after them is replaced, so this is called only on
// field lines.
void setValue(DumpLine& line, const std::string& value) {
  line.text = line.text.substr(0, line.text.find(" = ") + 3) + value;
}

// The first --dump has no --output, so the dump lands beside the game file, where --load-rules
// without --rules looks for it.
TEST(LoadRules, TheFilesOwnDumpChangesNoByte) {
  for (int version = 0; version < kVersionCount; ++version) {
    for (const bool odd : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (odd ? " odd" : " sample"));
      const GameImage image =
          odd ? testing::oddImage(version, 40 + version) : builder::makeSampleImage(version);
      const std::string path = writeImage(image, "game.exe");
      ASSERT_EQ(runCommandLine({"--dump", path}).status, 0);  // beside, where it is read
      struct stat before {};
      ASSERT_EQ(::stat(path.c_str(), &before), 0);
      const CommandResult load = runCommandLine({"--load-rules", path});
      EXPECT_EQ(load.status, 0) << load.err;
      EXPECT_EQ(load.err, "vorn2edit: 0 values written, 0 changed\n");
      EXPECT_EQ(readWholeFile(path), image.bytes());
      // Not even rewritten: the same file, not modified since.
      struct stat after {};
      ASSERT_EQ(::stat(path.c_str(), &after), 0);
      // An unchanged inode shows the file was not replaced by a new one, and an unchanged
      // modification time, to the nanosecond, that it was not written in place.
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    }
  }
}

// N number fields given new values in the dump: those N fields change, nothing else.
TEST(LoadRules, EditingValuesChangesExactlyThoseFields) {
  for (const bool odd : {false, true}) {
    SCOPED_TRACE(odd ? "odd" : "sample");
    const GameImage image = odd ? testing::oddImage(k107Us, 3) : builder::makeSampleImage(k107Us);
    const std::string path = writeImage(image);
    std::vector<DumpLine> lines = dumpLines(dumpOf(path));
    // Fixed seeds keep the chosen lines and values the same on every run.
    std::mt19937 random(odd ? 11 : 12);
    GameImage expected = image;
    std::set<std::size_t> edited;
    // Draws until 40 different field lines are edited, passing over lines already edited and
    // fields whose editor is not DecimalEntry; expected gets the same value, from 0 to 99, so
    // comparing whole files proves nothing else moved.
    while (edited.size() < 40) {
      const std::size_t at = random() % lines.size();
      const std::optional<FieldPath> field = lines[at].field;
      if (!field || edited.contains(at)) continue;
      const int type = (*sectionDef(field->section).fields)[field->field].type;
      if (dataType(type).editor != Editor::DecimalEntry) continue;
      const int value = static_cast<int>(random() % 100);
      setValue(lines[at], std::to_string(value));
      expected.setField(field->section, field->item, field->field,
                        static_cast<std::uint32_t>(value));
      edited.insert(at);
    }
    const CommandResult load =
        runCommandLine({"--load-rules", path, "--rules", "-"}, joinLines(lines));
    EXPECT_EQ(load.status, 0) << load.err;
    EXPECT_EQ(readWholeFile(path), expected.bytes());
  }
}

// Two items share the name Twin, one name holds a CR LF and a literal ^M, and the houses are named
// so owners can be written as names; Trike costs 100 so edits to it change something.
GameImage namedImage(int version) {
  GameImage image(version);
  image.nameAllItems();
  image.setName(kUnits, 0, "Trike");
  image.setName(kUnits, 1, "Twin");
  image.setName(kUnits, 2, "Twin");
  image.setName(kUnits, 3, "Line\r\nbreak^M");
  image.setName(kHouses, 0, "Atreides");
  image.setName(kHouses, 1, "Ordos");
  image.setName(kHouses, 2, "Harkonnen");
  image.setField(kUnits, 0, kCost, 100);
  return image;
}

// The dump with the field line of the item "[ITEM]" (its k-th of that name) whose label,
// trimmed, is label given value instead; the line's number through lineNumber.
std::string editDump(const std::string& dump, const std::string& item, int occurrence,
                     const std::string& label, const std::string& value,
                     int* lineNumber = nullptr) {
  // Each search starts one past the last match, so the k-th occurrence of the header is found; a
  // header must follow a CRLF to be found.
  std::size_t at = 0;
  for (int k = 0; k <= occurrence; ++k) {
    at = dump.find("\r\n[" + item + "]\r\n", at + 1);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no item " << item;
      return dump;
    }
  }
  // Starts at the line after the header: the CRLF search skips the two bytes of the CRLF before
  // the header.
  for (at = dump.find("\r\n", at + 2) + 2;; at = dump.find("\r\n", at) + 2) {
    const std::size_t equals = dump.find(" = ", at);
    // The item ends at the next header, or when no " = " remains after this line; either means the
    // label was not found.
    if (dump.compare(at, 1, "[") == 0 || equals == std::string::npos) {
      ADD_FAILURE() << "no field " << label << " in " << item;
      return dump;
    }
    std::string lineLabel = dump.substr(at, equals - at);
    // Only trailing padding is trimmed, so a label with inner spaces, such as "Is factory
    // *", must be given as the dump writes it.
    lineLabel.erase(lineLabel.find_last_not_of(' ') + 1);
    if (lineLabel == label) {
      // One plus the newlines before the line gives its number counted from 1, as the tool's
      // messages count.
      if (lineNumber != nullptr) {
        *lineNumber = 1 + static_cast<int>(std::count(dump.begin(), dump.begin() + at, '\n'));
      }
      // Everything from after " = " up to the line's CRLF is replaced; the rest of the dump is
      // kept.
      return dump.substr(0, equals + 3) + value + dump.substr(dump.find("\r\n", equals));
    }
  }
}

// Values go through the same reading as --set: spaces around 250 are dropped, 0x10 is 16, Yes is
// 1, and the owners Atreides and Harkonnen, houses 0 and 2, give bits 1 and 4, stored as 0x05.
// Each edit is placed by header name and, for the second Twin, by position.
TEST(LoadRules, ValuesAreReadAsSetReadsThemAndPlacedByNameAndPosition) {
  struct Edit {
    std::string item;
    int occurrence;
    std::string label;
    std::string value;
    int itemIndex;
    int field;
    std::uint32_t stored;
  };
  const std::vector<Edit> edits{
      {"Trike", 0, "Cost", "  250  ", 0, kCost, 250},
      {"Twin", 1, "Cost", "0x10", 2, kCost, 16},  // the second Twin is item 2
      {"Twin", 0, "Is factory            *", "Yes", 1, kIsFactory, 1},
      {"Line^M^Jbreak^M", 0, "Weapon sound", "43", 3, kWeaponSound, 43},
      {"Trike", 0, "Owner", "Atreides,Harkonnen", 0, kOwner, 0x05},
  };
  GameImage image = namedImage(k107Us);
  const std::string path = writeImage(image);
  std::string dump = dumpOf(path);
  GameImage expected = image;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.item + "/" + edit.label);
    dump = editDump(dump, edit.item, edit.occurrence, edit.label, edit.value);
    expected.setField(kUnits, edit.itemIndex, edit.field, edit.stored);
  }
  // A name may also be given as the command line prints it.
  const std::string header = "[Line^M^Jbreak^M]";
  // The header is given in the form gameTextForTerminal prints for "line\r\nbreak^M", with a
  // lower-case l, and the Weapon sound edit must still land on item 3.
  dump.replace(dump.find(header), header.size(),
               "[" + gameTextForTerminal("line\r\nbreak^M") + "]");
  const CommandResult load =
      runCommandLine({"--load-rules", path, "--rules", testing::writeTextFile("edited.ini", dump)});
  EXPECT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(readWholeFile(path), expected.bytes());
}

// A dry run names the fields the dump would change, as --diff does, and leaves the file as
// it was; the real run then writes them and counts them.
TEST(LoadRules, ADryRunShowsWhatTheRealRunWrites) {
  const GameImage image = namedImage(k107Us);
  const std::string path = writeImage(image);
  std::string dump = editDump(dumpOf(path), "Trike", 0, "Cost", "250");
  dump = editDump(dump, "Twin", 1, "Cost", "16");
  const std::string dumpPath = testing::writeTextFile("edited.ini", dump);
  const CommandResult dry =
      runCommandLine({"--load-rules", path, "--rules", dumpPath, "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.err, "vorn2edit: 2 values would be written, 2 would change\n");
  EXPECT_EQ(readWholeFile(path), image.bytes());
  const CommandResult load = runCommandLine({"--load-rules", path, "--rules", dumpPath});
  EXPECT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(load.err, "vorn2edit: 2 values written, 2 changed\n");
  // A pristine copy is written because path has been changed by the real run; --diff from it to
  // path must list what the dry run listed.
  const std::string pristine = writeImage(image, "PRISTINE.EXE");
  EXPECT_EQ(dry.out, runCommandLine({"--diff", pristine, path}).out);
  EXPECT_NE(dry.out, "");
}

// Each bad value is reported with the dump's path, its line and the field's path; the second
// Twin's Cost is good, yet with two bad values nothing is written.
TEST(LoadRules, ARefusedValueOrAnUnreadableLineWritesNothing) {
  const GameImage image = namedImage(k107Us);
  const std::string path = writeImage(image);
  int costLine = 0;
  int soundLine = 0;
  std::string dump = editDump(dumpOf(path), "Trike", 0, "Cost", "lots", &costLine);
  dump = editDump(dump, "Twin", 0, "Weapon sound", "Kaboom", &soundLine);
  dump = editDump(dump, "Twin", 1, "Cost", "5");  // good, but not without the others
  const std::string dumpPath = testing::writeTextFile("edited.ini", dump);
  const CommandResult load = runCommandLine({"--load-rules", path, "--rules", dumpPath});
  EXPECT_EQ(load.status, 1);
  const std::string where = "vorn2edit: " + dumpPath + ":";
  EXPECT_TRUE(load.err.starts_with(
      where + std::to_string(costLine) +
      ": Units/Trike/Cost: \"lots\" is not a number (Data range: -32768,32767)\n" + where +
      std::to_string(soundLine) + ": Units/Twin/Weapon sound: "))
      << load.err;
  EXPECT_TRUE(load.err.ends_with("\nvorn2edit: nothing written (2 bad values)\n")) << load.err;
  EXPECT_EQ(readWholeFile(path), image.bytes());
}

// Names decide the places: Units 4 and Units 5 are swapped in tb, so the Cost of Units 4 in the EU
// dump goes to tb item 5, and the second Twin is item 2 in both.
TEST(LoadRules, ADumpOfAnotherReleaseAppliesByNamesAndReportsWhatItCannotPlace) {
  GameImage eu = namedImage(k107Eu);  // one file more than 1.07-TB
  GameImage tb = namedImage(k107Tb);
  tb.setName(kUnits, 4, "Units 5");  // two units in the other order
  tb.setName(kUnits, 5, "Units 4");
  const std::string euPath = writeImage(eu, "eu.exe");
  const std::string tbPath = writeImage(tb, "tb.exe");
  std::string dump = editDump(dumpOf(euPath), "Units 4", 0, "Cost", "120");
  dump = editDump(dump, "Twin", 1, "Cost", "7");
  // Inserted before the [Units 5] header: a line that is neither section, item nor field, and a
  // third Twin, which tb lacks; with Files 675, absent from tb, these are the three lines not
  // placed.
  dump.insert(dump.find("\r\n[Units 5]\r\n") + 2, "Nonsense\r\n[Twin]\r\nCost = 9\r\n");
  dump = editDump(dump, "Files 675", 0, "File size", "5");
  const int fileLine =
      1 + static_cast<int>(std::count(dump.begin(), dump.begin() + dump.find("[Files 675]"), '\n'));
  const std::string dumpPath = testing::writeTextFile("rules-1.07-EU.ini", dump);

  // Without --partial, any line that cannot be placed stops the whole load and the file keeps its
  // bytes.
  const CommandResult strict = runCommandLine({"--load-rules", tbPath, "--rules", dumpPath});
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.err.find(dumpPath + ":" + std::to_string(fileLine) +
                            ": no item \"Files 675\" in Files\n"),
            std::string::npos)
      << strict.err;
  EXPECT_NE(strict.err.find(": neither a section, an item nor a field line\n"), std::string::npos);
  EXPECT_NE(strict.err.find(": no further item \"Twin\" in Units (it has 2)\n"), std::string::npos);
  EXPECT_NE(strict.err.find("vorn2edit: nothing written (3 lines not placed; --partial writes "
                            "the rest)\n"),
            std::string::npos)
      << strict.err;
  EXPECT_EQ(readWholeFile(tbPath), tb.bytes());

  // --partial skips what cannot be placed and writes the rest; the Cost of 9 under the third Twin
  // and the File size edit are not written.
  const CommandResult partial =
      runCommandLine({"--load-rules", tbPath, "--rules", dumpPath, "--partial"});
  EXPECT_EQ(partial.status, 0) << partial.err;
  EXPECT_NE(partial.err.find("\"Files 675\" in Files (skipped)\n"), std::string::npos)
      << partial.err;
  GameImage expected = tb;
  expected.setField(kUnits, 5, kCost, 120);
  expected.setField(kUnits, 2, kCost, 7);
  EXPECT_EQ(readWholeFile(tbPath), expected.bytes());
}

// A FIFO that nobody writes, or a link to /dev/zero, in the dump's place is refused at once;
// a missing dump is an error.
TEST(LoadRules, OnlyARegularFileIsRead) {
  const GameImage image = namedImage(k107Us);
  const std::string path = writeImage(image);
  const std::string beside = directoryPart(path) + "rules-1.07-US.ini";
  const CommandResult missing = runCommandLine({"--load-rules", path});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "vorn2edit: rules dump \"" + beside + "\" not found\n");
  // The FIFO is made where the default lookup would find it, and the loop also passes it with
  // --rules.
  ASSERT_EQ(::mkfifo(beside.c_str(), 0600), 0);
  const std::string zero = testing::tempPath("zero.ini");
  ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
  for (const std::string& dump : {beside, zero}) {
    SCOPED_TRACE(dump);
    // Run in a child, so that blocking on a FIFO with no writer or reading /dev/zero without end
    // cannot hang or exhaust the test; an empty outcome is taken as the check passing.
    const std::string outcome = testing::runInChild(
        [&] {
          const CommandResult refused = runCommandLine({"--load-rules", path, "--rules", dump});
          return refused.status == 1 &&
                 refused.err == "vorn2edit: rules dump \"" + dump + "\" is not a regular file\n";
        },
        {5, 0});
    EXPECT_EQ(outcome, "");
  }
  EXPECT_EQ(readWholeFile(path), image.bytes());
}

// A dump of a million made-up items (each skipped with a message) is read with 32 MB of
// address space to spare: no message and no name it gives is kept.
TEST(LoadRules, ADumpOfAnyLengthIsReadInBoundedMemory) {
  // The limit cannot be applied where the address space is unlimited, as under AddressSanitizer.
  if (testing::addressSpaceIsUnlimited()) GTEST_SKIP() << "AddressSanitizer reserves the space";
  constexpr int kItems = 1000000;
  const std::string path = testing::tempPath("rules.ini");
  {
    std::ofstream dump(path, std::ios::binary);
    dump << "; Units\r\n";
    // Trike, after a million unknown items, is the only item the game has; its Cost must still be
    // applied.
    for (int i = 0; i < kItems; ++i) dump << "[Nobody " << i << "]\r\nCost = 1\r\n";
    dump << "[Trike]\r\nCost = 5\r\n";
  }
  const GameImage image = namedImage(k107Us);
  const std::string game = writeImage(image);
  const std::string outcome = testing::runInChild(
      [&] {
        std::istringstream in;
        // A stream with no buffer sets badbit on its first write and drops everything, so nothing
        // is stored however many messages come.
        std::ostream discarded(nullptr);  // the messages go nowhere, so that none is kept
        return loadRulesCommand(game, path, true, false, in, discarded, discarded) == 0;
      },
      {60, 32 * 1024 * 1024});
  EXPECT_EQ(outcome, "");
  GameImage expected = image;
  expected.setField(kUnits, 0, kCost, 5);
  EXPECT_EQ(readWholeFile(game), expected.bytes());
}

}  // namespace
}  // namespace vorn
