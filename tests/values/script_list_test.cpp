/*
 * Tests the popup list opened on a structure's AnimScript field: one line per script step up to
 * the step that ends the script, then a line of free script space for each filler word following
 * in a row, with 801 lines at most. ScriptListing builds an image holding the script, places the
 * cursors on that field and opens the list, and lines() reads back the popup's entries. The list
 * changes nothing in the file, and a script that never ends is read only as far as the listing
 * reaches.
 */
#include "values/script_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/game_file_builder.h"
#include "editing/lists.h"
#include "model/catalogue.h"
#include "platform/keys.h"
#include "screen/main_screen.h"
#include "screen/navigation.h"
#include "support/field_lookup.h"
#include "support/game_fixture.h"
#include "support/read_counter.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::FieldRef;
using testing::firstFieldOfType;
using testing::openList;
using testing::placeCursors;
using testing::TestEditor;

constexpr int kUs107 = 3;
constexpr int kItem = 4;
// A filler word: each one running on after the last step lists as a line of free script space.
constexpr std::uint16_t kFiller = 0xF314;

int animScriptField() {
  return firstFieldOfType(AnimScript).field;
}

// resize pads with blanks, or cuts the text when it is longer than width.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A step line: the description padded to 24 characters, three blanks, the argument.
std::string step(const std::string& description, const std::string& argument = "") {
  return padded(description, 24) + "   " + argument;
}

const std::string kFree = "[Available script space]";

// A structure whose AnimScript field points at the words (0 when there are none); the low
// 16 bits of the field are set to lowBits, which the script's location ignores.
GameImage scriptImage(const std::vector<std::uint16_t>& words, std::uint32_t lowBits) {
  GameImage image(kUs107);
  // With no words the field holds only lowBits, so the high half that locates a script is 0, which
  // lists as no script.
  const std::uint32_t value = words.empty() ? 0 : image.addScript(words);
  image.setField(kStructures, kItem, animScriptField(), value | lowBits);
  return image;
}

// The popup opened on that field.
struct ScriptListing {
  explicit ScriptListing(const std::vector<std::uint16_t>& words, std::uint32_t lowBits = 0)
      : image(scriptImage(words, lowBits)), t(image) {
    placeCursors(t.ed, kStructures, kItem, animScriptField());
    openList(t.ed);
  }
  std::vector<std::string> lines() const {
    const ViewState& view = t.ed.view();
    // Only the names up to the popup pane's lastIndex, counted from 0, belong to this listing.
    return {view.listNames.begin(), view.listNames.begin() + view.pane(kPopupPane).lastIndex + 1};
  }
  GameImage image;
  TestEditor t;
};

TEST(ScriptList, ListsEachStepThenTheFreeScriptSpace) {
  struct ListingCase {
    const char* what;
    std::vector<std::uint16_t> words;
    std::vector<std::string> lines;
  };
  // The argument is the word's low 12 bits: 0x301E waits 30, 0x7FFD's jump of -3 prints as 3, and
  // 0x6801 prints 2047. Free space stops at 0x1234, a word that is no filler, so the three fillers
  // give only two lines.
  const ListingCase cases[] = {
      {"no script", {}, {"[No script actions]"}},
      {"frames, waits and a loop, then free space",
       {0x6000, 0x301E, 0x6001, 0x301E, 0x4000, kFiller, kFiller, 0x1234, kFiller},
       {step("Change graphics frame to", "0"), step("Wait for amount of time", "30"),
        step("Change graphics frame to", "1"), step("Wait for amount of time", "30"),
        step("Loop (Jump to step 0)"), kFree, kFree}},
      {"a jump back shows its distance unsigned",
       {0x5000 | 12, 0x7FFD},
       {step("Play Sound with ID", "12"), step("Jump back # script steps", "3")}},
      {"largest and smallest arguments",
       {0x6800, 0x6801, 0x1000},
       {step("Change graphics frame to", "2048"), step("Change graphics frame to", "2047"),
        step("Stop animation")}},
      {"removing first step", {0x0000, 0x6001}, {step("Remove from map (#1)")}},
      {"removing first step (duplicate)",
       {0x9000, kFiller},
       {step("Remove from map (dup)"), kFree}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptListing listing(c.words);
    EXPECT_EQ(listing.lines(), c.lines);
  }
}

TEST(ScriptList, ShowsTheStepsInThePopupAndSpaceDoesNothing) {
  // Low bits 0xBEEF show that the script's location ignores the field's low half.
  ScriptListing listing({0x6002, 0x3005, 0x4000}, 0xBEEF);
  TestEditor& t = listing.t;
  // The first and third steps sit two rows apart, one row per listed line.
  EXPECT_EQ(t.console.text(18, 12, 32), padded(step("Change graphics frame to", "2"), 32));
  EXPECT_EQ(t.console.text(18, 14, 32), padded(step("Loop (Jump to step 0)"), 32));
  EXPECT_EQ(t.ed.view().pane(kPopupPane).selected(), 0);
  // Space and Enter on a listed step must leave the focus in the popup and every byte of the file
  // as it was.
  const std::vector<std::uint8_t> before = t.bytes();
  t.press(key::Space);
  t.press(key::Enter);
  EXPECT_EQ(t.ed.view().focus, kPopupPane);
  EXPECT_TRUE(t.bytes() == before);
  t.press(key::Escape);
  EXPECT_EQ(t.ed.view().focus, kFieldPane);
}

TEST(ScriptList, HoldsAtMost801Lines) {
  // Two steps, then 998 fillers: 2 step lines plus 799 free lines fill the 801.
  std::vector<std::uint16_t> longFree{0x6000, 0x4000};
  longFree.resize(1000, kFiller);
  // 900 waits and then a stop: the listing ends at the 801st wait and never reaches the stop.
  std::vector<std::uint16_t> longScript(900, 0x3001);
  longScript.push_back(0x1000);

  ScriptListing free(longFree);
  std::vector<std::string> lines = free.lines();
  ASSERT_EQ(lines.size(), 801u);
  EXPECT_EQ(lines[1], step("Loop (Jump to step 0)"));
  EXPECT_EQ(lines[2], kFree);
  EXPECT_EQ(lines[800], kFree);

  ScriptListing steps(longScript);
  lines = steps.lines();
  ASSERT_EQ(lines.size(), 801u);
  EXPECT_EQ(lines[800], step("Wait for amount of time", "1"));
}

// A megabyte of steps that never end: the field pane and the listing read what they show
// (801 lines at most), not the file to its end.
TEST(ScriptList, AScriptWithoutEndIsReadOnlyAsFarAsTheListingGoes) {
  // 512 Ki words are a megabyte of waits with no ending step.
  const std::vector<std::uint16_t> endless(512 * 1024, 0x3001);
  const std::optional<std::uint64_t> before = testing::bytesReadByProcess();
  if (!before) GTEST_SKIP() << "the system does not count the bytes a process reads";
  ScriptListing listing(endless);
  const std::uint64_t read = *testing::bytesReadByProcess() - *before;
  // Under 64 KiB of reads, screen drawing included, shows that only the listed steps were fetched.
  EXPECT_LT(read, 64u * 1024) << "bytes read to draw the screen and the listing";
  const std::vector<std::string> lines = listing.lines();
  ASSERT_EQ(lines.size(), 801u);
  EXPECT_EQ(lines[800], step("Wait for amount of time", "1"));
}

}  // namespace
}  // namespace vorn
