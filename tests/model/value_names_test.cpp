/*
 * Checks the fixed tables that pair stored numbers with display names: how many rows each has, how
 * findValueName looks a value up, and the exact, often space-padded, texts the rows carry. The two
 * graphics name lists and the fixed-size terrain and music name arrays are checked for name width,
 * for where entries sit, and for which slots stay empty.
 */
#include "model/value_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vorn {
namespace {

// Builds an expected name by filling the text with spaces up to width; resize would also cut a
// longer text down to width.
std::string padded(std::string_view text, std::size_t width) {
  std::string result(text);
  result.resize(width, ' ');
  return result;
}

TEST(ValueNames, TablesHaveTheirRowCounts) {
  EXPECT_EQ(noYesNames.size(), 2u);
  EXPECT_EQ(foundationNames.size(), 7u);
  EXPECT_EQ(palaceAbilityNames.size(), 4u);
  EXPECT_EQ(displayModeNames.size(), 6u);
  EXPECT_EQ(interruptModeNames.size(), 3u);
  EXPECT_EQ(sidebarModeNames.size(), 4u);
  EXPECT_EQ(structureGraphicsNames.size(), 26u);
  EXPECT_EQ(weaponSoundNames.size(), 36u);
  EXPECT_EQ(percentSteps.size(), 17u);
  EXPECT_EQ(decayFactorNames.size(), 11u);
  EXPECT_EQ(craterNames.size(), 3u);
}

// The result is the index of the matching row, not its value, and -1 when no row holds the value;
// for example, value 30 of the weapon sounds sits in row 6 and value -1 of the decay factors in
// row 0.
TEST(ValueNames, FindValueNameGivesTheRowOrMinusOne) {
  EXPECT_EQ(findValueName(foundationNames, 3), 3);
  EXPECT_EQ(findValueName(decayFactorNames, -1), 0);
  EXPECT_EQ(findValueName(weaponSoundNames, 30), 6);
  EXPECT_EQ(findValueName(weaponSoundNames, 55), 22);  // rows are not in value order
  EXPECT_EQ(findValueName(percentSteps, 256), 16);
  EXPECT_EQ(findValueName(sidebarModeNames, 0), -1);
  EXPECT_EQ(findValueName(structureGraphicsNames, 0), -1);
  EXPECT_EQ(findValueName(weaponSoundNames, 1), -1);
  EXPECT_EQ(findValueName(weaponSoundNames, 45), -1);
  EXPECT_EQ(findValueName(craterNames, 3), -1);
}

// All weapon sound names are 27 characters, with the mark at the far right or only spaces after
// the text; several values share one name, so one text can be found by five different values.
TEST(ValueNames, WeaponSoundNamesArePaddedWithTheVocMarkAtTheEnd) {
  for (const ValueName& row : weaponSoundNames) EXPECT_EQ(row.name.size(), 27u) << row.value;
  EXPECT_EQ(weaponSoundNames[findValueName(weaponSoundNames, 30)].name,
            "Infantry kill 1       (VOC)");
  EXPECT_EQ(weaponSoundNames[findValueName(weaponSoundNames, -1)].name, padded("None", 27));
  EXPECT_EQ(weaponSoundNames[findValueName(weaponSoundNames, 47)].name,
            padded("\"Cannot Place\" beep", 27));
  EXPECT_EQ(weaponSoundNames[findValueName(weaponSoundNames, 60)].name,
            "\"Constr. Complete\"    (VOC)");
  for (int value : {41, 49, 55, 56, 57})
    EXPECT_EQ(weaponSoundNames[findValueName(weaponSoundNames, value)].name,
              "Tank shot             (VOC)");
}

// Sidebar names do not share one width, unlike the structure graphics names, which are all 17
// characters, start at value 1 and carry their value as a two-digit prefix.
TEST(ValueNames, PaddedNamesOfSidebarAndStructureGraphics) {
  EXPECT_EQ(sidebarModeNames[0].name, "Select target    ");
  EXPECT_EQ(sidebarModeNames[1].name, "Place structure   (CRASHES)");
  EXPECT_EQ(sidebarModeNames[3].name, "Clear sidebar    ");
  for (const ValueName& row : structureGraphicsNames) EXPECT_EQ(row.name.size(), 17u);
  EXPECT_EQ(structureGraphicsNames[0].value, 1);
  EXPECT_EQ(structureGraphicsNames[0].name, "01: Rock craters ");
  EXPECT_EQ(structureGraphicsNames[25].value, 26);
  EXPECT_EQ(structureGraphicsNames[25].name, "26: Radar Outpost");
}

TEST(ValueNames, PercentStepsAreSixteenthsOfTheWhole) {
  for (std::size_t k = 0; k < percentSteps.size(); ++k)
    EXPECT_EQ(percentSteps[k].value, static_cast<int>(16 * k));
  EXPECT_EQ(percentSteps[0].name, "  0.00 %");
  EXPECT_EQ(percentSteps[1].name, "  6.25 %");
  EXPECT_EQ(percentSteps[6].name, " 37.50 %");
  EXPECT_EQ(percentSteps[15].name, " 93.75 %");
  EXPECT_EQ(percentSteps[16].name, "100.00 %");
}

// Row 0 is the -1 "No decay" row; each later row k holds the value k - 1 and names a damage of k,
// for example row 10 holds 9 with damage 10.
TEST(ValueNames, DecayFactorNamesTellTheDamage) {
  EXPECT_EQ(decayFactorNames[0].name, "No decay");
  EXPECT_EQ(decayFactorNames[1].name, "0 (damage=1)");
  EXPECT_EQ(decayFactorNames[10].value, 9);
  EXPECT_EQ(decayFactorNames[10].name, "9 (damage=10)");
}

// The 354 list has the same number of slots as the 355 list, so its last slot is left empty.
TEST(GraphicsNames, EveryNameIsPaddedTo19Characters) {
  for (std::size_t i = 0; i < 355; ++i) EXPECT_EQ(graphicsNames355.names[i].size(), 19u) << i;
  for (std::size_t i = 0; i < 354; ++i) EXPECT_EQ(graphicsNames354.names[i].size(), 19u) << i;
  EXPECT_TRUE(graphicsNames354.names[354].empty());
  EXPECT_EQ(graphicsNames355.names[0], padded("Mouse: arrow", 19));
  EXPECT_EQ(graphicsNames355.names[11], padded("\"Credits\" text", 19));
  EXPECT_EQ(graphicsNames355.names[31], padded("Red dot   2x2", 19));
  EXPECT_EQ(graphicsNames355.names[354], padded("Transparent pixel", 19));
}

// The same names sit at different indices in the two lists: "MENTAT button" is at 7 in the 355
// list and at 101 in the 354 list, and the sandworm icon moves from 105 down to 100.
TEST(GraphicsNames, The354ListDropsCreditsAndMovesTheButtonsBehindTheSandworm) {
  struct Case {
    int index;
    std::string_view name;
  };
  const Case cases[] = {
      {6, "Selection indicator"},   {7, "Money Bar"},        {11, "Counter: 2"},
      {23, "Icon: Attack"},         {100, "Icon: Sandworm"}, {101, "MENTAT button"},
      {104, "OPTIONS btn(pushed)"}, {105, "Icon: Spice"},    {353, "Transparent pixel"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(graphicsNames354.names[c.index], padded(c.name, 19)) << c.index;
  EXPECT_EQ(graphicsNames355.names[7], padded("MENTAT button", 19));
  EXPECT_EQ(graphicsNames355.names[23], padded("Counter: 9", 19));
  EXPECT_EQ(graphicsNames355.names[105], padded("Icon: Sandworm", 19));
}

// Terrain has 38 slots of which only the first 15 carry a name, each padded to 11 characters; the
// music lists leave gaps, and the demo list names nothing past index 6.
TEST(NameLists, TerrainAndMusicNames) {
  EXPECT_EQ(terrainNames.names[0], "Sand       ");
  EXPECT_EQ(terrainNames.names[14], "Spice Bloom");
  for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(terrainNames.names[i].size(), 11u);
  for (std::size_t i = 15; i < 38; ++i) EXPECT_TRUE(terrainNames.names[i].empty());

  EXPECT_EQ(musicNames.names[0], "None (0)");
  EXPECT_EQ(musicNames.names[22], "Attack 6");
  EXPECT_EQ(musicNames.names[36], "Logos");
  for (int i : {23, 35, 37}) EXPECT_TRUE(musicNames.names[i].empty()) << i;

  EXPECT_EQ(demoMusicNames.names[4], "Intro");
  EXPECT_EQ(demoMusicNames.names[6], "Logos");
  EXPECT_TRUE(demoMusicNames.names[5].empty());
  for (std::size_t i = 7; i < 38; ++i) EXPECT_TRUE(demoMusicNames.names[i].empty());
}

}  // namespace
}  // namespace vorn
