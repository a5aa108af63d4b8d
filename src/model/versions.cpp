// The six known releases of VORN2.EXE: where each keeps its tables and how it is
// recognised by the file name stored inside it.
#include "model/versions.h"

#include <algorithm>

#include "base/text.h"
#include "model/catalogue.h"
#include "model/game.h"
#include "model/game_file.h"
#include "model/value_names.h"

namespace vorn {
namespace {

// Section tables in section order -1..7: Movement, Units, Structures, Houses, Terrain,
// Actions, Voices, Music, Files.
constexpr std::array<GameVersion, kVersionCount> kVersions = {{
    {"DEMO",
     "Demo version",
     {"This version is the automatically playing demo",
      "Rolling demo published on magazine cover discs.", "Editing it is probably not very useful.",
      "", "", "", "", ""},
     0x36FFE,
     0x324D90F0,
     0x4A00,
     {{{0x3A530, 6, nullptr},
       {0x31470, 27, nullptr},
       {0x30CFA, 19, nullptr},
       {0x3A14A, 6, nullptr},
       {0x3A38C, 15, nullptr},
       {0x32BCE, 14, nullptr},
       {0x377D4, 131, nullptr},
       {0x37AEC, 8, &demoMusicNames},
       {0x32C80, 189, nullptr}}},
     &graphicsNames354},
    {"DEMO-CD",
     "Demo version from the Marrowdeep CD",
     {"This version has no ingame demo, but just loops", "the game intro. Because of this, all the",
      "undoubtedly magnificent edits you're planning", "to make have no significance at all.", "",
      "Go do something more productive.", "", ""},
     0x37BF0,
     0x33BB7810,
     0x4C00,
     {{{0x3C41E, 6, nullptr},
       {0x30450, 27, nullptr},
       {0x2FD2A, 19, nullptr},
       {0x3C034, 6, nullptr},
       {0x3C27A, 15, nullptr},
       {0x31CEE, 14, nullptr},
       {0x3954A, 131, nullptr},
       {0x3985C, 38, nullptr},
       {0x31DA0, 677, nullptr}}},
     &graphicsNames355},
    {"1.00",
     "United States v1.00",
     {"The original English-only US release of Vorn II.", "", "", "", "", "", "", ""},
     0x37FA2,
     0x332B8110,
     0x4C00,
     {{{0x3B66A, 6, nullptr},
       {0x30750, 27, nullptr},
       {0x2FFDA, 19, nullptr},
       {0x3B284, 6, nullptr},
       {0x3B4C6, 15, nullptr},
       {0x31CFE, 14, nullptr},
       {0x386B8, 132, nullptr},
       {0x389D0, 38, nullptr},
       {0x31DB0, 568, nullptr}}},
     &graphicsNames354},
    {"1.07-US",
     "United States v1.07",
     {"The updated version of the English-only US",
      "release of Vorn II. It fixes a number of bugs,",
      "like the fact the Starport countdown could get", "stuck on \"T-minus 0\".", "", "", "", ""},
     0x37BB2,
     0x32EC8500,
     0x4C00,
     {{{0x3B146, 6, nullptr},
       {0x2FCB0, 27, nullptr},
       {0x2F58A, 19, nullptr},
       {0x3AD5C, 6, nullptr},
       {0x3AFA2, 15, nullptr},
       {0x3154E, 14, nullptr},
       {0x382C8, 131, nullptr},
       {0x385E0, 38, nullptr},
       {0x31600, 606, nullptr}}},
     &graphicsNames355},
    {"1.07-EU",
     "European v1.07",
     {"The European release of Vorn II, with three", "languages: English, French and German.",
      "It has all the bug fixes of the US 1.07 version.", "", "", "", "", ""},
     0x38132,
     0x33447F80,
     0x4C00,
     {{{0x3BC62, 6, nullptr},
       {0x2FD00, 27, nullptr},
       {0x2F5DA, 19, nullptr},
       {0x3B878, 6, nullptr},
       {0x3BABE, 15, nullptr},
       {0x3159E, 14, nullptr},
       {0x38DDA, 131, nullptr},
       {0x390EC, 38, nullptr},
       {0x31650, 676, nullptr}}},
     &graphicsNames355},
    {"1.07-TB",
     "Tallowby v1.07",
     {"An alternate release of the European 3-language",
      "version, with three languages: English, French",
      "and German. It has all the bug fixes of the", "US 1.07 version.",
      "It is unknown if this is a later or earlier", "version than the other EU one, but this one",
      "misses the specific German font for the sidebar.", ""},
     0x380D2,
     0x333E7FE0,
     0x4C00,
     {{{0x3BBF6, 6, nullptr},
       {0x2FCB0, 27, nullptr},
       {0x2F58A, 19, nullptr},
       {0x3B80C, 6, nullptr},
       {0x3BA52, 15, nullptr},
       {0x3154E, 14, nullptr},
       {0x38D7A, 131, nullptr},
       {0x3908C, 38, nullptr},
       {0x31600, 675, nullptr}}},
     &graphicsNames355},
}};

// Checks every catalogue entry while compiling: a key longer than 7 characters, a name longer than
// 55, or any description line longer than 48 stops the build instead of surfacing at run time.
static_assert([] {
  for (const GameVersion& version : kVersions) {
    if (version.key.size() > 7 || version.name.size() > 55) return false;
    for (std::string_view line : version.descriptionLines)
      if (line.size() > 48) return false;
  }
  return true;
}());

}  // namespace

// The same constexpr table that identifyVersion searches, so an index it returns selects that
// entry here.
const std::array<GameVersion, kVersionCount>& versionCatalogue() {
  return kVersions;
}

// For each release in catalogue order, reads the zero-terminated text stored at that release's
// identOffset and compares it with fileName, both upper-cased. The first release that matches
// wins, so the order of kVersions settles any case where text at two offsets would match.
int identifyVersion(const GameFile& file, std::string_view fileName) {
  // Upper-cased once, outside the loop; each read string is upper-cased in turn before the
  // comparison, so "vorn2.exe" and "VORN2.EXE" match each other.
  const std::string wanted = upperCase(fileName);
  for (int i = 0; i < kVersionCount; ++i) {
    // Example: a file holding "VORN2.EXE" at 0x37BF0 but something else at 0x36FFE fails the DEMO
    // check at index 0 and returns 1, DEMO-CD.
    if (upperCase(file.readZeroTerminatedString(kVersions[i].identOffset)) == wanted) return i;
  }
  return -1;
}

// Takes the furthest end among all of the version's regions, not their total, because the tables
// lie at scattered offsets in no fixed order.
std::uint32_t requiredFileSize(const GameVersion& version) {
  // The identification region is sized for kDefaultGameFileName plus its zero terminator. Example
  // for DEMO: 0x36FFE + 9 + 1 = 0x37008.
  std::uint32_t size =
      version.identOffset + static_cast<std::uint32_t>(kDefaultGameFileName.size()) + 1;
  // Walks the sections from -1 through 7; table(section) reads sectionTables[section + 1], so
  // every one of the nine entries is covered.
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    const SectionTable& table = version.table(section);
    // A table ends at its offset plus item count times the section's record size, computed in
    // 32-bit unsigned arithmetic. Example: a table at 0x3A530 with 6 records of r bytes ends at
    // 0x3A530 + 6r.
    const std::uint32_t end =
        table.tableOffset + static_cast<std::uint32_t>(table.itemCount) *
                                static_cast<std::uint32_t>(recordSize(section));
    // Keeps the largest end seen so far, so a table lying before the identification string leaves
    // the size unchanged.
    size = std::max(size, end);
  }
  return size;
}

}  // namespace vorn
