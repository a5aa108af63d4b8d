// The rules dump: lines written out by hand for a small fixture, the structure of a whole
// release's dump, and the description-line and name rules.
#include "ini/rules_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "builder/game_file_builder.h"
#include "ini/ini_text.h"
#include "model/catalogue.h"
#include "support/game_fixture.h"
#include "values/value_text.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::OpenGame;

// Checks the rules dump of game images built in memory. It checks the exact CR LF text for a small
// demo-version fixture and the section, item and key-line layout of each release's full dump. It
// also checks the header's description lines, the dump path and its shortened form, and that
// control bytes in names and values stay inside their own line. Fixtures are built with GameImage
// by section, item and field index, opened through OpenGame and turned into text by rulesDumpText.
// crlf and splitLines convert between line lists and that text.
constexpr int kDemoCd = 1;

// Lines ended by CR LF, joined.
std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    // Every line, the last included, gets a terminator, so an empty list gives an empty string and
    // a single empty line gives just CR LF.
    text.append("\r\n");
  }
  return text;
}

// Splits a text at CR LF; a lone CR or LF fails the test.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // Text after the last CR LF is reported and dropped rather than returned as a line.
    if (end == std::string::npos) {
      ADD_FAILURE() << "text does not end with CR LF";
      break;
    }
    const std::string line = text.substr(start, end - start);
    // A bare CR or LF left inside a line would mean some text split a dump line.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    lines.push_back(line);
    // Skips both terminator bytes; an empty text yields an empty vector.
    start = end + 2;
  }
  return lines;
}

// Only Movement item 0, Houses item 1 and Actions items 2 and 3 get names or fields; every other
// item keeps defaults, which the expected text shows as <no reference>, 0 or None.
GameImage dumpFixture() {
  GameImage image(kDemoCd);
  image.setName(kMovement, 0, "Foot");
  // Houses item 1: every kind of value of the section.
  image.setName(kHouses, 1, "  Atreides ");
  image.setField(kHouses, 1, 1, 128);     // Weakness to deviation
  // The dump reads this field as signed, so 0xFFFF appears as -1.
  image.setField(kHouses, 1, 2, 0xFFFF);  // LemonFactor
  // The dump shows this value with damage one higher: 0 gives damage=1 and 3 gives damage=4.
  image.setField(kHouses, 1, 3, 3);       // Decay factor
  image.setField(kHouses, 1, 4, 144);
  image.setField(kHouses, 1, 5, 500);
  image.setField(kHouses, 1, 7, 0x4220);  // voice letter: a blank in the low byte
  image.setField(kHouses, 1, 8, 2);       // Fremen
  image.setField(kHouses, 1, 9, 23);      // a music track without a listed name
  // In this music field 0xFFFF appears as "None", while 23 above appears as the bare number.
  image.setField(kHouses, 1, 10, 0xFFFF);
  image.setField(kHouses, 1, 11, 38);  // one past the last music track
  // The field holds the returned reference, and the dump prints the referenced text VOICE.PAK.
  image.setField(kHouses, 1, 12, image.addStringReference("VOICE.PAK"));
  // Actions items 2 and 3.
  image.setField(kActions, 2, 0, 7);
  image.setName(kActions, 2, "Retreat");
  image.setField(kActions, 2, 2, 1);
  image.setField(kActions, 2, 3, 2);
  image.setField(kActions, 2, 4, 3);
  // Voices item 3 is named so that field 4 = 3 of Actions item 2 resolves to RETREAT.VOC.
  image.setName(kVoices, 3, "RETREAT.VOC");
  // An empty name prints as "[]" and an empty value, unlike an unset name, which prints <no
  // reference>.
  image.setName(kActions, 3, "");
  image.setField(kActions, 3, 2, 7);
  image.setField(kActions, 3, 3, 1);
  // 0xFFFF in the response sound field prints as "None".
  image.setField(kActions, 3, 4, 0xFFFF);
  return image;
}

TEST(RulesDump, HeaderHousesAndActionsAsWrittenByHand) {
  OpenGame open(dumpFixture());
  const std::string text = rulesDumpText(open.game);

  // The header gives the version name, the editor line and the description lines framed by ";"
  // lines, then two empty lines before the first section label.
  const std::string header = crlf({
      "; Rules dump for version \"DEMO-CD\" (Demo version from the Marrowdeep CD)",
      "; Created with Vorn II Editor 1.0 (created by Brannick)",
      ";",
      "; This version has no ingame demo, but just loops",
      "; the game intro. Because of this, all the",
      "; undoubtedly magnificent edits you're planning",
      "; to make have no significance at all.",
      "; Go do something more productive.",
      ";",
      "",
      "",
      "; Movement",
      "",
      "[Foot]",
      "Name string reference   = Foot",
      "",
      "[<no reference>]",
      "Name string reference   = <no reference>",
  });
  // Only the header and the first section are compared here; the rest of the text is checked
  // below.
  EXPECT_EQ(text.substr(0, header.size()), header);

  const std::string houses = crlf({
      "",
      "",
      "; Houses",
      "",
      "[<no reference>]",
      "Name string reference   = <no reference>",
      "Weakness to deviation   = 0/256   (0%)",
      "LemonFactor (?)         = 0",
      "Decay factor            = 0 (damage=1)",
      "Radar color index       = 0",
      "Palace recharge time    = 0",
      "Frigate delay time      = 0",
      "Voice prefix letter     = ",
      "Palace special ability  = None",
      "Win music               = None (0)",
      "Lose music              = None (0)",
      "Mentat music            = None (0)",
      "House voice reference   = <no reference>",
      "",
      "[Atreides]",
      "Name string reference   =   Atreides",
      "Weakness to deviation   = 128/256 (50%)",
      "LemonFactor (?)         = -1",
      "Decay factor            = 3 (damage=4)",
      "Radar color index       = 144",
      "Palace recharge time    = 500",
      "Frigate delay time      = 0",
      "Voice prefix letter     = ",
      "Palace special ability  = Fremen",
      "Win music               = 23",
      "Lose music              = None",
      "Mentat music            = <Invalid>",
      "House voice reference   = VOICE.PAK",
      "",
      "[<no reference>]",
  });
  // The match starts at the CR LF ending the second blank line, so stepping back 2 bytes starts
  // the compare at the first blank line, which the expected text's two leading empty strings stand
  // for.
  const std::size_t housesAt = text.find("\r\n; Houses\r\n");
  ASSERT_NE(housesAt, std::string::npos);
  // The expected text ends at the next item's header, so it also proves that Houses item 1 is
  // followed by a default item.
  EXPECT_EQ(text.substr(housesAt - 2, houses.size()), houses);

  const std::string actions = crlf({
      "",
      "",
      "; Actions",
      "",
      "[<no reference>]",
      "Name ID                 = 0",
      "Name string reference   = <no reference>",
      "Action interrupt mode   = 0 - Finish action cycle",
      "Sidebar mode            = <Unknown>",
      "Response sound          = <no reference>",
      "",
      "[<no reference>]",
      "Name ID                 = 0",
      "Name string reference   = <no reference>",
      "Action interrupt mode   = 0 - Finish action cycle",
      "Sidebar mode            = <Unknown>",
      "Response sound          = <no reference>",
      "",
      "[Retreat]",
      "Name ID                 = 7",
      "Name string reference   = Retreat",
      "Action interrupt mode   = 1 - Interrupt action",
      "Sidebar mode            = Place structure   (CRASHES)",
      "Response sound          = RETREAT.VOC",
      "",
      "[]",
      "Name ID                 = 0",
      "Name string reference   = ",
      "Action interrupt mode   = 7 - <Unknown>",
      "Sidebar mode            = Select target",
      "Response sound          = None",
      "",
      "[<no reference>]",
  });
  const std::size_t actionsAt = text.find("\r\n; Actions\r\n");
  ASSERT_NE(actionsAt, std::string::npos);
  // Same back-step of 2 as for Houses; the default items 0 and 1 show that interrupt mode 0 and
  // sidebar mode 0 have their own texts.
  EXPECT_EQ(text.substr(actionsAt - 2, actions.size()), actions);
}

// For every release: the order of sections and items, "=" in column 25, the end of the
// file, and the same file on a second run.
TEST(RulesDump, StructureOfAWholeReleaseDump) {
  for (int release = 0; release < kVersionCount; ++release) {
    SCOPED_TRACE("release " + std::to_string(release));
    GameImage image(release);
    image.nameAllItems();
    OpenGame open(image);
    const std::string path = testing::tempPath("rules.ini");
    // The written file must equal rulesDumpText, and a second write over it must give the same
    // bytes.
    writeRulesDump(open.game, path, AtName::Follow);
    const std::string text = rulesDumpText(open.game);
    const auto written = builder::readWholeFile(path);
    ASSERT_EQ(std::string(written.begin(), written.end()), text);
    writeRulesDump(open.game, path, AtName::Follow);
    EXPECT_EQ(builder::readWholeFile(path), written);
    // Dumping must leave the opened game's bytes unchanged.
    EXPECT_EQ(open.bytes(), image.bytes()) << "the game file is only read";

    const std::vector<std::string> lines = splitLines(text);
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != "") ++at;  // the header
    int keyLines = 0;
    for (int section = kFirstSection; section <= kLastSection; ++section) {
      const SectionDef& def = sectionDef(section);
      ASSERT_LT(at + 2, lines.size());
      EXPECT_EQ(lines[at], "");
      EXPECT_EQ(lines[at + 1], "");
      EXPECT_EQ(lines[at + 2], "; " + std::string(def.label));
      at += 3;
      for (int item = 0; item < open.game.itemCount(section); ++item) {
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at], "");
        // Named sections carry the builder's names; Terrain and Music their fixed ones.
        const std::string name = def.nameField >= 0
                                     ? std::string(def.label) + " " + std::to_string(item)
                                     : trimText(itemName(open.game, section, item));
        EXPECT_EQ(lines[at + 1], "[" + name + "]");
        at += 2;
        for (int f = 0; f <= lastFieldIndex(section); ++f, ++at) {
          ASSERT_LT(at, lines.size());
          const std::string& line = lines[at];
          // Field labels are 23 characters wide, so label plus " = " fills 26 characters and "="
          // sits at index 24, the 25th column.
          ASSERT_GE(line.size(), 26u) << line;
          EXPECT_EQ(line.substr(0, 26), std::string((*def.fields)[f].label) + " = ");
          EXPECT_EQ(line.find('='), 24u) << line;
          ++keyLines;
        }
      }
    }
    // No trailing blank line follows the last key line.
    EXPECT_EQ(at, lines.size()) << "the last key line ends the file";
    // The dump ends with field 13 of the Files section.
    EXPECT_EQ(lines.back().substr(0, 23), (*sectionDef(kFiles).fields)[13].label);
    // A lower bound that fails if whole sections or items were skipped.
    EXPECT_GT(keyLines, 2000);
  }
}

TEST(RulesDump, DescriptionLinesUpToTheLastFilledOfSeven) {
  struct Case {
    const char* name;
    // Eight slots are given, but the cases show that the eighth is never written.
    std::array<std::string_view, 8> lines;
    std::string expected;  // the lines between the editor line and the end of the header
  };
  // Empty lines among filled ones are skipped, and the ";" lines before and after are always
  // written, even when no description line is.
  const std::vector<Case> cases{
      {"all empty", {}, crlf({";", ";"})},
      {"only line 8, which is never written",
       {"", "", "", "", "", "", "", "eight"},
       crlf({";", ";"})},
      {"line 5 empty among filled",
       {"one", "two", "three", "four", "", "six", "", ""},
       crlf({";", "; one", "; two", "; three", "; four", "; six", ";"})},
      {"lines 1 and 7",
       {"one", "", "", "", "", "", "seven", "eight"},
       crlf({";", "; one", "; seven", ";"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Catalogue entry 3 is copied so that only its description lines differ between cases.
    GameVersion version = versionCatalogue()[3];
    version.descriptionLines = c.lines;
    EXPECT_EQ(rulesDumpHeaderText(version),
              crlf({"; Rules dump for version \"1.07-US\" (United States v1.07)",
                    "; Created with Vorn II Editor 1.0 (created by Brannick)"}) +
                  c.expected);
  }
}

TEST(RulesDump, PathBesideTheGameFileAndItsShortForm) {
  OpenGame open{GameImage(kDemoCd)};
  // A 300-character directory is kept whole; only the file name is replaced.
  const std::string directory = "/" + std::string(300, 'd') + "/";
  EXPECT_EQ(rulesDumpPath(open.game, directory + "VORN2.EXE"), directory + "rules-DEMO-CD.ini");
  EXPECT_EQ(rulesDumpPath(open.game, "VORN2.EXE"), "rules-DEMO-CD.ini");
  // A drive prefix without a slash is kept in front of the new name.
  EXPECT_EQ(rulesDumpPath(open.game, "C:VORN2.EXE"), "C:rules-DEMO-CD.ini");

  const std::string head = "/games/vorn2/" + std::string(14, 'h');  // 27 characters
  const std::string tail = std::string(16, 't') + "/rules-1.ini";   // 28 characters
  // At 58 characters a path is left alone. Any longer path keeps its first 27 and last 28
  // characters around "...", so the result is 58 characters again.
  const std::string whole = head + "mid" + tail;                    // 58 characters
  ASSERT_EQ(whole.size(), 58u);
  EXPECT_EQ(shortenPath(whole), whole);
  EXPECT_EQ(shortenPath(head + "midd" + tail), head + "..." + tail);
  EXPECT_EQ(shortenPath(head + std::string(200, 'm') + tail), head + "..." + tail);
  // Blanks at the cut are dropped from both pieces.
  const std::string spaced =
      std::string(25, 'a') + "  " + "midd" + std::string(3, ' ') + std::string(25, 'z');
  // 25 + 2 + 4 + 3 + 25 = 59 characters. The first 27 end in two blanks and the last 28 start with
  // three, and both runs are trimmed, leaving 25 + 3 + 25.
  EXPECT_EQ(shortenPath(spaced), std::string(25, 'a') + "..." + std::string(25, 'z'));
  EXPECT_EQ(shortenPath(""), "");
}

// Names and values that hold line breaks, Ctrl-Z, ESC, BEL and DEL: every line of the dump
// stays one line, no section or item is injected, and no such byte reaches the file.
TEST(RulesDump, HostileTextsNeitherSplitNorInjectLines) {
  GameImage plain(3);
  plain.nameAllItems();
  // The hostile image is a copy of the plain one, so every line difference comes from the names
  // and fields changed below.
  GameImage hostile = plain;
  hostile.setName(kUnits, 0, "Evil\r\n[Construct]");
  hostile.setName(kUnits, 1, "Red\x1b[31m\x07\r\n\r\n; Houses");
  hostile.setName(kStructures, 2, "Wall\x1a\x7f");
  hostile.setName(kFiles, 0, "A\n.PAK");
  hostile.setField(kHouses, 1, 7, 0x427F);  // voice letter: DEL in the low byte
  hostile.setField(kHouses, 1, 12, hostile.addStringReference("VOICE\r\n[Houses]\r\nX = 1"));
  OpenGame before(plain);
  OpenGame after(hostile);
  const std::vector<std::string> plainLines = splitLines(rulesDumpText(before.game));
  const std::vector<std::string> lines = splitLines(rulesDumpText(after.game));
  // An equal line count shows that no text split a line or added a section or item.
  ASSERT_EQ(lines.size(), plainLines.size());
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const char c : lines[i]) {
      // Bytes 128 and up pass through the unsigned cast; only bytes below 32 and DEL are rejected.
      ASSERT_TRUE(static_cast<unsigned char>(c) >= 32 && c != 127)
          << "line " << i << ": " << lines[i];
    }
    if (lines[i] != plainLines[i]) {
      // Only the texts of the changed names and values differ, each in its own line.
      EXPECT_NE(lines[i].find('^'), std::string::npos) << lines[i];
      changed.push_back(lines[i]);
    }
  }
  for (const std::string_view line : {
           "[Evil^M^J[Construct]]",
           "[Red^[[31m^G^M^J^M^J; Houses]",
           "[Wall^Z^?]",
           "Voice prefix letter     = ^?",
           "House voice reference   = VOICE^M^J[Houses]^M^JX = 1",
           "[A^J.PAK]",
       }) {
    // Each escaped line must appear among the changed lines, so every changed name and value keeps
    // its own single line.
    EXPECT_TRUE(std::find(changed.begin(), changed.end(), line) != changed.end()) << line;
  }
}

}  // namespace
}  // namespace vorn
