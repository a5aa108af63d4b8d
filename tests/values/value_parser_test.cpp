// The values of the command line: what --get prints of a field, raw or as its full text,
// --set reads back as the very bytes the field holds, on every release and on files whose
// values are anything but plausible; the notations that make that possible.
#include "values/value_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>

#include "builder/game_file_builder.h"
#include "model/catalogue.h"
#include "platform/terminal_text.h"
#include "support/game_fixture.h"
#include "values/choice_list.h"
#include "values/value_text.h"

namespace vorn {
namespace {

using builder::GameImage;

// The sample of every release, and two files of odd values of each.
std::vector<GameImage> everyKindOfFile() {
  std::vector<GameImage> images;
  for (int version = 0; version < kVersionCount; ++version) {
    images.push_back(builder::makeSampleImage(version));
    images.push_back(builder::makeOddImage(version, 17u + static_cast<unsigned>(version)));
    images.push_back(builder::makeOddImage(version, 1000u + static_cast<unsigned>(version)));
  }
  return images;
}

const DataTypeInfo& typeAt(const FieldPath& path) {
  return dataType((*sectionDef(path.section).fields)[path.field].type);
}

void forEachField(const Game& game, const std::function<void(const FieldPath&)>& visit) {
  const ReadBatch reads(game.file);
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    for (int item = 0; item < game.itemCount(section); ++item) {
      for (int field = 0; field <= lastFieldIndex(section); ++field) {
        if (isDataType((*sectionDef(section).fields)[field].type)) visit({section, item, field});
      }
    }
  }
}

// What the field's bytes (a flag: its bit) become when write is made over old.
std::uint32_t madeOver(std::uint32_t old, const FieldWrite& write) {
  return ((old & write.keepMask) | (write.value & ~write.keepMask)) & widthMask(write.count);
}

// Whether write, made over old, leaves the field holding what it holds now: the flag's bit
// for a flag, the bytes the write reaches otherwise (a letter leaves the second byte of its
// field alone).
bool restoresField(const Game& game, const FieldPath& path, const FieldWrite& write,
                   std::uint32_t old) {
  const std::uint32_t now = game.file.readLittleEndian(write.address, write.count);
  const DataTypeInfo& type = typeAt(path);
  if (type.display == Display::FlagName) {
    const std::uint32_t bit = 1u << type.list.bit;
    return (madeOver(old, write) & bit) == (now & bit);
  }
  return madeOver(old, write) == now;
}

std::string where(const Game& game, const FieldPath& path) {
  return std::string(game.version().key) + " " + std::string(sectionDef(path.section).label) +
         " #" + std::to_string(path.item) + " field #" + std::to_string(path.field);
}

TEST(RawValues, EveryFieldOfEveryFileReadsBackAsItsBytes) {
  for (const GameImage& image : everyKindOfFile()) {
    testing::OpenGame open(image);
    const Game& game = open.game;
    forEachField(game, [&](const FieldPath& path) {
      const std::string raw = rawValueText(game, path);
      const ParsedValue parsed = parseFieldValue(game, path, raw);
      SCOPED_TRACE(where(game, path) + " = " + raw);
      if (typeAt(path).editor == Editor::ScriptListing) {
        EXPECT_FALSE(parsed.write);
        EXPECT_NE(parsed.error.find("read-only"), std::string::npos) << parsed.error;
        return;
      }
      ASSERT_TRUE(parsed.write) << parsed.error;
      const std::uint32_t now = game.file.readLittleEndian(parsed.write->address, 4);
      // The same bytes whatever the field held before: no bit is left to the old value.
      EXPECT_TRUE(restoresField(game, path, *parsed.write, now));
      if (typeAt(path).display != Display::FlagName) {
        EXPECT_EQ(parsed.write->count, fieldWidth(path.section, path.field));
        if (raw.starts_with(kRawPrefix)) {
          EXPECT_TRUE(restoresField(game, path, *parsed.write, ~now));
        }
      }
    });
  }
}

// Why the full text of a field names no single stored value, when it does not: the
// exceptions the manual lists. Empty when the text names one.
std::string ambiguity(const Game& game, const FieldPath& path, const std::string& text) {
  const DataTypeInfo& type = typeAt(path);
  const auto repeated = [&](int target, int item) {
    const std::string name = itemName(game, target, item);
    if (trimText(name).empty() || name.find(',') != std::string::npos ||
        sameTrimmedName(name, "(none)") || sameTrimmedName(name, "None") ||
        indexForm(trimText(name)) >= 0 || name.starts_with(kRawPrefix)) {
      return true;
    }
    for (int other = 0; other < item; ++other) {
      if (sameTrimmedName(itemName(game, target, other), name)) return true;
    }
    return false;
  };
  if (type.editor == Editor::ScriptListing) return "read-only";
  if (type.display == Display::Reference && text != "<no reference>") return "a string";
  if (text == "<Unknown>" || text == "<Invalid>") return "no name";
  if (type.display == Display::Letter) {
    const bool letter = text.size() == 1 &&
                        ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    return letter ? "" : "not a letter";
  }
  if (type.display == Display::ItemName) {
    const int value = readFieldSigned(game, path.section, path.item, path.field);
    if (value == -1) return type.list.withNone ? "" : "None outside the list";
    if (type.editor == Editor::PakList && value >= pakFileCount(game)) return "not an archive";
    return repeated(type.list.target, value) ? "a name of several items" : "";
  }
  if (type.display == Display::MemberNames) {
    const SwitchSet members = readSwitchSet(game, path.section, path.item, path.field);
    const int count =
        std::min(game.itemCount(type.list.target), 8 * fieldWidth(path.section, path.field));
    for (int member = 0; member < count; ++member) {
      if (members[member] && repeated(type.list.target, member)) return "a name of several items";
    }
  }
  return "";
}

TEST(TextValues, EveryTextThatNamesOneValueReadsBackAsItsBytes) {
  for (const GameImage& image : everyKindOfFile()) {
    testing::OpenGame open(image);
    const Game& game = open.game;
    forEachField(game, [&](const FieldPath& path) {
      const std::string text = gameTextForTerminal(
          trimRight(valueText(game, path.section, path.item, path.field, false)));
      if (!ambiguity(game, path, text).empty()) return;
      const ParsedValue parsed = parseFieldValue(game, path, text);
      SCOPED_TRACE(where(game, path) + " = " + text);
      ASSERT_TRUE(parsed.write) << parsed.error;
      const std::uint32_t now = game.file.readLittleEndian(parsed.write->address, 4);
      EXPECT_TRUE(restoresField(game, path, *parsed.write, now));
    });
  }
}

// How many of a file's fields can be written, how many of their printed values --set
// accepts, and how many of those write back the bytes the field holds.
struct RoundTripCount {
  int fields = 0;
  int writable = 0;
  int accepted = 0;
  int identical = 0;
};

RoundTripCount countRoundTrips(const Game& game, bool raw) {
  RoundTripCount count;
  forEachField(game, [&](const FieldPath& path) {
    ++count.fields;
    if (typeAt(path).editor == Editor::ScriptListing) return;
    ++count.writable;
    const std::string text = raw ? rawValueText(game, path)
                                 : gameTextForTerminal(trimRight(valueText(
                                       game, path.section, path.item, path.field, false)));
    const ParsedValue parsed = parseFieldValue(game, path, text);
    if (!parsed.write) return;
    ++count.accepted;
    const std::uint32_t now = game.file.readLittleEndian(parsed.write->address, 4);
    if (restoresField(game, path, *parsed.write, now)) ++count.identical;
  });
  return count;
}

// Prints, per release's sample and per file of odd values, the fields and the round trips
// of their raw and their text values: the figures the manual's account of the notations
// rests on. Every raw value of a field that can be written comes back.
TEST(RoundTripCounts, PerFile) {
  std::cout << "file            fields writable | raw: accepted identical | text: accepted "
               "identical\n";
  const std::vector<GameImage> images = everyKindOfFile();
  for (std::size_t k = 0; k < images.size(); ++k) {
    testing::OpenGame open(images[k]);
    const RoundTripCount raw = countRoundTrips(open.game, true);
    const RoundTripCount text = countRoundTrips(open.game, false);
    std::string name = std::string(open.game.version().key) + (k % 3 == 0 ? "" : " odd");
    name.resize(15, ' ');
    std::cout << name << " " << raw.fields << " " << raw.writable << " | " << raw.accepted << " "
              << raw.identical << " | " << text.accepted << " " << text.identical << "\n";
    EXPECT_EQ(raw.accepted, raw.writable);
    EXPECT_EQ(raw.identical, raw.writable);
  }
}

// A character field holding each code in its first byte (and another in its second): the
// raw value brings both bytes back; the text, a letter, brings the first back and leaves
// the second; any other character is no letter and is refused.
TEST(CharacterValues, EveryCodeComesBack) {
  GameImage image(3);
  image.nameAllItems();
  testing::OpenGame open(image);
  Game& game = open.game;
  const FieldPath voice{kHouses, 0, 7};  // Voice prefix letter
  for (std::uint32_t code = 0; code < 256; ++code) {
    const std::uint32_t stored = code | ((255 - code) << 8);
    writeField(game, fieldWrite(game, voice.section, voice.item, voice.field, stored));
    const ParsedValue raw = parseFieldValue(game, voice, rawValueText(game, voice));
    ASSERT_TRUE(raw.write) << code << ": " << raw.error;
    EXPECT_EQ(raw.write->count, 2);
    EXPECT_EQ(madeOver(0, *raw.write), stored);
    const std::string text = gameTextForTerminal(trimRight(valueText(game, 2, 0, 7, false)));
    const ParsedValue typed = parseFieldValue(game, voice, text);
    const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    ASSERT_EQ(typed.write.has_value(), letter) << code << ": " << text;
    if (letter) {
      EXPECT_EQ(typed.write->count, 1);  // the second byte stays
      EXPECT_EQ(madeOver(stored, *typed.write), code);
    }
  }
}

struct NotationCase {
  FieldPath path;
  std::uint32_t stored;  // what the field holds before
  std::string text;
  std::optional<std::uint32_t> written;  // the field's bytes after; empty: refused
};

// The notations beside the entries' own: where each is taken, and where it is not.
TEST(Notations, ReadAsTheirNumbers) {
  GameImage image(3);
  image.nameAllItems();
  testing::OpenGame open(image);
  Game& game = open.game;
  const std::uint32_t base = game.version().referenceBase;
  const FieldPath name{kUnits, 0, 1}, owner{kUnits, 0, 38}, prerequisites{kUnits, 0, 27},
      sound{kUnits, 0, 73}, icon{kUnits, 0, 23}, tracked{kTerrain, 2, 3}, deviation{kHouses, 0, 1},
      decay{kHouses, 0, 3}, weapon{kUnits, 0, 72}, shadow{kUnits, 0, 4}, cost{kUnits, 0, 24};
  const std::vector<NotationCase> cases = {
      // raw: the stored number as it is, whatever the entry reads a number as.
      {name, base + 20, "raw:" + std::to_string(base - 3), base - 3},
      {name, base + 20, "raw:0", 0},
      {name, base + 20, "20", base + 20},  // a bare number stays a file offset
      {name, base + 20, "<no reference>", 0},
      {name, base + 20, "<invalid ref>", std::nullopt},
      {owner, 0x05, "raw:197", 197},
      {owner, 0xC5, "Houses 1", 0xC2},  // names keep the bits beyond the members
      {owner, 0, "raw:256", std::nullopt},
      {prerequisites, 0, "raw:0x80000001", 0x80000001},
      {prerequisites, 0, "raw:-1", 0xFFFFFFFF},
      {sound, 0, "raw:45", 45},
      {sound, 0, "45", std::nullopt},
      {sound, 0, "43 - sonic wave", 43},
      {sound, 0, "45 - <Unknown>", 45},
      {sound, 0, "44 - Sonic wave", std::nullopt},
      {sound, 0, "-1 - None", 0xFFFF},
      {icon, 0, "28 - Icon: Attack", 28},
      {icon, 0, "400 - <Unknown>", 400},
      {icon, 0, "-1 - <Unknown>", std::nullopt},
      {tracked, 0, "100/256", 100},
      {tracked, 0, "32/256  (12%)", 32},
      {tracked, 0, "32/256 (13%)", std::nullopt},
      {tracked, 0, "256/256", std::nullopt},
      {deviation, 0, "300/256 (117%)", 300},
      {decay, 0, "37", 37},
      {decay, 0, "40000", std::nullopt},
      {weapon, 0, "raw:27", 27},
      {weapon, 0, "27", std::nullopt},
      {shadow, 0, "raw:1", 1},
      {shadow, 1, "raw:2", std::nullopt},
      {cost, 0, "raw:65535", 0xFFFF},
      {cost, 0, "raw:-32768", 0x8000},
      {cost, 0, "raw:65536", std::nullopt},
      {cost, 0, "raw:", std::nullopt},
  };
  for (const NotationCase& c : cases) {
    SCOPED_TRACE(c.text);
    writeField(game, fieldWrite(game, c.path.section, c.path.item, c.path.field, c.stored));
    const ParsedValue parsed = parseFieldValue(game, c.path, c.text);
    ASSERT_EQ(parsed.write.has_value(), c.written.has_value()) << parsed.error;
    if (!c.written) continue;
    const DataTypeInfo& type = typeAt(c.path);
    const std::uint32_t before = game.file.readLittleEndian(parsed.write->address, 4);
    const std::uint32_t made = madeOver(before, *parsed.write);
    if (type.display == Display::FlagName) {
      EXPECT_EQ((made >> type.list.bit) & 1, *c.written);
    } else {
      EXPECT_EQ(made, *c.written);
    }
  }
}

}  // namespace
}  // namespace vorn
