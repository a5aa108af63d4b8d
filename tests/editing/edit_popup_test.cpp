// The edit popup: what it shows for each opening key and data type, the typical edit from
// key to file, and drawing the open popup again over a fresh main screen.
#include "editing/edit_popup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "builder/game_file_builder.h"
#include "editing/edit_test_support.h"
#include "model/catalogue.h"
#include "model/game.h"
#include "platform/keys.h"
#include "platform/memory_console.h"
#include "screen/layout.h"
#include "screen/main_screen.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::extended;
using testing::fieldBytes;
using testing::Keys;
using testing::openAndType;
using testing::selectField;
using testing::TestEditor;
using testing::typed;

// Indices count Down presses in the field pane, as selectField makes them.
constexpr int kHitPoints = 21;       // Units, Word
constexpr int kBuildIconOrder = 28;  // Units, SignedByte
constexpr int kFileSize = 1;         // Files, Dword
constexpr int kFootSpeed = 2;        // Terrain, Percent8
constexpr int kUnusedFlag03 = 6;     // Units, Bit3

// Units items 0 and 2 are named for the Section row. Item 2's 150 is the value the first test
// edits, and FootSpeed's 128 shows as 80 in hexadecimal.
GameImage popupFixture() {
  GameImage image(3);
  image.setName(kUnits, 0, "Carryall");
  image.setName(kUnits, 2, "Devastator");
  image.setField(kUnits, 0, kHitPoints, 0x1234);
  image.setField(kUnits, 2, kHitPoints, 150);
  image.setField(kUnits, 0, kBuildIconOrder, 5);
  image.setField(kFiles, 0, kFileSize, 7);
  image.setField(kTerrain, 0, kFootSpeed, 128);
  return image;
}

// Formats an address as eight upper-case hexadecimal digits, the form the hexadecimal and binary
// popups use on the Address row. The decimal popup shows std::to_string of the same address.
std::string hex8(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

TEST(EditPopup, HitPointsEditFromKeyToFile) {
  TestEditor t(popupFixture());
  selectField(t, kUnits, 2, kHitPoints);
  const std::uint32_t address = fieldAddress(t.open.game, kUnits, 2, kHitPoints);
  // Pinning the address before any key is pressed makes a wrong field address fail here, rather
  // than later as a wrong byte.
  ASSERT_EQ(address, 0x2FCB0u + 2 * 90 + 16);

  // Enter opens the decimal entry on 150. Three Backspaces empty it, and 300 = 0x012C is written
  // low byte first, as 2C 01.
  openAndType(t, typed("\r"), typed("\b\b\b300\r"));

  EXPECT_EQ(fieldBytes(t, kUnits, 2, kHitPoints, 2), (std::vector<std::uint8_t>{0x2C, 0x01}));
  EXPECT_EQ(t.ed.view().focus, kFieldPane);
  EXPECT_EQ(t.console.pendingKeys(), 0u);
  const int row = 4 + t.ed.view().pane(kFieldPane).cursorRow;
  EXPECT_EQ(t.console.text(valueColumn, row, 4), "300 ") << t.console.screenDump();
  // (15, 5) holds the popup's top-left corner while the popup is open. Once the entry has closed,
  // that corner no longer shows there.
  EXPECT_NE(t.console.cell(15, 5).ch, doubleFrame.topLeft) << "the popup is still shown";
}

// Whatever an editor of the popup changes in the game file, writeField has reported it: the
// bytes that differ afterwards are all covered by reported changes, with their new values.
TEST(EditPopup, EveryChangeToTheFileIsReportedByWriteField) {
  constexpr int kOwner = 38;             // Units, Ownership
  constexpr int kNameReference = 1;      // Units, StringRef
  constexpr int kVoicePrefixLetter = 7;  // Houses, Character
  struct Case {
    std::string name;
    int section;
    int field;
    Keys keys;  // the opening key, then every key that follows it
  };
  const std::vector<Case> cases{
      {"decimal entry", kUnits, kHitPoints, typed("\r\b\b\b300\r")},
      {"unsigned decimal entry", kUnits, kBuildIconOrder, extended(key::F5) + typed("\b200\r")},
      {"hexadecimal entry", kUnits, kHitPoints, extended(key::F3) + typed("AB\r")},
      {"value list", kTerrain, kFootSpeed, typed("\r") + extended(key::Down) + typed("\r")},
      {"flag list", kUnits, kUnusedFlag03, typed("\r") + extended(key::Down) + typed("\r")},
      {"switch set", kUnits, kOwner, typed("\r ") + extended(key::Down) + typed(" \r")},
      {"binary editing", kUnits, kHitPoints,
       extended(key::F2) + typed(" ") + extended(key::Left) + typed(" ") + typed("\x1b")},
      {"string reference entry", kUnits, kNameReference, typed("\r\b\b\b\b\b\b\b\b100\r\r")},
      {"character entry", kHouses, kVoicePrefixLetter, typed("\rQ\r")},
  };
  // Each case applies the reported changes to a copy of the bytes taken before the keys. A byte
  // the editor changed without reporting it, or reported with another value, makes the copy differ
  // from the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(popupFixture());
    selectField(t, c.section, 2, c.field);
    std::vector<FieldChange> reported;
    t.open.game.onFieldWrite = [&](const FieldChange& change) { reported.push_back(change); };
    const std::vector<std::uint8_t> before = t.bytes();

    // handleKey is called until the queue is empty because some scripts span several main loop
    // steps. Binary editing reads its Space, Left and Escape there, and the string reference takes
    // its second Enter as the confirmation.
    testing::pushKeys(t, c.keys);
    while (t.console.pendingKeys() > 0) handleKey(t.ed);

    std::vector<std::uint8_t> expected = before;
    for (const FieldChange& change : reported) {
      for (int k = 0; k < change.count; ++k)
        expected[change.address + k] = byteOf(change.newValue, k);
    }
    // An empty report fails too, since every script ends by writing a new value.
    EXPECT_FALSE(reported.empty());
    EXPECT_TRUE(t.bytes() == expected) << "a change that writeField did not report";
  }
}

TEST(EditPopup, FramesThePopupOverTheInactivePane) {
  TestEditor t(popupFixture());
  selectField(t, kUnits, 2, kHitPoints);
  // Enter with no further keys leaves the decimal entry waiting, so KeyQueueEmpty is the expected
  // end, and the popup stays on screen to inspect.
  EXPECT_THROW(openAndType(t, typed("\r"), {}), KeyQueueEmpty);  // the entry waits for keys
  EXPECT_EQ(t.ed.view().focus, kPopupPane);
  EXPECT_EQ(t.ed.view().previousFocus, kFieldPane);
  // The field pane's corner at (28, 3) turns light grey while the popup's corner at (15, 5) is
  // white. Its opposite corner at (66, 19) closes the box.
  const Cell paneCorner = t.console.cell(28, 3);
  EXPECT_EQ(paneCorner.ch, doubleFrame.topLeft);
  EXPECT_EQ(paneCorner.foreground, kLightGrey);
  const Cell popupCorner = t.console.cell(15, 5);
  EXPECT_EQ(popupCorner.ch, doubleFrame.topLeft);
  EXPECT_EQ(popupCorner.foreground, kWhite);
  EXPECT_EQ(t.console.cell(66, 19).ch, doubleFrame.bottomRight);
  EXPECT_EQ(t.console.text(16, 5, 8), std::string("\xCD[EDIT]\xCD"));
  // The field pane's cursor row shows white on black behind the popup.
  const int row = 4 + t.ed.view().pane(kFieldPane).cursorRow;
  EXPECT_EQ(t.console.cell(30, row).background, kBlack);
}

TEST(EditPopup, RowsByOpeningKeyAndDataType) {
  struct Row {
    int column;
    int row;
    std::string text;
  };
  struct Case {
    std::string name;
    int section;
    int field;
    Keys opener;
    bool research;
    std::vector<Row> rows;
  };
  // A single image serves the probe and every case, so the addresses taken from the probe match
  // each case's editor.
  const GameImage image = popupFixture();
  TestEditor probe(image);
  const auto address = [&](int section, int field) {
    return fieldAddress(probe.open.game, section, 0, field);
  };
  // Enter opens the decimal popup, whose Address row is decimal. F3, x and F2 show the address
  // through hex8.
  const std::string hitPointsAddress = std::to_string(address(kUnits, kHitPoints));
  // 4660 is 0x1234, shown padded with underscores on the input line. The Dword's range does not
  // fit the Data type row and continues on row 10, which pushes Old value to row 11 and the input
  // line to row 14.
  const std::vector<Case> cases{
      {"Enter on a Word",
       kUnits,
       kHitPoints,
       typed("\r"),
       false,
       {{17, 5, "[EDIT]"},
        {17, 6, "Section   : Carryall"},
        {17, 7, "Option    : Hit points             "},
        {17, 8, "Address   : " + hitPointsAddress},
        {17, 9, "Data type : Double byte (-32768,32767)"},
        {17, 10, "Old value : 4660"},
        {19, 13, "4660_______________ "}}},
      {"Enter on a Dword",
       kFiles,
       kFileSize,
       typed("\r"),
       false,
       {{17, 9, "Data type : Quadruple byte"},
        {29, 10, "(-2147483648,2147483647)"},
        {17, 11, "Old value : 7"},
        {19, 14, "7__"}}},
      {"F4 on a SignedByte",
       kUnits,
       kBuildIconOrder,
       extended(key::F4),
       false,
       {{17, 5, "[DEC EDIT SIGNED]"},
        {17, 8, "Address   : " + std::to_string(address(kUnits, kBuildIconOrder))},
        {17, 9, "Data range: -128,127 "},
        {17, 10, "Old value : 5 "},
        {19, 13, "5__"}}},
      {"F5 on a Percent8",
       kTerrain,
       kFootSpeed,
       extended(key::F5),
       false,
       {{17, 5, "[DEC EDIT UNSIGNED]"},
        {17, 9, "Data range: 0,255 "},
        {17, 11, "Old value : 128 "}}},
      {"F3 on a Percent8",
       kTerrain,
       kFootSpeed,
       extended(key::F3),
       false,
       {{17, 5, "[HEX EDIT]"},
        {17, 8, "Address   : " + hex8(address(kTerrain, kFootSpeed))},
        {17, 9, "Old value : 80 "}}},
      {"x on a Word",
       kUnits,
       kHitPoints,
       typed("x"),
       false,
       {{17, 5, "[HEX EDIT]"},
        {17, 8, "Address   : " + hex8(address(kUnits, kHitPoints))},
        {17, 9, "Old value : 12 34 "},
        {19, 12, "12 34 "}}},
      {"F2 on a Word",
       kUnits,
       kHitPoints,
       extended(key::F2),
       false,
       {{17, 5, "[BIN EDIT]"}, {17, 8, "Address   : " + hex8(address(kUnits, kHitPoints))}}},
      {"Enter in research mode on a Word",
       kUnits,
       kHitPoints,
       typed("\r"),
       true,
       {{17, 5, "[HEX EDIT]"}, {17, 9, "Old value : 12 34 "}}},
      {"Enter in research mode on a flag",
       kUnits,
       kUnusedFlag03,
       typed("\r"),
       true,
       {{17, 5, "[BIN EDIT]"}, {18, 11, "0000 0000 "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(image);
    selectField(t, c.section, 0, c.field);
    // 'r' switches to research mode, where Enter opens the hexadecimal popup on a Word and the
    // binary popup on a flag, as the last two cases expect.
    if (c.research) t.press('r');
    // Typed entries throw KeyQueueEmpty once the queue runs out while they wait, but the binary
    // popup returns instead. Both ends are accepted before the rows are read.
    try {
      openAndType(t, c.opener, {});
    } catch (const KeyQueueEmpty&) {
      // a typed entry is waiting for its keys
    }
    EXPECT_EQ(t.ed.view().focus, kPopupPane);
    for (const Row& r : c.rows) {
      EXPECT_EQ(t.console.text(r.column, r.row, static_cast<int>(r.text.size())), r.text)
          << "row " << r.row << "\n"
          << t.console.screenDump();
    }
  }
}

// Research mode lists each item with its field's hexadecimal value after the name. Writing ABCD
// must therefore change both the stored item text and its row on screen.
TEST(EditPopup, AHexEntryInResearchModeRefreshesTheItemText) {
  TestEditor t(popupFixture());
  selectField(t, kUnits, 0, kHitPoints);
  t.press('r');
  // Four Backspaces empty the four digits of 12 34, and ABCD fills them.
  openAndType(t, typed("\r"), typed("\b\b\b\bABCD\r"));
  EXPECT_EQ(t.ed.view().itemNames[0], "Carryall     ABCD");
  EXPECT_EQ(t.console.text(4, 9, 17), "Carryall     ABCD");
}

// What the eye sees of a cell: the foreground of a blank does not show.
bool looksAlike(const Cell& a, const Cell& b) {
  // Characters and backgrounds must match, but foregrounds are compared only for non-blank
  // characters.
  return a.ch == b.ch && a.background == b.background &&
         (a.ch == ' ' || a.foreground == b.foreground);
}

// A full redraw while the popup is open draws it again exactly as it was, without moving
// the list cursor or the bit cursor.
TEST(EditPopup, AFullRedrawShowsTheOpenPopupUnchanged) {
  struct Case {
    std::string name;
    int section;
    int field;
    Keys keys;  // opening key, then main loop keys
    // After a change the values behind the popup are read again: only the popup compares.
    bool wholeScreen;
  };
  const std::vector<Case> cases{
      {"percent list", kTerrain, kFootSpeed, typed("\r") + extended(key::Down), true},
      {"binary editing after a change", kUnits, kHitPoints,
       extended(key::F2) + extended(key::Left) + typed(" ") + extended(key::Left), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(popupFixture());
    selectField(t, c.section, 0, c.field);
    // The keys are pressed one at a time rather than queued through openAndType, so the list
    // cursor or bit cursor has moved before the snapshot is taken.
    for (const testing::Key& k : c.keys) {
      if (k.extended) {
        t.pressExtended(k.code);
      } else {
        t.press(k.code);
      }
    }
    ASSERT_EQ(t.ed.view().focus, kPopupPane);
    // The cursor row and top index are kept to check that the redraw does not move the popup's
    // cursor.
    const PaneState before = t.ed.view().pane(kPopupPane);
    const std::string screen = t.console.screenDump();
    // Cells are stored row by row from (1, 1), and the comparison below walks the same order with
    // k.
    std::vector<Cell> cells;
    for (int row = 1; row <= kScreenRows; ++row)
      for (int column = 1; column <= kScreenColumns; ++column)
        cells.push_back(t.console.cell(column, row));

    redrawScreen(t.ed);

    EXPECT_EQ(t.ed.view().focus, kPopupPane);
    EXPECT_EQ(t.ed.view().pane(kPopupPane).cursorRow, before.cursorRow);
    EXPECT_EQ(t.ed.view().pane(kPopupPane).topIndex, before.topIndex);
    std::size_t k = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column, ++k) {
        // The popup box spans columns 15 to 66 and rows 5 to 19, the corners checked in
        // FramesThePopupOverTheInactivePane.
        const bool inPopup = column >= 15 && column <= 66 && row >= 5 && row <= 19;
        // After the binary change, the field pane behind the popup is read again with the new
        // value, so only the popup's cells are compared.
        if (!c.wholeScreen && !inPopup) continue;
        ASSERT_TRUE(looksAlike(t.console.cell(column, row), cells[k]))
            << "(" << column << ", " << row << ")\nbefore:\n"
            << screen << "after:\n"
            << t.console.screenDump();
      }
    }
  }
}

}  // namespace
}  // namespace vorn
