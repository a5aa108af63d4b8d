// Field-level writes: writeField stores one value with one positioned write, changes no
// byte outside it, keeps the bits its write keeps, and reports every change it makes.
#include "model/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/game_file_builder.h"
#include "model/catalogue.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::OpenGame;

constexpr int kUs107 = 3;
constexpr int kItem = 2;
constexpr int kHitPoints = 21;       // Units, Word
constexpr int kBuildIconOrder = 28;  // Units, SignedByte
constexpr int kGenerateShadow = 4;   // Units, Bit1 of the byte at offset 12
constexpr int kIsFactory = 5;        // Units, Bit2 of the same byte
constexpr int kPrerequisites = 27;   // Units, 4 bytes

std::uint32_t littleEndian(const std::vector<std::uint8_t>& bytes, std::uint32_t at, int count) {
  std::uint32_t value = 0;
  for (int k = count - 1; k >= 0; --k) value = value << 8 | bytes[at + k];
  return value;
}

TEST(WriteField, StoresItsBytesOnlyAndReportsWhatItChanged) {
  struct Case {
    std::string name;
    int field;
    FieldWrite (*write)(const Game& game, int field);
    int count;
    std::uint32_t oldValue;
    std::uint32_t newValue;
  };
  const std::vector<Case> cases{
      {"a word", kHitPoints,
       [](const Game& game, int field) { return fieldWrite(game, kUnits, kItem, field, 300); }, 2,
       0x1234, 300},
      {"a negative byte", kBuildIconOrder,
       [](const Game& game, int field) { return fieldWrite(game, kUnits, kItem, field, -2); }, 1, 5,
       0xFE},
      {"a flag keeps the other flags of its byte", kIsFactory,
       [](const Game& game, int field) { return bitWrite(game, kUnits, kItem, field, 1, true); }, 1,
       0x81, 0x83},
      {"a switch set", kPrerequisites,
       [](const Game& game, int field) {
         SwitchSet set{};
         set[0] = set[31] = true;
         return switchSetWrite(game, kUnits, kItem, field, set);
       },
       4, 0x12C, 0x80000001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameImage image(kUs107);
    image.setField(kUnits, kItem, kHitPoints, 0x1234);
    image.setField(kUnits, kItem, kBuildIconOrder, 5);
    image.setLittleEndian(image.fieldOffset(kUnits, kItem, kGenerateShadow), 0x81, 1);
    image.setField(kUnits, kItem, kPrerequisites, 0x12C);
    OpenGame open(image);
    std::vector<FieldChange> reported;
    open.game.onFieldWrite = [&](const FieldChange& change) { reported.push_back(change); };
    const std::uint32_t address = fieldAddress(open.game, kUnits, kItem, c.field);

    const FieldChange change = writeField(open.game, c.write(open.game, c.field));

    EXPECT_EQ(change.address, address);
    EXPECT_EQ(change.count, c.count);
    EXPECT_EQ(change.oldValue, c.oldValue);
    EXPECT_EQ(change.newValue, c.newValue);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].address, change.address);
    EXPECT_EQ(reported[0].oldValue, change.oldValue);
    EXPECT_EQ(reported[0].newValue, change.newValue);
    // The field holds the new value; every other byte of the file is as it was.
    std::vector<std::uint8_t> expected = image.bytes();
    for (int k = 0; k < c.count; ++k) expected[address + k] = byteOf(c.newValue, k);
    const std::vector<std::uint8_t> actual = open.bytes();
    EXPECT_EQ(littleEndian(actual, address, c.count), c.newValue);
    EXPECT_TRUE(actual == expected) << "a byte outside the field changed";
  }
}

}  // namespace
}  // namespace vorn
