/*
 * Checks the two information popups as drawn on a MemoryConsole: the version popup, opened with F9
 * or v, and the about popup, opened with F12. Each test builds a TestEditor over a generated game
 * image and opens the popup with a key. It then compares single cells and trimmed row texts at
 * fixed rows and columns inside the popup's frame.
 */
#include "info/about.h"

#include <gtest/gtest.h>

#include <string>

#include "base/identity.h"
#include "info/info_test_support.h"
#include "model/versions.h"

namespace vorn {
namespace {

using testing::openPopup;
using testing::openPopupWithLetter;
using testing::TestEditor;
using testing::trimmedText;

// Checks the four corner cells and, on every row strictly between top and bottom, the left and
// right edge cells. The top and bottom edges between the corners are not checked here.
void expectFrame(const MemoryConsole& console, int left, int top, int right, int bottom) {
  EXPECT_EQ(console.cell(left, top).ch, 0xC9);
  EXPECT_EQ(console.cell(right, top).ch, 0xBB);
  EXPECT_EQ(console.cell(left, bottom).ch, 0xC8);
  EXPECT_EQ(console.cell(right, bottom).ch, 0xBC);
  for (int row = top + 1; row < bottom; ++row) {
    EXPECT_EQ(console.cell(left, row).ch, 0xBA) << "row " << row;
    EXPECT_EQ(console.cell(right, row).ch, 0xBA) << "row " << row;
  }
}

class VersionInfoTest : public ::testing::TestWithParam<int> {};

// For the version at this index, row 8 holds a blank and then the name. Row 9 holds an underline
// exactly as long as the name, followed by a blank. Rows 10 to 16 hold the seven description
// lines, starting at column 17 after a blank at column 16.
TEST_P(VersionInfoTest, ShowsNameSeparatorAndSevenDescriptionRows) {
  const int versionIndex = GetParam();
  const GameVersion& version = versionCatalogue()[versionIndex];
  TestEditor t{builder::GameImage(versionIndex)};
  openPopup(t, key::F9);

  // The screen dump is attached to every failure in this test, so a misplaced cell can be seen in
  // context.
  SCOPED_TRACE(t.console.screenDump());
  expectFrame(t.console, 15, 7, 66, 17);
  EXPECT_EQ(t.console.text(15, 7, 21), "\xC9\xCD[GAME VERSION INFO]");
  EXPECT_EQ(trimmedText(t.console, 16, 8, 50), " " + std::string(version.name));
  const int nameLength = static_cast<int>(version.name.size());
  // The underline starts at column 17, one column right of the blank at column 16. It therefore
  // sits under the name's first character.
  EXPECT_EQ(t.console.text(17, 9, nameLength), std::string(nameLength, '\xC4'));
  EXPECT_EQ(t.console.cell(17 + nameLength, 9).ch, ' ');
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(t.console.cell(16, 10 + i).ch, ' ');
    EXPECT_EQ(trimmedText(t.console, 17, 10 + i, 49), std::string(version.descriptionLines[i]))
        << "description line " << i + 1;
  }
}

// 1.00 has a single description line (rows 11..16 stay blank), 1.07-TB has seven.
INSTANTIATE_TEST_SUITE_P(Releases, VersionInfoTest, ::testing::Values(2, 5));

// This popup is opened with the letter v instead of F9. Rows 11 to 16 must be blank across all 50
// columns from column 16, not merely empty once trimmed.
TEST(VersionInfo, SingleLineLeavesTheOtherRowsBlank) {
  TestEditor t{builder::GameImage(2)};
  openPopupWithLetter(t, 'v');
  EXPECT_EQ(trimmedText(t.console, 17, 10, 49), "The original English-only US release of Vorn II.");
  for (int row = 11; row <= 16; ++row) {
    EXPECT_EQ(t.console.text(16, row, 50), std::string(50, ' ')) << "row " << row;
  }
}

TEST(About, RowsAndSeparator) {
  TestEditor t{builder::GameImage(3)};
  openPopup(t, key::F12);
  const MemoryConsole& c = t.console;
  SCOPED_TRACE(c.screenDump());

  expectFrame(c, 14, 4, 67, 22);
  EXPECT_EQ(c.text(14, 4, 8), "\xC9\xCD[INFO]");
  const std::string title = std::string(editorTitle) + " " + std::string(editorVersion);
  EXPECT_EQ(trimmedText(c, 16, 5, 33), title);
  // The text right of the title on row 5, from column 49, only has to be non-empty.
  const std::string tooling = trimmedText(c, 49, 5, 18);
  EXPECT_FALSE(tooling.empty());
  EXPECT_EQ(c.text(15, 5, 1), " ");
  // The title's underline on row 6 is exactly as long as the title and is followed by a blank, the
  // same layout as in the version popup.
  EXPECT_EQ(c.text(16, 6, static_cast<int>(title.size())), std::string(title.size(), '\xC4'));
  EXPECT_EQ(c.cell(16 + static_cast<int>(title.size()), 6).ch, ' ');

  const std::string author = trimmedText(c, 16, 7, 51);
  EXPECT_TRUE(author.starts_with("Created by " + std::string(editorAuthor) + " <")) << author;
  EXPECT_TRUE(author.ends_with(".invalid>")) << author;
  const std::string started = trimmedText(c, 16, 8, 51);
  EXPECT_TRUE(started.starts_with("Project started on ") && started.ends_with(".")) << started;
  const std::string current = trimmedText(c, 16, 9, 51);
  EXPECT_TRUE(current.starts_with("Current version: ") && current.ends_with(".")) << current;

  // Rows 10 to 21 are credit rows. Rows 10, 14 and 19 must be empty, every other row must hold
  // text, and column 15 is blank on all of them.
  for (int row = 10; row <= 21; ++row) {
    const bool blank = row == 10 || row == 14 || row == 19;
    EXPECT_EQ(c.cell(15, row).ch, ' ') << "row " << row;
    // A credit line ends inside the frame: at most 51 characters from column 16.
    EXPECT_EQ(trimmedText(c, 16, row, 51).empty(), blank) << "row " << row;
  }
}

}  // namespace
}  // namespace vorn
