/*
 * Tests the text helpers of base/text.h. Case folding and folded search change only the letters
 * a..z, so bytes above 127 match only themselves. Trimming drops blanks and control characters,
 * but not byte 127. appendText never lets a string grow past 255 characters.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vorn {
namespace {

TEST(TextHelpers, CaseFoldingChangesOnlyPlainLetters) {
  EXPECT_EQ(upperCase("Light-factory 2\x82z"), "LIGHT-FACTORY 2\x82Z");
  EXPECT_EQ(lowerCase("ORDOS.PAK \x90"), "ordos.pak \x90");
}

TEST(TextHelpers, ContainsFoldedFindsAPartInAnyCaseOfPlainLetters) {
  struct Case {
    std::string_view text, part;
    bool found;
  };
  // An empty part is found in any text. Byte 132 is not the lowered form of 142, because folding
  // leaves bytes above 127 alone.
  const Case cases[] = {
      {"Raider Trike", "trike", true},   {"Raider Trike", "DER t", true},
      {"Raider Trike", "Trikes", false}, {"Sand crater", "", true},
      {"\x8Egypt", "\x8E", true},        {"\x84gypt", "\x8E", false},  // 132 is not 142 lowered
      {"Hit points  ", "s  ", true},     {"", "a", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(containsFolded(c.text, c.part), c.found) << c.text << " / " << c.part;
  }
}

TEST(TextHelpers, TrimmingRemovesControlCharactersAndBlanks) {
  const std::string text = std::string("\0 \t", 3) + "Vorn  Edge" + "\x01 \x20";
  EXPECT_EQ(trimText(text), "Vorn  Edge");
  EXPECT_EQ(trimLeft(" \x1F"
                     "a b "),
            "a b ");
  EXPECT_EQ(trimRight(" a b \x7F"), " a b \x7F");  // 127 is not a blank
  EXPECT_EQ(trimText("   "), "");
}

TEST(TextHelpers, AppendTextStopsAt255Characters) {
  // 250 characters plus the 8 appended would make 258, so only "abcde" fits. A further append then
  // adds nothing.
  std::string text(250, 'x');
  appendText(text, "abcdefgh");
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.substr(250), "abcde");
  appendText(text, "more");
  EXPECT_EQ(text.size(), 255u);
}

}  // namespace
}  // namespace vorn
