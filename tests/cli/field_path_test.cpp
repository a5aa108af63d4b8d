// Field paths with "*": what a path names (one field, every item, every field, or both),
// the order its fields come in, and the paths printed for them, which must name the same
// field again.
#include "cli/field_path.h"

#include <gtest/gtest.h>

#include <optional>

#include "builder/game_file_builder.h"
#include "model/catalogue.h"
#include "platform/terminal_text.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

using builder::GameImage;

constexpr int kAll = -1;  // in the table: every item or field

// Units named as paths find them awkward: a name that is "*" (and one with blanks around
// it), a repeat, a "/", an escape sequence, a code page 437 letter.
GameImage starredNames() {
  GameImage image = builder::makeSampleImage(3);
  image.setName(kUnits, 0, "Trike");
  image.setName(kUnits, 1, "Quad");
  image.setName(kUnits, 2, "Trike");
  image.setName(kUnits, 3, "*");
  image.setName(kUnits, 4, " * ");
  image.setName(kUnits, 5, "Air/Ground");
  image.setName(kUnits, 6, "\x1b[2J");
  image.setName(kUnits, 7, "M\x81ller");
  image.setName(kUnits, 8, "Tri*");
  return image;
}

struct PatternCase {
  const char* text;
  int section = 0;
  int item = 0;   // kAll for "*"
  int field = 0;  // kAll for "*"
  bool labelStarLeftOut = false;
  const char* error = nullptr;  // part of the error, when the text names nothing
};

TEST(PathPattern, AStarAsItemOrFieldNamesEveryOne) {
  const PatternCase cases[] = {
      {"Units/Trike/Cost", kUnits, 0, 24},
      {"Units/*/Cost", kUnits, kAll, 24},
      {"Units/Trike/*", kUnits, 0, kAll},
      {"Units/*/*", kUnits, kAll, kAll},
      {"units/ * /COST", kUnits, kAll, 24},  // blanks around a name do not count
      {"Units/#3/Cost", kUnits, 3, 24},      // the unit named "*"
      {"Units/Tri*/Cost", kUnits, 8, 24},    // a star inside a name is the name's
      {"Structures/*/Inf spawn chance / cell", kStructures, kAll, 20},
      {"Units/*/Air/Ground", 0, 0, 0, false, "no field \"Air/Ground\""},
      {"Units/Air/Ground/*", kUnits, 5, kAll},
      // A label that ends with "*", written with and without it, or by number.
      {"Units/Trike/Is factory", kUnits, 0, 5, true},
      {"Units/Trike/Is factory*", kUnits, 0, 5, false},
      {"Units/Trike/Is factory *", kUnits, 0, 5, false},
      {"Units/Trike/#5", kUnits, 0, 5, false},
      {"Structures/*/CHOAM status", kStructures, kAll, 34, true},
      {"Units/Trike/Cost*", kUnits, 0, 24, false},  // the star is optional, not the label's
      // What names nothing.
      {"*/Trike/Cost", 0, 0, 0, false, "no section \"*\""},
      {"Units/*", 0, 0, 0, false, "\"Units/*\" is not Section/Item/Field"},
      {"Units/*/Price", 0, 0, 0, false, "no field \"Price\" in Units (fields #0..#73)"},
      {"Units/**/Cost", 0, 0, 0, false, "no item \"**\" in Units (items #0..#26)"},
      {"Units/Trike/", 0, 0, 0, false, "no field \"\" in Units"},
      {"Units/Trike/**", 0, 0, 0, false, "no field \"**\""},
  };
  const testing::OpenGame open(starredNames());
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.text);
    const PatternResolution resolution = resolvePathPattern(open.game, c.text);
    if (c.error != nullptr) {
      EXPECT_FALSE(resolution.pattern);
      EXPECT_NE(resolution.error.find(c.error), std::string::npos) << resolution.error;
      continue;
    }
    ASSERT_TRUE(resolution.pattern) << resolution.error;
    const PathPattern& pattern = *resolution.pattern;
    EXPECT_EQ(pattern.section, c.section);
    EXPECT_EQ(pattern.item, c.item == kAll ? std::nullopt : std::optional<int>(c.item));
    EXPECT_EQ(pattern.field, c.field == kAll ? std::nullopt : std::optional<int>(c.field));
    EXPECT_EQ(pattern.labelStarLeftOut, c.labelStarLeftOut);
    EXPECT_EQ(resolveFieldPath(open.game, c.text).path.has_value(), pattern.isOneField());
  }
}

// Items in index order, each with its fields in table order: every field of the section
// once, on every release.
TEST(PathPattern, ExpandsItemsInIndexOrderThenFieldsInTableOrder) {
  for (int version = 0; version < kVersionCount; ++version) {
    const testing::OpenGame open(builder::makeSampleImage(version));
    for (int s = kFirstSection; s <= kLastSection; ++s) {
      SCOPED_TRACE(std::to_string(version) + " " + std::string(sectionDef(s).label));
      const std::vector<FieldPath> fields =
          expandPattern(open.game, {s, std::nullopt, std::nullopt});
      const int perItem = lastFieldIndex(s) + 1;
      ASSERT_EQ(fields.size(), static_cast<std::size_t>(open.game.itemCount(s) * perItem));
      for (std::size_t k = 0; k < fields.size(); ++k) {
        ASSERT_EQ(fields[k].section, s);
        ASSERT_EQ(fields[k].item, static_cast<int>(k) / perItem);
        ASSERT_EQ(fields[k].field, static_cast<int>(k) % perItem);
      }
      const std::vector<FieldPath> column = expandPattern(open.game, {s, std::nullopt, 0});
      ASSERT_EQ(column.size(), static_cast<std::size_t>(open.game.itemCount(s)));
      EXPECT_EQ(column.back().item, open.game.itemCount(s) - 1);
      EXPECT_EQ(expandPattern(open.game, {s, 1, perItem - 1}).size(), 1u);
    }
  }
}

// The path printed for each field of "Units/*/*" names that field again: the unit named "*"
// (which a path reads as every unit) and the repeated label are printed as #N.
TEST(PathPattern, EveryPrintedPathNamesItsFieldAgain) {
  const testing::OpenGame open(starredNames());
  const ReadBatch batch(open.game.file);
  EXPECT_EQ(itemPathName(open.game, kUnits, 3), "#3");
  EXPECT_EQ(itemPathName(open.game, kUnits, 4), "#4");
  EXPECT_EQ(itemPathName(open.game, kUnits, 8), "Tri*");
  EXPECT_EQ(fieldPathName(kUnits, 5), "Is factory*");
  EXPECT_EQ(fieldPathName(kUnits, 49), "#49");  // "(Unused bit flag 01)" is field 41 too
  for (const FieldPath& path : expandPattern(open.game, {kUnits, std::nullopt, std::nullopt})) {
    const std::string printed = gameTextForTerminal(fieldPathText(open.game, path));
    const PathResolution back = resolveFieldPath(open.game, printed);
    ASSERT_TRUE(back.path) << printed << ": " << back.error;
    ASSERT_EQ(back.path->item, path.item) << printed;
    ASSERT_EQ(back.path->field, path.field) << printed;
  }
}

}  // namespace
}  // namespace vorn
