// The names listed for building field paths: each leads back to what it names, and none
// carries a byte that a terminal or a shell would take for something else.
#include "cli/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "builder/game_file_builder.h"
#include "cli/command_line.h"
#include "cli/field_path.h"
#include "model/catalogue.h"
#include "support/game_fixture.h"
#include "values/value_text.h"

namespace vorn {
namespace {

using builder::GameImage;

// Only bytes 0x20 to 0x7E pass: a blank may appear, but no control byte, no DEL and no byte of
// 0x80 or above.
bool printableAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Units named to trouble a listing: a repeat, a blank name, a "/", an escape sequence, a
// code page 437 letter, blanks inside and around.
GameImage awkwardNames() {
  GameImage image = builder::makeSampleImage(3);
  image.setName(kUnits, 0, "Trike");
  image.setName(kUnits, 1, "Siege Tank");
  image.setName(kUnits, 2, "Trike");
  image.setName(kUnits, 3, "   ");
  image.setName(kUnits, 4, "Air/Ground");
  // Holds a screen clear and a title sequence ended by BEL, bytes that must never reach the
  // listing raw.
  image.setName(kUnits, 5, "\x1b[2J\x1b]0;owned\x07");
  image.setName(kUnits, 6, "M\x81ller");
  image.setName(kUnits, 7, "  Padded  ");
  image.setName(kUnits, 8, "line\nbreak");
  return image;
}

// Checks that the scope resolved, then returns its names; these are empty when it did not.
std::vector<std::string> names(const Game& game, std::string_view scope) {
  const PathNames listing = listPathNames(game, scope);
  EXPECT_EQ(listing.error, "") << scope;
  return listing.names;
}

// Every section, item and field that the listing gives, put into a path, finds the one it
// was listed for, in every release's sample and among awkward names.
TEST(ListPathNames, EveryNameLeadsBackToWhatItNames) {
  std::vector<GameImage> images;
  for (int version = 0; version < kVersionCount; ++version) {
    images.push_back(builder::makeSampleImage(version));
  }
  images.push_back(awkwardNames());
  for (const GameImage& image : images) {
    testing::OpenGame open(image);
    const ReadBatch batch(open.game.file);
    const Game& game = open.game;
    const std::vector<std::string> sections = names(game, "");
    // Sections are listed in section-number order, so entry s - kFirstSection belongs to section
    // s.
    ASSERT_EQ(sections.size(), static_cast<std::size_t>(kLastSection - kFirstSection + 1));
    for (int s = kFirstSection; s <= kLastSection; ++s) {
      const std::string& section = sections[s - kFirstSection];
      ASSERT_EQ(findSection(section), s);
      const std::vector<std::string> items = names(game, section);
      ASSERT_EQ(items.size(), static_cast<std::size_t>(game.itemCount(s))) << section;
      for (int item = 0; item < game.itemCount(s); ++item) {
        SCOPED_TRACE(section + "/" + items[item]);
        EXPECT_TRUE(printableAscii(items[item]));
        // findItem on the listed name must return the same index, so a repeated, blank or
        // unprintable name has to be listed in a form that resolves to its own item.
        EXPECT_EQ(findItem(game, s, items[item]), item);
      }
      // Fields are the same for every item of a section; the first item's are resolved.
      const std::vector<std::string> fields = names(game, section + "/" + items[0]);
      ASSERT_EQ(fields.size(), static_cast<std::size_t>(lastFieldIndex(s) + 1));
      for (int field = 0; field <= lastFieldIndex(s); ++field) {
        const std::string path = section + "/" + items[0] + "/" + fields[field];
        SCOPED_TRACE(path);
        EXPECT_TRUE(printableAscii(fields[field]));
        // Each field name is checked inside a full path, so a "*" ending a label or a "/" in it
        // must survive path parsing.
        const PathResolution resolved = resolveFieldPath(game, path);
        ASSERT_TRUE(resolved.path) << resolved.error;
        EXPECT_EQ(resolved.path->field, field);
      }
    }
  }
}

TEST(ListPathNames, NamesThatDoNotLeadBackAreGivenByNumber) {
  const testing::OpenGame open(awkwardNames());
  const std::vector<std::string> units = names(open.game, "Units");
  // The first "Trike" keeps its name and the repeat at 2 becomes #2, as do the blank name, the
  // "/", the escapes, the code page 437 letter and the line break; "  Padded  " is trimmed, and
  // unit 9 keeps its sample name.
  EXPECT_EQ(std::vector<std::string>(units.begin(), units.begin() + 10),
            (std::vector<std::string>{"Trike", "Siege Tank", "#2", "#3", "#4", "#5", "#6", "Padded",
                                      "#8", "Tank"}));
  const std::vector<std::string> fields = names(open.game, "Units/Trike");
  EXPECT_EQ(fields[0], "Short name ID");
  EXPECT_EQ(fields[5], "Is factory*");
  // A label shared by two fields appears by number, and only once.
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "#49"), 1);
}

TEST(ListPathNames, ScopesAreNamedAsPathsNameThem) {
  const testing::OpenGame open(awkwardNames());
  const Game& game = open.game;
  // Scopes resolve as paths do: section and item names ignore case, and #N names the same item as
  // its name.
  EXPECT_EQ(names(game, "units"), names(game, "Units"));
  EXPECT_EQ(names(game, "Units/#2"), names(game, "Units/Trike"));
  EXPECT_EQ(names(game, "UNITS/siege tank"), names(game, "Units/#1"));
  EXPECT_EQ(names(game, "Terrain/Vorn"), names(game, "Terrain/#2"));
  struct Case {
    std::string scope;
    std::string error;
  };
  const Case cases[] = {
      {"Unit", "no section \"Unit\""},
      {"Units/Quadd", "no item \"Quadd\" in Units"},
      {"Units/#27", "no item \"#27\" in Units"},
      {"Units/Trike/Cost", "no item \"Trike/Cost\" in Units"},
  };
  for (const Case& c : cases) {
    const PathNames listing = listPathNames(game, c.scope);
    EXPECT_EQ(listing.error, c.error);
    // On every error no names are listed.
    EXPECT_EQ(listing.names, std::vector<std::string>{}) << c.scope;
  }
}

TEST(ListCommand, PrintsOneNameALineOrTheError) {
  const testing::OpenGame open(awkwardNames());
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--list", open.path});
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // Runs the command as the program would, with empty stdin and both output streams captured.
    const int status = runCommand(parseCommandLine(args), in, out, err);
    return std::tuple{status, out.str(), err.str()};
  };
  EXPECT_EQ(run({}), std::tuple(0,
                                "Movement\nUnits\nStructures\nHouses\nTerrain\nActions\n"
                                "Voices\nMusic\nFiles\n",
                                ""));
  const auto [status, out, err] = run({"Houses"});
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(out.starts_with("Harkonnen\nAtreides\n")) << out;
  // The error carries the program name, goes to stderr only, and the exit status is 1.
  EXPECT_EQ(run({"Units/Nobody"}), std::tuple(1, "", "vorn2edit: no item \"Nobody\" in Units\n"));
  EXPECT_EQ(std::get<0>(run({"Units/Trike"})), 0);
}

}  // namespace
}  // namespace vorn
