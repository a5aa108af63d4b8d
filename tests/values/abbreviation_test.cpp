/*
 * Checks how item names shrink to four characters or fewer, and the helpers that pick a name's nth
 * field, capitalize its first letter and test for digits only.
 */
#include <gtest/gtest.h>

#include "values/value_text.h"

namespace vorn {
namespace {

TEST(Abbreviation, ShortFormsOfItemNames) {
  struct Case {
    const char* name;
    const char* shortForm;
  };
  // Two words give two letters of each, the second capitalized ("House of IX" gives "HoOf");
  // trailing digits stay and letters fill the rest, so "Tank123" keeps one letter.
  const Case cases[] = {
      {"Light Factory", "LiFa"},
      {"Hi-Tech Factory", "HiTe"},
      {"Construction Yard", "CoYa"},
      {"House of IX", "HoOf"},
      {"Unit 5", "Uni5"},
      {"Trooper", "Troo"},
      {"'Thopter", "Thop"},
      {"Tank12", "Ta12"},
      {"Tank123", "T123"},
      {"Tank1", "Tan1"},
      {"MCV", "MCV"},
      {"<no reference>", "<nRe"},
      {"Radar Outpost", "RaOu"},
      {"Windtrap", "Wind"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(abbreviateName(c.name), c.shortForm) << c.name;
}

TEST(Abbreviation, NthFieldCapitalizeFirstAndDigits) {
  // Fields count from 1; past the last one the result is empty.
  EXPECT_EQ(nthField("Heavy Factory Mk", 1, ' '), "Heavy");
  EXPECT_EQ(nthField("Heavy Factory Mk", 2, ' '), "Factory");
  EXPECT_EQ(nthField("Heavy Factory Mk", 3, ' '), "Mk");
  EXPECT_EQ(nthField("Heavy Factory Mk", 4, ' '), "");
  EXPECT_EQ(nthField("Trooper", 2, ' '), "");
  EXPECT_EQ(capitalizeFirst("of IX"), "Of IX");
  EXPECT_EQ(capitalizeFirst("<no"), "<no");
  EXPECT_EQ(capitalizeFirst(""), "");
  EXPECT_TRUE(isAllDigits(""));
  EXPECT_TRUE(isAllDigits("123"));
  EXPECT_FALSE(isAllDigits("k12"));
}

}  // namespace
}  // namespace vorn
