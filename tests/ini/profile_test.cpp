// The profile: the file F7 writes, the round trip, and what each kind of line F8 reads
// does to the game file, byte for byte.
#include "ini/profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <set>

#include "builder/game_file_builder.h"
#include "ini/profile_reader.h"
#include "model/catalogue.h"
#include "support/child_process.h"
#include "support/game_fixture.h"
#include "values/value_text.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::OpenGame;

constexpr int kRelease = 3;  // 1.07-US: 27 units, 19 structures

// Unit and structure field indices of both key sets.
constexpr int kCost = 24, kBuildTime = 25, kHitPoints = 21, kSight = 22, kTechLevel = 26,
              kAiPriority = 36, kThreat = 37, kIconOrder = 28;
constexpr int kRange = 69, kDamage = 70, kRateOfFire = 68, kSpeed = 61;
// The order of each array is the order of the numbers on a profile line. Under [Construct] the
// first number goes to cost and the eighth to icon order; kCombatFields does the same for
// [Combat].
constexpr std::array<int, 8> kConstructFields{kCost,      kBuildTime,  kHitPoints, kSight,
                                              kTechLevel, kAiPriority, kThreat,    kIconOrder};
constexpr std::array<int, 4> kCombatFields{kRange, kDamage, kRateOfFire, kSpeed};

// Ends every line with CR LF, the last line included, the same way the written profile does.
std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

// Zero or fewer repetitions give an empty string.
std::string repeatLine(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line + "\r\n";
  return text;
}

// Only unit 0 and structure 0 get names. Every other item is written as "<no reference>" with all
// its values zero, one line per item slot.
TEST(ProfileWriter, WritesTheFileAsWrittenByHand) {
  GameImage image(kRelease);
  // The blanks around the name are trimmed in the written line, which reads "Carryall=".
  image.setName(kUnits, 0, "  Carryall ");
  // 0xFFFF and 0xFF appear as 65535 and 255, so the values are written unsigned.
  const std::array<std::uint32_t, 8> carryall{1100, 0xFFFF, 300, 4, 2, 10, 5, 0xFF};
  for (int k = 0; k < 8; ++k) image.setField(kUnits, 0, kConstructFields[k], carryall[k]);
  for (int k = 0; k < 4; ++k) image.setField(kUnits, 0, kCombatFields[k], 7 + k);
  // A field outside both key sets never appears in the text.
  image.setField(kUnits, 0, 20, 99);  // not a profile field
  image.setName(kStructures, 0, "Palace");
  image.setField(kStructures, 0, kCost, 2000);
  image.setField(kStructures, 0, kIconOrder, 3);
  OpenGame open(image);

  // The expected layout is: a comment line, an empty line, [Construct] with its key comment, 27
  // unit lines and then 19 structure lines. After that come an empty line and [Combat] with its
  // key comment and 27 unit lines; structures get no combat lines.
  const std::string expected =
      crlf({"; Created with Vorn II Editor 1.0 (created by Brannick)", "", "[Construct]",
            "; Name=Cost,BuildTime,HitPoints,Sight,BuildLevel,BuildPriority,TargetPriority,"
            "SortPriority",
            "Carryall=1100,65535,300,4,2,10,5,255"}) +
      repeatLine("<no reference>=0,0,0,0,0,0,0,0", 26) + crlf({"Palace=2000,0,0,0,0,0,0,3"}) +
      repeatLine("<no reference>=0,0,0,0,0,0,0,0", 18) +
      crlf({"", "[Combat]", "; Name=Range,Damage,RateOfFire,Speed", "Carryall=7,8,9,10"}) +
      repeatLine("<no reference>=0,0,0,0", 26);
  EXPECT_EQ(profileText(open.game), expected);

  const std::string path = profilePath(open.path);
  // The profile is named profile.ini and replaces the last nine characters of the game file's
  // path, so it lands in the same place as the game file.
  EXPECT_EQ(path, open.path.substr(0, open.path.size() - 9) + "profile.ini");
  writeProfile(open.game, path, AtName::ReplaceWhatIsThere);
  EXPECT_EQ(builder::readWholeFile(path),
            std::vector<std::uint8_t>(expected.begin(), expected.end()));
  // Writing the profile leaves every byte of the game file unchanged.
  EXPECT_EQ(open.bytes(), image.bytes());
}

// A profile saved from one file restores every value into another file with the same
// names, and saving then loading changes no byte.
TEST(ProfileRoundTrip, LoadingASavedProfileRestoresEveryValue) {
  const GameImage source = builder::makeSampleImage();
  OpenGame saved(source);
  const std::string path = profilePath(saved.path);
  writeProfile(saved.game, path, AtName::ReplaceWhatIsThere);

  // Every profile field of the copy is overwritten with filler, so only loading can bring the
  // source values back.
  GameImage changed = source;
  for (int unit = 0; unit < 27; ++unit) {
    for (int field : kConstructFields) changed.setField(kUnits, unit, field, 0x5A5A);
    for (int field : kCombatFields) changed.setField(kUnits, unit, field, 0x5A5A);
  }
  for (int structure = 0; structure < 19; ++structure) {
    for (int field : kConstructFields) changed.setField(kStructures, structure, field, 0xA5A5);
  }
  OpenGame target(changed);
  const ProfileLoadReport report = readProfileFile(target.game, path);
  // 27 × 8 + 19 × 8 + 27 × 4 = 216 + 152 + 108 = 476: eight values per unit and per structure,
  // plus four combat values per unit.
  EXPECT_EQ(report.valuesWritten, 27 * 8 + 19 * 8 + 27 * 4);
  EXPECT_TRUE(report.skipped.empty());
  EXPECT_EQ(target.bytes(), source.bytes());

  // Loading the profile into the file it was saved from writes the same values again, so no byte
  // changes.
  readProfileFile(saved.game, path);
  EXPECT_EQ(saved.bytes(), source.bytes());
}

// Every profile field of every unit and structure a value of its own, so that a value
// written into the wrong item or field shows.
void giveDistinctValues(GameImage& image, std::uint32_t seed) {
  // Values step by 3 between fields and by 37 between items, and each combat value is its
  // construct counterpart plus one. With seed 11, the first unit's line begins 11,14, as the check
  // further down expects.
  for (int section : {kUnits, kStructures}) {
    for (int item = 0; item < (section == kUnits ? 27 : 19); ++item) {
      for (int k = 0; k < 8; ++k) {
        const std::uint32_t value = seed + 1000u * static_cast<std::uint32_t>(section) +
                                    37u * static_cast<std::uint32_t>(item) + 3u * k;
        image.setField(section, item, kConstructFields[k], value);
        if (section == kUnits && k < 4) image.setField(section, item, kCombatFields[k], value + 1);
      }
    }
  }
}

// The case: a name that holds CR LF and a section header, one that holds a Ctrl-Z,
// and names with the characters of the profile's syntax. F7 then F8 changes no byte, and
// every line of the profile is one line of printable characters.
TEST(ProfileRoundTrip, NamesWithLineBreaksCtrlZAndSyntaxReadBackAsThemselves) {
  GameImage image = builder::makeSampleImage();
  giveDistinctValues(image, 11);
  // A name holding CR LF and a section header must not break its line or open a section when read
  // back.
  image.setName(kUnits, 0, "Evil\r\n[Construct]");
  image.setName(kUnits, 1, "Half\x1aof it");
  image.setName(kUnits, 2, "[Combat]");
  image.setName(kUnits, 3, "Cost=5;cheap");
  image.setName(kUnits, 4, "^M^J");
  image.setName(kStructures, 0, "Con\nstruct");
  OpenGame open(image);
  const std::string path = profilePath(open.path);
  writeProfile(open.game, path, AtName::ReplaceWhatIsThere);
  const ProfileLoadReport report = readProfileFile(open.game, path);
  EXPECT_TRUE(report.skipped.empty());
  EXPECT_EQ(report.valuesWritten, 27 * 8 + 19 * 8 + 27 * 4);
  EXPECT_EQ(open.bytes(), image.bytes());

  const std::string text = profileText(open.game);
  // The escapes: CR LF become ^M^J, a leading [ becomes ^(, = and ; become ^: and ^, and a literal
  // ^ becomes ^!.
  EXPECT_NE(text.find("\r\nEvil^M^J[Construct]=11,14,"), std::string::npos);
  EXPECT_NE(text.find("\r\n^(Combat]="), std::string::npos);
  EXPECT_NE(text.find("\r\nCost^:5^,cheap="), std::string::npos);
  EXPECT_NE(text.find("\r\n^!M^!J="), std::string::npos);
  std::size_t lines = 0;
  // Every CR must be followed by LF, and every other byte must be printable, so no name splits a
  // line or brings a control byte into the file.
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == '\r') {
      ASSERT_EQ(text.at(at + 1), '\n');
      ++at;
      ++lines;
    } else {
      ASSERT_TRUE(c >= 32 && c != 127) << "byte " << int{c} << " at " << at;
    }
  }
  // Header comment and empty line (2), [Construct] and its key comment (2), 27 + 19 item lines,
  // then an empty line, [Combat] and its key comment (3), and 27 combat lines: 80 in total.
  EXPECT_EQ(lines, 2u + 2u + 27u + 19u + 3u + 27u);
}

// Over names of any bytes (1..255, CR, LF, Ctrl-Z, "[", "]", "=", ";" and "^" among them):
// saving the profile and loading it back changes no byte of the game file, and loaded into
// a file with the same names and other values, it gives every item its own values back
// (but those whose names begin or end with a blank or control byte: a profile names them
// trimmed, and that name is not theirs). Names are distinct, also once trimmed and with
// a..z folded: items that share a name share its lines, the first of them taking them all.
TEST(ProfileRoundTrip, SavingThenLoadingChangesNoByteWhateverTheNames) {
  // A fixed seed makes each round the same on every run of this build.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(1, 255);
  std::uniform_int_distribution<int> length(0, 100);
  const std::string specials = "\r\n\x1a[]=;^ \t";
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    GameImage source = builder::makeSampleImage();
    GameImage target = source;
    std::set<std::string> taken;
    std::vector<std::pair<int, int>> loadable;
    for (int section : {kUnits, kStructures}) {
      for (int item = 0; item < (section == kUnits ? 27 : 19); ++item) {
        std::string name;
        do {
          name.assign(static_cast<std::size_t>(length(random)), ' ');
          for (char& c : name) {
            // A draw of 1 to 95 out of 1 to 255 picks one of the special characters; otherwise the
            // character is any byte from 1 to 255. A name therefore never contains NUL.
            c = byte(random) < 96
                    ? specials[static_cast<std::size_t>(byte(random)) % specials.size()]
                    : static_cast<char>(byte(random));
          }
        } while (taken.contains(upperCase(name)) || taken.contains(upperCase(trimText(name))));
        taken.insert(upperCase(name));
        taken.insert(upperCase(trimText(name)));
        source.setName(section, item, name);
        target.setName(section, item, name);
        // Only names that trimming leaves unchanged can be found again under the name the profile
        // writes.
        if (trimText(name) == name) loadable.emplace_back(section, item);
      }
    }
    giveDistinctValues(source, static_cast<std::uint32_t>(round));
    // The target's values are offset by 5000, so any value the profile fails to restore stays
    // different.
    giveDistinctValues(target, 5000u + static_cast<std::uint32_t>(round));
    // The expected result is the target with the source values on loadable items only. The others
    // keep the target's values.
    GameImage expected = target;
    for (const auto& [section, item] : loadable) {
      for (int field : kConstructFields) {
        expected.setField(section, item, field, source.field(section, item, field));
      }
      if (section != kUnits) continue;
      for (int field : kCombatFields) {
        expected.setField(section, item, field, source.field(section, item, field));
      }
    }

    OpenGame saved(source);
    const std::string path = profilePath(saved.path);
    writeProfile(saved.game, path, AtName::ReplaceWhatIsThere);
    // Loading the profile into the file it came from must change nothing.
    readProfileFile(saved.game, path);
    ASSERT_EQ(saved.bytes(), source.bytes());
    OpenGame loaded(target);
    readProfileFile(loaded.game, path);
    ASSERT_EQ(loaded.bytes(), expected.bytes());
  }
}

// Units 0 Trooper, 1 and 2 Tank, 3 Palace; structures 0 Palace, 1 Wall. Every profile
// field of these items starts non-zero, so that a write of any number shows.
GameImage readerFixture() {
  GameImage image(kRelease);
  const std::array<const char*, 4> units{"Trooper", "Tank", "Tank", "Palace"};
  for (int unit = 0; unit < 4; ++unit) {
    image.setName(kUnits, unit, units[unit]);
    for (int k = 0; k < 8; ++k)
      image.setField(kUnits, unit, kConstructFields[k], 100 + 10 * k + unit);
    for (int k = 0; k < 4; ++k) image.setField(kUnits, unit, kCombatFields[k], 200 + 10 * k + unit);
  }
  image.setName(kStructures, 0, "Palace");
  image.setName(kStructures, 1, "Wall");
  for (int s = 0; s < 2; ++s) {
    for (int k = 0; k < 8; ++k)
      image.setField(kStructures, s, kConstructFields[k], 300 + 10 * k + s);
  }
  return image;
}

struct Change {
  int section, item, field;
  std::uint32_t value;
};

struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<Change> changes;
  // Set only when a field is written twice, since the change list then holds the final values, not
  // one entry per write.
  int written = -1;  // values written, when not one per change
};

// Puts the values on a Trooper line under [Construct], so they land on unit 0.
std::string unitLine(const std::string& values) {
  return "[Construct]\r\nTrooper=" + values;
}

TEST(ProfileReader, EachKindOfLineChangesExactlyItsBytes) {
  // Each case lists only the fields that end up different from the fixture; every other byte must
  // keep its fixture value. "Tank=5,6" and then "Tank=7" write three values, all to unit 1, the
  // first Tank: cost 7 and build time 6. In "$1F4,0x1F4,1F4,X1F4", only the bare 1F4 is not a
  // number, so hit points keep their value.
  const std::vector<ReaderCase> cases{
      {"one number changes only the cost", unitLine("600"), {{kUnits, 0, kCost, 600}}},
      {"all eight in key-set order",
       unitLine("1,2,3,4,5,6,7,8"),
       {{kUnits, 0, kCost, 1},
        {kUnits, 0, kBuildTime, 2},
        {kUnits, 0, kHitPoints, 3},
        {kUnits, 0, kSight, 4},
        {kUnits, 0, kTechLevel, 5},
        {kUnits, 0, kAiPriority, 6},
        {kUnits, 0, kThreat, 7},
        {kUnits, 0, kIconOrder, 8}}},
      {"words after the eighth are ignored",
       unitLine("1,2,3,4,5,6,7,8,9,10"),
       {{kUnits, 0, kCost, 1},
        {kUnits, 0, kBuildTime, 2},
        {kUnits, 0, kHitPoints, 3},
        {kUnits, 0, kSight, 4},
        {kUnits, 0, kTechLevel, 5},
        {kUnits, 0, kAiPriority, 6},
        {kUnits, 0, kThreat, 7},
        {kUnits, 0, kIconOrder, 8}}},
      {"a leading comma does not make a word", unitLine(",600"), {{kUnits, 0, kCost, 600}}},
      {"runs of blanks and commas are one separator",
       unitLine(" 600 ,, ,700"),
       {{kUnits, 0, kCost, 600}, {kUnits, 0, kBuildTime, 700}}},
      {"a word that is no number keeps its field",
       unitLine("abc,700"),
       {{kUnits, 0, kBuildTime, 700}}},
      {"a tab belongs to its word", unitLine("600\t,700"), {{kUnits, 0, kBuildTime, 700}}},
      {"names and sections in any case", "[cOnStRuCt]\r\ntROOPER=600", {{kUnits, 0, kCost, 600}}},
      {"blanks around key, value and section name",
       "[  Construct  ] rest\r\n  Trooper  =  600  ",
       {{kUnits, 0, kCost, 600}}},
      {"a unit wins over a structure of the same name",
       "[Construct]\r\nPalace=600",
       {{kUnits, 3, kCost, 600}}},
      {"a structure under Construct",
       "[Construct]\r\nWall=1,2,3,4,5,6,7,8",
       {{kStructures, 1, kCost, 1},
        {kStructures, 1, kBuildTime, 2},
        {kStructures, 1, kHitPoints, 3},
        {kStructures, 1, kSight, 4},
        {kStructures, 1, kTechLevel, 5},
        {kStructures, 1, kAiPriority, 6},
        {kStructures, 1, kThreat, 7},
        {kStructures, 1, kIconOrder, 8}}},
      {"a structure under Combat", "[Combat]\r\nWall=1,2,3,4", {}},
      {"a unit under Combat",
       "[Combat]\r\nTrooper=1,2,3,4",
       {{kUnits, 0, kRange, 1},
        {kUnits, 0, kDamage, 2},
        {kUnits, 0, kRateOfFire, 3},
        {kUnits, 0, kSpeed, 4}}},
      {"the first of two items with one name; the later line wins",
       "[Construct]\r\nTank=5,6\r\nTank=7",
       {{kUnits, 1, kCost, 7}, {kUnits, 1, kBuildTime, 6}},
       3},
      {"a remark after the values", unitLine("600 ; was 500,700"), {{kUnits, 0, kCost, 600}}},
      {"a comment line", "[Construct]\r\n; Trooper=600", {}},
      {"a value line before any section", "Trooper=600\r\n[Construct]", {}},
      {"a value line after []", "[Construct]\r\n[]\r\nTrooper=600", {}},
      {"an unknown section", "[Construct]\r\n[Extra]\r\nTrooper=600", {}},
      {"a header without ]", "[Construct\r\nTrooper=600", {}},
      {"an unknown name", "[Construct]\r\nTroopers=600", {}},
      {"-1 in the one-byte build icon order",
       unitLine("a,b,c,d,e,f,g,-1"),
       {{kUnits, 0, kIconOrder, 255}}},
      {"65535 and -1 store the same bytes",
       unitLine("65535,-1"),
       {{kUnits, 0, kCost, 0xFFFF}, {kUnits, 0, kBuildTime, 0xFFFF}}},
      {"hexadecimal needs its prefix",
       unitLine("$1F4,0x1F4,1F4,X1F4"),
       {{kUnits, 0, kCost, 500}, {kUnits, 0, kBuildTime, 500}, {kUnits, 0, kSight, 500}}},
      {"binary, octal and signs",
       unitLine("%101,&17,+5,-1"),
       {{kUnits, 0, kCost, 5},
        {kUnits, 0, kBuildTime, 15},
        {kUnits, 0, kHitPoints, 5},
        {kUnits, 0, kSight, 0xFFFF}}},
      {"only the low bytes of a large number",
       unitLine("70000,2147483647,-2147483648,$FFFFFFFF,0,0,0,300"),
       {{kUnits, 0, kCost, 70000 & 0xFFFF},
        {kUnits, 0, kBuildTime, 0xFFFF},
        {kUnits, 0, kHitPoints, 0},
        {kUnits, 0, kSight, 0xFFFF},
        {kUnits, 0, kTechLevel, 0},
        {kUnits, 0, kAiPriority, 0},
        {kUnits, 0, kThreat, 0},
        {kUnits, 0, kIconOrder, 300 & 0xFF}}},
      {"decimal beyond 32 bits is no number", unitLine("2147483648,-2147483649,99999999999"), {}},
      {"LF and CR alone end lines too",
       "[Construct]\nTrooper=600\rTank=7\n",
       {{kUnits, 0, kCost, 600}, {kUnits, 1, kCost, 7}}},
      {"Ctrl-Z ends the line and the text",
       "[Construct]\r\nTrooper=600\x1aTank=7\r\nTank=8",
       {{kUnits, 0, kCost, 600}}},
      {"NUL bytes: trimmed at the ends, no number inside",
       std::string("[Construct]\r\n\0Trooper=600,6\0"
                   "0,700\0\r\nTa\0nk=5",
                   43),
       {{kUnits, 0, kCost, 600}, {kUnits, 0, kHitPoints, 700}}},
      {"the rest of a line beyond 255 characters is skipped",
       unitLine("600" + std::string(244, ' ') + ",700") + "\r\nTank=9",
       {{kUnits, 0, kCost, 600}, {kUnits, 1, kCost, 9}}},
      {"a number cut at character 255",
       unitLine(std::string(244, ' ') + "600" + "99"),
       {{kUnits, 0, kCost, 600}}},
  };
  const GameImage fixture = readerFixture();
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens its own copy of the fixture, so no case sees another's writes.
    OpenGame open(fixture);
    GameImage expected = fixture;
    for (const Change& change : c.changes) {
      expected.setField(change.section, change.item, change.field, change.value);
    }
    const ProfileLoadReport report = readProfile(open.game, c.text);
    EXPECT_EQ(open.bytes(), expected.bytes());
    EXPECT_EQ(report.valuesWritten,
              c.written >= 0 ? c.written : static_cast<int>(c.changes.size()));
  }
}

TEST(ProfileReader, ReportsEverySkippedLineWithItsReason) {
  OpenGame open(readerFixture());
  const std::string text = crlf({
      "; a comment",        // 1
      "Trooper=1",          // 2 no section
      "",                   // 3
      "[Construct]",        // 4
      "Trooper 600",        // 5 no "="
      "Nobody=5",           // 6 unknown name
      "Trooper=600,x,700",  // 7: two values
      "[Extra]",            // 8
      "Trooper=5",          // 9 other section
      "[Combat]",           // 10
      "Wall=1",             // 11 structures have no combat values
      "[]",                 // 12
      "Tank=1",             // 13 no section
  });
  const ProfileLoadReport report = readProfile(open.game, text);
  EXPECT_EQ(report.valuesWritten, 2);
  const std::vector<std::pair<int, ProfileSkip>> expected{
      {2, ProfileSkip::NoSection},    {5, ProfileSkip::NoEquals},     {6, ProfileSkip::UnknownName},
      {9, ProfileSkip::OtherSection}, {11, ProfileSkip::UnknownName}, {13, ProfileSkip::NoSection},
  };
  ASSERT_EQ(report.skipped.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(report.skipped[i].lineNumber, expected[i].first) << i;
    EXPECT_EQ(report.skipped[i].reason, expected[i].second) << i;
    EXPECT_FALSE(skipReasonText(report.skipped[i].reason).empty());
  }
}

// A known name whose values hold no number wrote nothing: the line is reported as skipped.
// A line with at least one number wrote that and is not.
TEST(ProfileReader, ReportsALineWithoutANumberAsSkipped) {
  // A line is reported as NoNumber only when none of its words is a number. "Tank=$G" has a prefix
  // with no hexadecimal digit after it.
  const GameImage fixture = readerFixture();
  OpenGame open(fixture);
  const ProfileLoadReport report = readProfile(open.game, crlf({
                                                              "[Construct]",          // 1
                                                              "Trooper=six hundred",  // 2
                                                              "Tank=",                // 3
                                                              "Wall=x,,y",            // 4
                                                              "Trooper=x,700",        // 5
                                                              "[Combat]",             // 6
                                                              "Tank=$G",              // 7
                                                          }));
  EXPECT_EQ(report.valuesWritten, 1);
  const std::vector<std::pair<int, ProfileSkip>> expected{{2, ProfileSkip::NoNumber},
                                                          {3, ProfileSkip::NoNumber},
                                                          {4, ProfileSkip::NoNumber},
                                                          {7, ProfileSkip::NoNumber}};
  ASSERT_EQ(report.skipped.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(report.skipped[i].lineNumber, expected[i].first) << i;
    EXPECT_EQ(report.skipped[i].reason, expected[i].second) << i;
  }
  EXPECT_EQ(skipReasonText(ProfileSkip::NoNumber), "no value is a number");
  GameImage changed = fixture;
  changed.setField(kUnits, 0, kConstructFields[1], 700);
  EXPECT_EQ(open.bytes(), changed.bytes());
}

TEST(ProfileReader, FindsItemsByNameWithOnlyLettersFolded) {
  GameImage image(kRelease);
  image.setName(kUnits, 4, "Sonic Tank");
  image.setName(kUnits, 5, " Quad");
  image.setName(kUnits, 6,
                "\x8E"
                "gypt");  // code page 437 upper-case A umlaut
  OpenGame open(image);
  // Upper case and lower case letters match, but a trailing blank in the searched name is kept, so
  // "Sonic Tank " finds nothing.
  EXPECT_EQ(findItemByName(open.game, kUnits, "SONIC tank"), 4);
  EXPECT_EQ(findItemByName(open.game, kUnits, "Sonic Tank "), -1);
  EXPECT_EQ(findItemByName(open.game, kUnits, "Quad"), -1) << "item names are not trimmed";
  EXPECT_EQ(findItemByName(open.game, kUnits, " quad"), 5);
  EXPECT_EQ(findItemByName(open.game, kUnits,
                           "\x84"
                           "GYPT"),
            -1)
      << "only a..z fold";
  // Unnamed items read as "<no reference>". The first match in the section is returned, here index
  // 0.
  EXPECT_EQ(findItemByName(open.game, kUnits, "<NO REFERENCE>"), 0);
  // Only the given section is searched.
  EXPECT_EQ(findItemByName(open.game, kStructures, "Sonic Tank"), -1);
}

// Any bytes at all: nothing fails, and only profile fields of units and structures change.
TEST(ProfileReader, ArbitraryBytesChangeNothingButProfileFields) {
  const GameImage fixture = readerFixture();
  OpenGame open(fixture);
  // Marks the bytes of every profile field as allowed to change, using fieldWidth for construct
  // fields and two bytes for each combat field.
  std::vector<bool> mayChange(fixture.size(), false);
  for (int unit = 0; unit < 27; ++unit) {
    for (int field : kConstructFields) {
      const int width = fieldWidth(kUnits, field);
      for (int b = 0; b < width; ++b)
        mayChange[fixture.fieldOffset(kUnits, unit, field) + b] = true;
    }
    for (int field : kCombatFields) {
      for (int b = 0; b < 2; ++b) mayChange[fixture.fieldOffset(kUnits, unit, field) + b] = true;
    }
  }
  for (int structure = 0; structure < 19; ++structure) {
    for (int field : kConstructFields) {
      const int width = fieldWidth(kStructures, field);
      for (int b = 0; b < width; ++b) {
        mayChange[fixture.fieldOffset(kStructures, structure, field) + b] = true;
      }
    }
  }
  // The headers include a lower-case one, an empty one, an unknown one and one without its closing
  // bracket.
  const std::string_view headers[] = {"[Construct]", "[combat]", "[]", "[Extra]", "[Construct"};
  const std::string_view names[] = {"Trooper", "TANK",           "Wall",
                                    "Palace",  "<no reference>", "Nobody"};
  const std::string_view words[] = {"7",
                                    "-1",
                                    "$1F4",
                                    "0x",
                                    "%101",
                                    "&8",
                                    "1F4",
                                    "65536",
                                    "99999999999",
                                    "+",
                                    "",
                                    "\t5",
                                    std::string_view("4\0", 2)};
  const std::string_view separators[] = {",", " ", ",,", " , ", ";", "=", "\t"};
  const std::string_view endings[] = {"\r\n", "\n", "\r", "\n\r", "\x1a"};
  std::uint32_t seed = 12345;
  // The generator is fully defined here, so every run builds the same 300 texts.
  const auto next = [&](std::size_t n) {
    seed = seed * 1103515245u + 12345u;
    // Takes bits 16 to 30 of the new state and reduces them modulo n, which gives 0 to n − 1.
    return static_cast<std::size_t>((seed >> 16) & 0x7FFF) % n;
  };
  int written = 0;
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int line = 0; line < 12; ++line) {
      if (next(3) == 0) {
        text += headers[next(std::size(headers))];
      } else {
        text += names[next(std::size(names))];
        text += "=";
        // Zero to ten words, each followed by a separator, so a line may also end with one.
        for (std::size_t w = next(11); w > 0; --w) {
          text += words[next(std::size(words))];
          text += separators[next(std::size(separators))];
        }
      }
      // One line in ten gets up to 399 copies of a single random byte, enough to run past the
      // 255-character limit.
      if (next(10) == 0) text += std::string(next(400), static_cast<char>(next(256)));
      // Ctrl-Z is the last ending in the array and is only reachable when next(20) is 0, so most
      // texts keep going past each line.
      text += endings[next(std::size(endings) - (next(20) == 0 ? 0 : 1))];
    }
    // A few bytes anywhere replaced by any byte.
    for (std::size_t flips = next(4); flips > 0 && !text.empty(); --flips) {
      text[next(text.size())] = static_cast<char>(next(256));
    }
    written += readProfile(open.game, text).valuesWritten;
  }
  // Summed over all rounds: more than 100 values shows that the generated texts actually reach the
  // field writes.
  EXPECT_GT(written, 100) << "the pieces should make some lines that load";
  const auto after = open.bytes();
  ASSERT_EQ(after.size(), fixture.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (!mayChange[i]) {
      ASSERT_EQ(after[i], fixture.bytes()[i]) << "offset " << i;
    }
  }
}

// Each value a profile line writes is one writeField, which reports it: the reports are the
// values counted, and they account for every byte that changed.
TEST(ProfileReader, EveryValueWrittenIsReportedByWriteField) {
  const GameImage fixture = readerFixture();
  OpenGame open(fixture);
  std::vector<FieldChange> reported;
  // Every writeField call during the load is recorded through this hook.
  open.game.onFieldWrite = [&](const FieldChange& change) { reported.push_back(change); };
  const ProfileLoadReport report = readProfile(
      open.game, crlf({"[Construct]", "Trooper=1,2,3", "Palace=9,$FFFF", "[Combat]", "TANK=4,5"}));
  // Trooper writes 3 values, Palace writes 2 (to unit 3, since units win over structures), and
  // TANK writes 2 combat values: 7 in total.
  EXPECT_EQ(report.valuesWritten, 7);
  ASSERT_EQ(reported.size(), 7u);
  std::vector<std::uint8_t> expected = fixture.bytes();
  for (const FieldChange& change : reported) {
    for (int k = 0; k < change.count; ++k)
      expected[change.address + k] = byteOf(change.newValue, k);
  }
  EXPECT_TRUE(open.bytes() == expected) << "a change that writeField did not report";
}

// A profile of 100 MB whose first line is "x" and 100 MB of NUL bytes (a sparse file): read with
// 32 MB of address space to spare, the line is cut at 255 characters and the lines after
// it still load.
TEST(ProfileReader, AProfileOfAnySizeIsReadInBoundedMemory) {
  // The 32 MB limit below only has an effect where the child's address space can be limited.
  if (testing::addressSpaceIsUnlimited()) GTEST_SKIP() << "AddressSanitizer reserves the space";
  constexpr off_t kSize = 100 * 1024 * 1024;
  const std::string path = testing::tempPath("profile.ini");
  const std::string tail = "\r\n[Construct]\r\nTrooper=600\r\n";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // Extending the file to 100 MB leaves a hole that reads as NUL bytes. The tail is then written
  // at offset kSize, just after that hole.
  ASSERT_EQ(::ftruncate(fd, kSize), 0);
  ASSERT_EQ(::pwrite(fd, "x", 1, 0), 1);
  ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), kSize), static_cast<ssize_t>(tail.size()));
  ::close(fd);
  const GameImage fixture = readerFixture();
  OpenGame open(fixture);
  // The child gets 20 seconds and 32 MB of address space to spare. An empty outcome means it
  // finished in time and its check returned true.
  const std::string outcome = testing::runInChild(
      [&] {
        const ProfileLoadReport report = readProfileFile(open.game, path);
        return report.file == TextFileRead::Done && report.valuesWritten == 1 &&
               report.skipped.size() == 1 && report.skipped[0].lineNumber == 1;
      },
      {20, 32 * 1024 * 1024});
  EXPECT_EQ(outcome, "");
  // The parent must see the cost written in the child in its own view of the game file.
  GameImage expected = fixture;
  expected.setField(kUnits, 0, kCost, 600);
  EXPECT_EQ(open.bytes(), expected.bytes());
}

}  // namespace
}  // namespace vorn
