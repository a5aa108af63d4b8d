// Items found by name inside a read batch, where an index of the names stands in for
// reading every name: what a write changes is found at once, and the first of a repeated
// name wins, as it does without the index.
#include <gtest/gtest.h>

#include "builder/game_file_builder.h"
#include "support/game_fixture.h"
#include "values/value_text.h"

namespace vorn {
namespace {

TEST(ItemNames, FoundInABatchAsWithoutOneAndAfterAWrite) {
  builder::GameImage image(3);
  image.nameAllItems();
  image.setName(kUnits, 3, "Trike");
  image.setName(kUnits, 5, " trike ");
  const std::uint32_t quad = image.addStringReference("Quad");
  testing::OpenGame open(image);
  Game& game = open.game;
  const auto finds = [&] {
    return std::vector<int>{findItem(game, kUnits, "TRIKE"), findItem(game, kUnits, "trike"),
                            findItem(game, kUnits, "Trike", 3), findItem(game, kUnits, "Quad"),
                            findItemByName(game, kUnits, " trike ")};
  };
  const std::vector<int> unbatched = finds();
  EXPECT_EQ(unbatched, (std::vector<int>{3, 3, -1, -1, 5}));
  const ReadBatch batch(game.file);
  EXPECT_EQ(finds(), unbatched);
  writeField(game, fieldWrite(game, kUnits, 1, sectionDef(kUnits).nameField, quad));
  EXPECT_EQ(findItem(game, kUnits, "quad"), 1);
  writeField(game, fieldWrite(game, kUnits, 3, sectionDef(kUnits).nameField, quad));
  EXPECT_EQ(findItem(game, kUnits, "Trike"), 5);
}

}  // namespace
}  // namespace vorn
