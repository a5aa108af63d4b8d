// The values of the command line: what --get prints of a field, raw or as its full text,
// --set reads back as the very bytes the field holds, on every release and on files whose
// values are anything but plausible; the notations that make that possible.
#include "values/value_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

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

}  // namespace
}  // namespace vorn
