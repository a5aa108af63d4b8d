/*
 * Checks the catalogue of known releases of the game: each entry's key, name, offsets, graphics
 * list, description lines and section tables, and requiredFileSize, which is derived from those
 * tables. identifyVersion is tested on files built by the IdentificationFile fixture, which places
 * zero-terminated names at chosen offsets in an otherwise zero-filled file. A release is found
 * when the name asked for, compared without regard to case, is stored at that entry's identOffset;
 * when two entries match, the lower index is returned.
 */
#include "model/versions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "model/catalogue.h"
#include "model/game.h"
#include "model/game_file.h"
#include "model/value_names.h"

namespace vorn {
namespace {

// Indices follow catalogue order as listed in the first test: 0 is DEMO, 3 is 1.07-US, 5 is
// 1.07-TB.
const GameVersion& entry(int index) {
  return versionCatalogue()[index];
}

TEST(VersionCatalogue, KeysNamesAndGraphicsLists) {
  struct Expected {
    std::string_view key;
    std::string_view name;
    std::uint32_t identOffset;
    std::uint32_t referenceBase;
    std::uint32_t loadImageOffset;
    const GraphicsNameList* graphics;
  };
  // One row per entry, in catalogue order; the graphics list is compared by pointer, so an entry
  // must point at the shared list object itself, not at a copy.
  const Expected expected[kVersionCount] = {
      {"DEMO", "Demo version", 0x36FFE, 0x324D90F0, 0x4A00, &graphicsNames354},
      {"DEMO-CD", "Demo version from the Marrowdeep CD", 0x37BF0, 0x33BB7810, 0x4C00,
       &graphicsNames355},
      {"1.00", "United States v1.00", 0x37FA2, 0x332B8110, 0x4C00, &graphicsNames354},
      {"1.07-US", "United States v1.07", 0x37BB2, 0x32EC8500, 0x4C00, &graphicsNames355},
      {"1.07-EU", "European v1.07", 0x38132, 0x33447F80, 0x4C00, &graphicsNames355},
      {"1.07-TB", "Tallowby v1.07", 0x380D2, 0x333E7FE0, 0x4C00, &graphicsNames355},
  };
  for (int i = 0; i < kVersionCount; ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(entry(i).key, expected[i].key);
    EXPECT_EQ(entry(i).name, expected[i].name);
    EXPECT_EQ(entry(i).identOffset, expected[i].identOffset);
    EXPECT_EQ(entry(i).referenceBase, expected[i].referenceBase);
    EXPECT_EQ(entry(i).loadImageOffset, expected[i].loadImageOffset);
    EXPECT_EQ(entry(i).graphicsNames, expected[i].graphics);
  }
}

TEST(VersionCatalogue, DescriptionLinesFitAndLineEightIsEmpty) {
  for (const GameVersion& version : versionCatalogue()) {
    SCOPED_TRACE(version.key);
    EXPECT_FALSE(version.descriptionLines[0].empty());
    for (std::string_view line : version.descriptionLines) EXPECT_LE(line.size(), 48u);
    EXPECT_EQ(version.descriptionLines[7], "");
  }
  EXPECT_EQ(entry(3).descriptionLines[3], "stuck on \"T-minus 0\".");
  EXPECT_EQ(entry(1).descriptionLines[4], "");
  EXPECT_EQ(entry(1).descriptionLines[5], "Go do something more productive.");
  EXPECT_EQ(entry(5).descriptionLines[6], "misses the specific German font for the sidebar.");
}

TEST(VersionCatalogue, SectionTableSpotChecks) {
  EXPECT_EQ(entry(3).table(kUnits).tableOffset, 0x2FCB0u);
  EXPECT_EQ(entry(3).table(kStructures).tableOffset, 0x2F58Au);
  EXPECT_EQ(entry(0).table(kMovement).tableOffset, 0x3A530u);
  EXPECT_EQ(entry(4).table(kFiles).tableOffset, 0x31650u);
  EXPECT_EQ(entry(2).table(kVoices).itemCount, 132);
  EXPECT_EQ(entry(1).table(kFiles).itemCount, 677);
  EXPECT_EQ(entry(5).table(kFiles).itemCount, 675);
  for (int i = 0; i < kVersionCount; ++i) {
    EXPECT_EQ(entry(i).table(kUnits).itemCount, 27);
    EXPECT_EQ(entry(i).table(kTerrain).itemCount, 15);
  }
}

// namesOverride is null for every table except DEMO's Music table, which points at demoMusicNames;
// DEMO also has only 8 music items against 38 in every other release.
TEST(VersionCatalogue, OnlyTheDemoHasItsOwnMusicNames) {
  for (int i = 0; i < kVersionCount; ++i) {
    for (int s = kFirstSection; s <= kLastSection; ++s) {
      const bool demoMusic = i == 0 && s == kMusic;
      EXPECT_EQ(entry(i).table(s).namesOverride, demoMusic ? &demoMusicNames : nullptr)
          << i << "/" << s;
    }
    EXPECT_EQ(entry(i).table(kMusic).itemCount, i == 0 ? 8 : 38);
  }
}

// Fifteen terrain records of 28 bytes end where Movement starts: 0x3B146 - 420 = 0x3AFA2 is the
// terrain table offset.
TEST(VersionCatalogue, TerrainTableOf107UsEndsWhereMovementBegins) {
  const GameVersion& us = entry(3);
  EXPECT_EQ(us.table(kTerrain).tableOffset + 15u * 28u, us.table(kMovement).tableOffset);
  EXPECT_EQ(us.table(kMovement).tableOffset, 0x3B146u);
}

// The required size is the largest end among the 10 bytes from identOffset and each section
// table's end, offset + itemCount * recordSize.
TEST(VersionCatalogue, RequiredFileSizeHoldsTheNameAndEveryTable) {
  for (const GameVersion& version : versionCatalogue()) {
    SCOPED_TRACE(version.key);
    const std::uint32_t size = requiredFileSize(version);
    EXPECT_GE(size, version.identOffset + 10);
    // Ten bytes hold a nine-character name such as "VORN2.EXE" plus its zero terminator.
    std::uint32_t largestEnd = version.identOffset + 10;
    for (int s = kFirstSection; s <= kLastSection; ++s) {
      const SectionTable& table = version.table(s);
      largestEnd =
          std::max(largestEnd,
                   table.tableOffset + static_cast<std::uint32_t>(table.itemCount * recordSize(s)));
    }
    EXPECT_EQ(size, largestEnd);
  }
  // In 1.07-US the Movement table lies last: 6 records of 4 bytes from 0x3B146.
  EXPECT_EQ(requiredFileSize(entry(3)), 0x3B146u + 6 * 4);
}

// A zero-filled file of the given size with zero-terminated strings at chosen offsets,
// removed again when the test ends.
class IdentificationFile : public ::testing::Test {
 protected:
  // The handle is closed before the file is removed.
  void TearDown() override {
    file_.close();
    std::filesystem::remove(path_);
  }

  // Texts are copied without a terminator; the zero fill after them ends each string. Each call
  // rewrites and truncates the same path and reopens the fixture's handle, and the reference
  // returned stays valid until TearDown.
  const GameFile& write(std::uint32_t size,
                        std::vector<std::pair<std::uint32_t, std::string>> strings) {
    std::vector<char> bytes(size, 0);
    for (const auto& [offset, text] : strings) std::copy(text.begin(), text.end(), &bytes[offset]);
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    EXPECT_TRUE(file_.openReadOnly(path_.string()));
    return file_;
  }

  // The process id in the name keeps test processes that run at the same time from sharing one
  // file.
  std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                ("vorn_ident_" + std::to_string(::getpid()) + ".exe");
  GameFile file_;
};

// 0x39000 lies beyond every entry's identOffset plus ten bytes (the largest is 0x38132), so every
// name offset falls inside the file.
constexpr std::uint32_t kLargeEnough = 0x39000;

// Case is ignored but length is not: a name one character short or with a trailing space does not
// match; entry 0 holds another name and is passed over.
TEST_F(IdentificationFile, FindsTheEntryWhoseOffsetHoldsTheName) {
  const GameFile& file = write(
      kLargeEnough, {{entry(0).identOffset, "OTHER.EXE"}, {entry(3).identOffset, "VORN2.EXE"}});
  EXPECT_EQ(identifyVersion(file, "VORN2.EXE"), 3);
  EXPECT_EQ(identifyVersion(file, "vorn2.exe"), 3);
  EXPECT_EQ(identifyVersion(file, "VORN2.EX"), -1);
  EXPECT_EQ(identifyVersion(file, "VORN2.EXE "), -1);
}

TEST_F(IdentificationFile, CaseFoldingWorksOnTheStoredNameToo) {
  const GameFile& file = write(kLargeEnough, {{entry(5).identOffset, "Vorn2.exe"}});
  EXPECT_EQ(identifyVersion(file, "VORN2.EXE"), 5);
}

// Only the name passed in is looked for, so a copy renamed on disk is found only when the default
// name is given.
TEST_F(IdentificationFile, ACopyUnderAnotherNameIsFoundOnlyByTheDefaultName) {
  const GameFile& file = write(kLargeEnough, {{entry(4).identOffset, "VORN2.EXE"}});
  EXPECT_EQ(identifyVersion(file, "MYCOPY.EXE"), -1);
  EXPECT_EQ(identifyVersion(file, kDefaultGameFileName), 4);
}

// Entries are tried from the lowest index, so 1 is returned although entry 5 matches too.
TEST_F(IdentificationFile, TheLowerIndexWinsWhenTwoOffsetsMatch) {
  const GameFile& file = write(
      kLargeEnough, {{entry(5).identOffset, "VORN2.EXE"}, {entry(1).identOffset, "VORN2.EXE"}});
  EXPECT_EQ(identifyVersion(file, "VORN2.EXE"), 1);
}

// Every identOffset lies beyond the 0x1000 bytes, and a name at offset 0 is never looked at, so no
// entry matches.
TEST_F(IdentificationFile, AFileShorterThanEveryOffsetIsNotIdentified) {
  const GameFile& file = write(0x1000, {{0, "VORN2.EXE"}});
  EXPECT_EQ(identifyVersion(file, "VORN2.EXE"), -1);
}

}  // namespace
}  // namespace vorn
