// Reading the rules dump's lines back: which line is what, for the dump as written and as a
// text editor may leave it.
#include "ini/rules_reader.h"

#include <gtest/gtest.h>

#include "builder/game_file_builder.h"
#include "ini/rules_dump.h"
#include "model/catalogue.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

TEST(RulesReader, EachKindOfLine) {
  struct Case {
    std::string line;
    RulesLineKind kind;
    std::string name;
    std::string value;
  };
  const Case cases[] = {
      {"", RulesLineKind::Blank, "", ""},
      {" \t ", RulesLineKind::Blank, "", ""},
      {"; Rules dump for version", RulesLineKind::Comment, "", ""},
      {"[Trike]", RulesLineKind::Item, "Trike", ""},
      {"  [Siege Tank]  ", RulesLineKind::Item, "Siege Tank", ""},
      {"[]", RulesLineKind::Item, "", ""},
      {"[a]b]", RulesLineKind::Item, "a]b", ""},
      {"Cost                    = 150", RulesLineKind::Field, "Cost", "150"},
      {"Is factory            * = Yes", RulesLineKind::Field, "Is factory            *", "Yes"},
      {"Cost=150", RulesLineKind::Field, "Cost", "150"},
      {"Name = a = b", RulesLineKind::Field, "Name", "a = b"},
      {"Sidebar icon = ", RulesLineKind::Field, "Sidebar icon", ""},
      {"= 5", RulesLineKind::Unreadable, "", ""},
      {"Cost 150", RulesLineKind::Unreadable, "", ""},
      {"[Trike", RulesLineKind::Unreadable, "", ""},
      {std::string(kMaxRulesLineLength + 1, 'x'), RulesLineKind::TooLong, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    RulesReader reader{kUnits};
    const RulesLine read = readRulesLine(reader, c.line);
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_EQ(read.name, c.name);
    EXPECT_EQ(read.value, c.value);
  }
}

// A section starts at the comment of a section after the current one; the comment of one
// already passed (or the current one) is only a comment.
TEST(RulesReader, SectionsComeInCatalogueOrder) {
  RulesReader reader;
  EXPECT_EQ(readRulesLine(reader, "; Units").section, kUnits);
  EXPECT_EQ(readRulesLine(reader, ";units ").kind, RulesLineKind::Comment);
  EXPECT_EQ(readRulesLine(reader, "; Movement").kind, RulesLineKind::Comment);
  const RulesLine files = readRulesLine(reader, "; Files");
  EXPECT_EQ(files.kind, RulesLineKind::Section);
  EXPECT_EQ(files.section, kFiles);
  EXPECT_EQ(reader.section, kFiles);
}

// The whole dump of a file: every section line once, in order, and one item line per item.
TEST(RulesReader, ADumpGivesEverySectionAndItem) {
  builder::GameImage image(3);
  image.nameAllItems();
  testing::OpenGame open(image);
  RulesReader reader;
  std::vector<int> sections;
  std::vector<int> items(kLastSection + 2, 0);
  int fields = 0;
  forEachLine(rulesDumpText(open.game), kRulesLineRules, [&](std::string_view line) {
    const RulesLine read = readRulesLine(reader, line);
    if (read.kind == RulesLineKind::Section) sections.push_back(read.section);
    if (read.kind == RulesLineKind::Item) ++items[*reader.section + 1];
    if (read.kind == RulesLineKind::Field) ++fields;
    EXPECT_NE(read.kind, RulesLineKind::Unreadable) << line;
  });
  int expectedFields = 0;
  for (int s = kFirstSection; s <= kLastSection; ++s) {
    EXPECT_EQ(sections.at(s - kFirstSection), s);
    EXPECT_EQ(items[s + 1], open.game.itemCount(s));
    expectedFields += open.game.itemCount(s) * (lastFieldIndex(s) + 1);
  }
  EXPECT_EQ(fields, expectedFields);
}

}  // namespace
}  // namespace vorn
