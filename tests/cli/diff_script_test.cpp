// --diff --script: the script it prints, applied with --set --from, makes the first file
// the second.
#include "cli/diff_script.h"

#include <gtest/gtest.h>

#include "builder/game_file_builder.h"
#include "model/catalogue.h"
#include "model/data_types.h"
#include "model/versions.h"
#include "support/command_run.h"
#include "support/game_fixture.h"
#include "support/odd_games.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::CommandResult;
using testing::runCommandLine;

constexpr int k107Us = 3;
constexpr int k107Eu = 4;
constexpr int kUnitName = 1;
constexpr int kMvxName = 3;
constexpr int kCost = 24;
constexpr int kIsFactory = 5;
constexpr int kWeaponSound = 73;
constexpr int kAnimNormal = 44;  // of structures

// The fields that can be written, whose --get --raw text --set takes back to the same bytes
// whatever they hold: all but the animation scripts.
bool rawRoundTrips(int section, int field) {
  return dataType((*sectionDef(section).fields)[field].type).editor != Editor::ScriptListing;
}

std::string writeImage(const GameImage& image, const std::string& name = "VORN2.EXE") {
  const std::string path = testing::tempPath(name);
  image.writeTo(path);
  return path;
}

// Applies the script of --diff --script A B to a copy of A and returns the copy's bytes.
std::vector<std::uint8_t> applyDiffScript(const GameImage& a, const GameImage& b) {
  const CommandResult script =
      runCommandLine({"--diff", writeImage(a, "a.exe"), writeImage(b, "b.exe"), "--script"});
  EXPECT_EQ(script.status, a.bytes() == b.bytes() ? 0 : 1) << script.err;
  EXPECT_EQ(script.err, "");
  const std::string copy = writeImage(a);
  const CommandResult set =
      runCommandLine({"--set", copy, "--from", testing::writeTextFile("mod.txt", script.out)});
  EXPECT_EQ(set.status, 0) << set.err << script.out;
  return builder::readWholeFile(copy);
}

TEST(DiffScript, AppliedToTheFirstFileItMakesTheSecond) {
  for (int version = 0; version < kVersionCount; ++version) {
    for (const bool odd : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (odd ? " odd" : " sample"));
      GameImage a =
          odd ? testing::oddImage(version, 7 + version) : builder::makeSampleImage(version);
      const std::uint32_t otherName = a.addStringReference("Sand Crawler");
      GameImage b = a;
      testing::randomizeFields(b, 100 + version, rawRoundTrips, 20);
      // String references, which randomizeFields leaves alone: one re-pointed at another
      // string of the file (an item renamed), one at nothing inside it.
      b.setField(kUnits, 0, kUnitName, otherName);
      b.setField(kUnits, 1, kMvxName, 0xFFFFFFF0);
      ASSERT_NE(a.bytes(), b.bytes());
      EXPECT_EQ(applyDiffScript(a, b), b.bytes());
    }
  }
}

TEST(DiffScript, NamesUniqueItemsIndexesTheRestAndCommentsWhatItCannotWrite) {
  GameImage a(k107Us);
  a.nameAllItems();
  a.setName(kUnits, 0, "Trike");
  a.setName(kUnits, 1, "Trike");  // repeated: #1
  a.setName(kUnits, 2, "Cost=5");
  a.setName(kUnits, 3, "Sand\x1b[2Jworm");
  GameImage b = a;
  b.setField(kUnits, 0, kCost, 150);
  b.setField(kUnits, 1, kCost, 0xFFFF);
  b.setField(kUnits, 1, kIsFactory, 1);
  b.setField(kUnits, 2, kCost, 7);
  b.setField(kUnits, 3, kWeaponSound, 43);
  b.setField(kStructures, 1, kAnimNormal, 0x10000);
  const std::string pathA = writeImage(a, "a.exe");
  const CommandResult script =
      runCommandLine({"--diff", pathA, writeImage(b, "b\nc.exe"), "--script"});
  EXPECT_EQ(script.status, 1);
  const std::size_t headerEnd = script.out.find('\n') + 1;
  EXPECT_EQ(script.out.substr(0, 2), "# ");
  EXPECT_NE(script.out.substr(0, headerEnd).find("c.exe"), std::string::npos);  // one line
  EXPECT_EQ(script.out.substr(headerEnd),
            "Units/Trike/Cost=150\n"
            "Units/#1/Is factory*=1\n"
            "Units/#1/Cost=-1\n"
            "Units/Cost=5/Cost=7\n"
            "Units/Sand←[2Jworm/Weapon sound=43\n"
            "# Structures/Structures 1/Anim: Normal is read-only: 0 -> 65536\n");
  EXPECT_EQ(applyDiffScript(a, b), [&] {
    GameImage expected = b;
    expected.setField(kStructures, 1, kAnimNormal, 0);
    return expected.bytes();
  }());
}

TEST(DiffScript, AModMadeOnOneReleaseAppliesToAnotherByName) {
  GameImage us(k107Us);
  us.nameAllItems();
  us.setName(kUnits, 0, "Trike");
  GameImage modded = us;
  modded.setField(kUnits, 0, kCost, 333);
  modded.setField(kFiles, 600, 1, 9);  // a file that the other release names otherwise
  GameImage eu(k107Eu);
  eu.nameAllItems();
  eu.setName(kUnits, 5, "Trike");  // the same unit, at another place
  const CommandResult script =
      runCommandLine({"--diff", writeImage(us), writeImage(modded), "--script"});
  ASSERT_EQ(script.status, 1);
  const std::string target = writeImage(eu);
  const CommandResult set =
      runCommandLine({"--set", target, "--from", testing::writeTextFile("mod.txt", script.out)});
  EXPECT_EQ(set.status, 0) << set.err;
  GameImage expected = eu;
  expected.setField(kUnits, 5, kCost, 333);
  expected.setField(kFiles, 600, 1, 9);
  EXPECT_EQ(builder::readWholeFile(target), expected.bytes());
}

TEST(DiffScript, AcrossReleasesUnpairedItemsAreComments) {
  GameImage a(k107Eu);  // one file more than 1.07-TB
  a.nameAllItems();
  GameImage b(5);
  b.nameAllItems();
  b.setName(kUnits, 5, "Sandworm");
  const CommandResult script =
      runCommandLine({"--diff", writeImage(a, "eu.exe"), writeImage(b, "tb.exe"), "--script"});
  EXPECT_EQ(script.status, 1);
  EXPECT_NE(script.out.find("\n# Units/Units 5: only in "), std::string::npos) << script.out;
  EXPECT_NE(script.out.find("\n# Units/Sandworm: only in "), std::string::npos);
  EXPECT_NE(script.out.find("\n# Files/Files 675: only in "), std::string::npos);
  // The names are the same strings at other places in the other file.
  EXPECT_EQ(script.out.find("reference"), std::string::npos) << script.out;
}

}  // namespace
}  // namespace vorn
