/*
 * Tests how a script stored in the game file is decoded. The high half of a field gives a
 * paragraph, the steps are the 16-bit words at loadImageOffset plus 16 times that paragraph, and
 * each step splits into its top four bits as opcode and its low 12 bits as argument. The last step
 * is the first that ends the script or is unknown, looked for only up to a limit. The summary
 * joins each step's short text up to that step and is cut at 255 characters. ScriptGame builds and
 * opens an image holding one script in structure 0's first AnimScript field.
 */
#include "values/script.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "builder/game_file_builder.h"
#include "support/field_lookup.h"
#include "support/game_fixture.h"
#include "support/read_counter.h"
#include "values/value_text.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::firstFieldOfType;
using testing::OpenGame;

constexpr int kUs107 = 3;

// A game whose structure 0 has the given script in its first AnimScript field.
struct ScriptGame {
  explicit ScriptGame(std::initializer_list<std::uint16_t> words, int version = kUs107)
      : image(version), at(firstFieldOfType(AnimScript)) {
    // The low half, 0x1234, is noise that the paragraph must ignore.
    image.setField(at.section, 0, at.field, image.addScript(words) | 0x1234);
    open = std::make_unique<OpenGame>(image);
  }
  std::uint32_t paragraph() const { return scriptParagraph(game(), at.section, 0, at.field); }
  const Game& game() const { return open->game; }
  std::string summary() const { return scriptText(game(), at.section, 0, at.field); }

  GameImage image;
  testing::FieldRef at;
  std::unique_ptr<OpenGame> open;
};

TEST(Script, StepsSplitIntoOpcodeAndSignedArgument) {
  const ScriptGame script({0x7FFD, 0x6800, 0x6801, 0xF314, 0x3FFF});
  const std::uint32_t p = script.paragraph();
  ASSERT_NE(p, 0u);
  struct Case {
    int n;
    int opcode;
    int argument;
  };
  // Above 0x800 the 12-bit argument is negative: 0xFFD is 4093, minus 4096 gives -3, and 0x801
  // gives -2047, yet 0x800 itself stays 2048; 0x314 is a plain 788.
  const Case cases[] = {{0, 7, -3}, {1, 6, 2048}, {2, 6, -2047}, {3, 15, 788}, {4, 3, -1}};
  for (const Case& c : cases) {
    const ScriptStep step = readScriptStep(script.game(), p, c.n);
    EXPECT_EQ(step.opcode, c.opcode) << c.n;
    EXPECT_EQ(step.argument, c.argument) << c.n;
  }
  // readScriptWord returns the whole word, here the filler constant itself.
  EXPECT_EQ(readScriptWord(script.game(), p, 3), kScriptFillerWord);
}

TEST(Script, ParagraphIsTheHighHalfOfTheFieldAndLocatesTheScript) {
  const ScriptGame script({0x6005, 0x0000});
  const std::uint32_t p = script.paragraph();
  // A paragraph is 16 bytes, so paragraph p starts 16*p bytes into the load image.
  const std::uint32_t offset = script.game().version().loadImageOffset + 16 * p;
  EXPECT_EQ(script.image.littleEndian(offset, 2), 0x6005u);
  EXPECT_EQ(readScriptWord(script.game(), p, 0), 0x6005);
}

TEST(Script, LastStepIsTheFirstEndingOrUnknownStep) {
  // Paragraph 0 means no script, so there is no last step and the result is -1.
  EXPECT_EQ(lastScriptStep(ScriptGame({0x0000}).game(), 0, 801), -1);
  const auto lastOf = [](std::initializer_list<std::uint16_t> words) {
    const ScriptGame script(words);
    return lastScriptStep(script.game(), script.paragraph(), 801);
  };
  EXPECT_EQ(lastOf({0x0000, 0x6001}), 0);                          // RM
  EXPECT_EQ(lastOf({0x9000, 0x6001}), 0);                          // RM (dup)
  EXPECT_EQ(lastOf({0x6000, 0x301E, 0x6001, 0x301E, 0x4000}), 4);  // LP
  EXPECT_EQ(lastOf({0x6000, 0x7FFD, 0x1000}), 1);                  // JM
  // The unknown opcode 12 at index 2 ends the search, while 0x2000 before it does not.
  EXPECT_EQ(lastOf({0x6000, 0x2000, 0xC123, 0x1000}), 2);          // opcode 12
}

TEST(Script, LastStepIsLookedForOnlyUpToTheLimit) {
  // With no ending step among the first 4, the result is 3, the last step looked at; a limit of 5
  // reaches the stop at index 4, and a larger limit goes no further.
  const ScriptGame script({0x6000, 0x2000, 0x3001, 0x6002, 0x1000});
  EXPECT_EQ(lastScriptStep(script.game(), script.paragraph(), 4), 3);
  EXPECT_EQ(lastScriptStep(script.game(), script.paragraph(), 5), 4);
  EXPECT_EQ(lastScriptStep(script.game(), script.paragraph(), 9), 4);
}

TEST(Script, StepTextsShortAndLong) {
  const ScriptGame script({0x7FFD, 0x6800, 0x6801, 0x301E, 0x4000, 0xC005, 0x5FFF, 0x2123});
  const std::uint32_t p = script.paragraph();
  struct Case {
    int n;
    std::string shortText;
    std::string longText;
  };
  const std::string pad = "   ";
  const Case cases[] = {
      {0, "JM3", "Jump back # script steps" + pad + "3"},
      {1, "FR2048", "Change graphics frame to" + pad + "2048"},
      {2, "FR2047", "Change graphics frame to" + pad + "2047"},
      {3, "WT30", "Wait for amount of time " + pad + "30"},
      {4, "LP", "Loop (Jump to step 0)   " + pad},
      {5, "??", "Unknown                 " + pad},  // opcode 12 reads like opcode 2
      {6, "SN1", "Play Sound with ID      " + pad + "1"},
      {7, "??", "Unknown                 " + pad},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scriptStepText(script.game(), p, c.n, true), c.shortText) << c.n;
    EXPECT_EQ(scriptStepText(script.game(), p, c.n, false), c.longText) << c.n;
  }
  // Paragraph 0 gives empty texts for any step.
  EXPECT_EQ(scriptStepText(script.game(), 0, 0, true), "");
  EXPECT_EQ(scriptStepText(script.game(), 0, 0, false), "");
}

TEST(Script, SummaryListsTheStepsUpToTheLast) {
  // The summary stops at LP, so 0x6003 after it is left out; each short text is followed by a
  // blank.
  EXPECT_EQ(ScriptGame({0x6000, 0x301E, 0x6001, 0x301E, 0x4000, 0x6003}).summary(),
            "FR0 WT30 FR1 WT30 LP ");
  EXPECT_EQ(ScriptGame({0x0000, 0x6001}).summary(), "RM ");
  EXPECT_EQ(ScriptGame({0x8007, 0xF314, 0x6001}).summary(), "ID7 ?? ");
  // 0x7FFF carries -1 and reads JM1, which also ends the script.
  EXPECT_EQ(ScriptGame({0x6000, 0x7FFF}).summary(), "FR0 JM1 ");
}

TEST(Script, NoScriptReadsNone) {
  GameImage image(kUs107);
  const testing::FieldRef at = firstFieldOfType(AnimScript);
  // With the high half 0, the paragraph is 0 whatever the low half holds.
  image.setField(at.section, 0, at.field, 0x0000FFFF);  // low half only
  OpenGame open(image);
  EXPECT_EQ(scriptParagraph(open.game, at.section, 0, at.field), 0u);
  EXPECT_EQ(scriptText(open.game, at.section, 0, at.field), "None");
}

TEST(Script, LongSummaryStopsAt255Characters) {
  std::vector<std::uint16_t> words(100, 0x6800);  // FR2048, seven characters with the blank
  words.push_back(0x1000);
  GameImage image(kUs107);
  const testing::FieldRef at = firstFieldOfType(AnimScript);
  image.setField(at.section, 0, at.field, image.addScript(words));
  OpenGame open(image);
  const std::string summary = scriptText(open.game, at.section, 0, at.field);
  // 100 steps of seven characters come to 700, cut to exactly 255.
  EXPECT_EQ(summary.size(), 255u);
  EXPECT_EQ(summary.substr(0, 14), "FR2048 FR2048 ");
}

// A script of a megabyte of steps that never end (a padded file): showing it reads the
// steps its text holds, not the file to its end.
TEST(Script, AScriptWithoutEndIsReadOnlyAsFarAsItsTextGoes) {
  constexpr std::size_t kSteps = 512 * 1024;
  // 512 Ki steps make a megabyte script with no ending step.
  std::vector<std::uint16_t> words(kSteps, 0x6001);  // FR1
  GameImage image(kUs107);
  const testing::FieldRef at = firstFieldOfType(AnimScript);
  image.setField(at.section, 0, at.field, image.addScript(words));
  OpenGame open(image);
  const std::optional<std::uint64_t> before = testing::bytesReadByProcess();
  if (!before) GTEST_SKIP() << "the system does not count the bytes a process reads";

  std::string summary = scriptText(open.game, at.section, 0, at.field);
  {
    const ReadBatch batch(open.game.file);  // as the field pane and the rules dump read
    EXPECT_EQ(valueText(open.game, at.section, 0, at.field, false), summary);
    // The short value text is the summary's first 19 characters.
    EXPECT_EQ(valueText(open.game, at.section, 0, at.field, true), summary.substr(0, 19));
  }
  const std::uint64_t read = *testing::bytesReadByProcess() - *before;
  // Under 64 KiB read shows the 255-character text fetched only the steps it holds.
  EXPECT_LT(read, 64u * 1024) << "bytes read for one script text";
  EXPECT_EQ(summary.size(), 255u);
  EXPECT_EQ(summary.substr(0, 8), "FR1 FR1 ");
}

}  // namespace
}  // namespace vorn
