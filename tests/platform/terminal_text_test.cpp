// Text for the command line's output: game texts as code page 437 glyphs in UTF-8 and
// back, and what the user typed printed without its control characters.
#include "platform/terminal_text.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "support/terminal_safety.h"

namespace vorn {
namespace {

TEST(TerminalText, GameTextsPrintAsTheirGlyphs) {
  EXPECT_EQ(gameTextForTerminal("Trike 2"), "Trike 2");
  EXPECT_EQ(gameTextForTerminal("\x1b[31mRed\x07"), "←[31mRed•");
  EXPECT_EQ(gameTextForTerminal("\x1b]0;T\x07\x1b]52;c;QQ==\x07"), "←]0;T•←]52;c;QQ==•");
  EXPECT_EQ(gameTextForTerminal("\r\n\x1a\x7f"), "♪◙→⌂");
  EXPECT_EQ(gameTextForTerminal("\x8e\x9b\x84\x90\xb0\xdb\xff"), "Ä¢äÉ░█\u00a0");
}

TEST(TerminalText, PrintedGlyphsReadBackAsTheirBytes) {
  EXPECT_EQ(cp437FromTerminalText("←[31mRed•"), "\x1b[31mRed\x07");
  EXPECT_EQ(cp437FromTerminalText("Ägypt\u00a0"), "\x8egypt\xff");
  EXPECT_EQ(cp437FromTerminalText("Trike"), "Trike");
  EXPECT_EQ(cp437FromTerminalText("€ \xe9t\xe9"), "€ \xe9t\xe9") << "no glyph, no UTF-8: kept";
}

// Every byte but 0 prints as a glyph of its own, none of them a control character, and a
// text of any bytes comes back from what was printed.
TEST(TerminalText, EveryGameTextPrintsSafelyAndReadsBack) {
  std::set<std::string> glyphs;
  for (int byte = 1; byte < 256; ++byte) {
    const std::string printed = gameTextForTerminal(std::string(1, static_cast<char>(byte)));
    EXPECT_TRUE(testing::isTerminalSafe(printed)) << byte;
    EXPECT_TRUE(glyphs.insert(printed).second) << "byte " << byte << " prints as another";
  }
  std::mt19937 random(437);
  std::uniform_int_distribution<int> byte(1, 255);
  for (int round = 0; round < 2000; ++round) {
    std::string text(static_cast<std::size_t>(byte(random) % 40), ' ');
    for (char& c : text) c = static_cast<char>(byte(random));
    ASSERT_EQ(cp437FromTerminalText(gameTextForTerminal(text)), text);
  }
}

TEST(TerminalText, UserTextKeepsUtf8AndEscapesControlCharacters) {
  const struct {
    std::string typed;
    std::string printed;
  } cases[] = {
      {"VORN2.EXE", "VORN2.EXE"},
      {"/home/jürgen/Spiele/Ägypten.exe", "/home/jürgen/Spiele/Ägypten.exe"},
      {"Units/←[31m/Cost", "Units/←[31m/Cost"},
      {"x\x1b]0;T\x07", "x\\x1B]0;T\\x07"},
      {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
      {"del\x7f", "del\\x7F"},
      {"\xc2\x9b"
       "31m",
       "\\xC2\\x9B31m"},  // CSI as a C1 character
      {"\x9b"
       "31m",
       "\\x9B31m"},                              // CSI as a lone byte
      {"caf\xe9", "caf\\xE9"},                   // Latin-1, not UTF-8
      {"\xc0\xaf", "\\xC0\\xAF"},                // an overlong "/"
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},       // a surrogate
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},  // beyond the first plane
      {"\xe2\x82", "\\xE2\\x82"},                // cut short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(userTextForTerminal(c.typed), c.printed);
    EXPECT_TRUE(testing::isTerminalSafe(userTextForTerminal(c.typed))) << c.printed;
  }
  std::mt19937 random(1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 2000; ++round) {
    std::string text(static_cast<std::size_t>(byte(random) % 40), ' ');
    for (char& c : text) c = static_cast<char>(byte(random));
    ASSERT_TRUE(testing::isTerminalSafe(userTextForTerminal(text)));
  }
}

}  // namespace
}  // namespace vorn
