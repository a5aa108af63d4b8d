// Find on the in-memory console: in each main pane and in a popup list the cursor lands
// where the moving keys would put it, with the same screen; no match, Escape and binary
// editing leave everything as it was; the game file never changes.
#include "editing/find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/game_file_builder.h"
#include "model/catalogue.h"
#include "platform/keys.h"
#include "platform/memory_console.h"
#include "screen/layout.h"
#include "shell/main_loop.h"
#include "support/field_lookup.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

using builder::GameImage;
using testing::FieldRef;
using testing::firstFieldOfType;
using testing::openList;
using testing::placeCursors;
using testing::TestEditor;

constexpr int kUs107 = 3;

GameImage namedImage() {
  GameImage image(kUs107);
  image.nameAllItems();  // "Units 0" .. "Units 26"
  return image;
}

struct Screen {
  std::vector<Cell> cells;
  std::string dump;
};

Screen cells(const MemoryConsole& console) {
  Screen screen{{}, console.screenDump()};
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column)
      screen.cells.push_back(console.cell(column, row));
  return screen;
}

// Two cells look the same: the same character and background, and the same foreground
// unless the character is a blank (which arrow keys and a jump may leave in different
// foregrounds, depending on which redraws reached it last).
bool looksSame(const Cell& x, const Cell& y) {
  return x.ch == y.ch && x.background == y.background &&
         (x.ch == ' ' || x.foreground == y.foreground);
}

// Two screens look the same in every cell; else the first cell that differs.
::testing::AssertionResult sameScreen(const Screen& a, const Screen& b) {
  for (std::size_t k = 0; k < a.cells.size(); ++k) {
    const Cell& x = a.cells[k];
    const Cell& y = b.cells[k];
    if (looksSame(x, y)) continue;
    return ::testing::AssertionFailure()
           << "column " << k % kScreenColumns + 1 << ", row " << k / kScreenColumns + 1 << ": '"
           << x.ch << "' " << x.foreground << "/" << x.background << " against '" << y.ch << "' "
           << y.foreground << "/" << y.background << "\n"
           << a.dump << b.dump;
  }
  return ::testing::AssertionSuccess();
}

// "/", the text as typed keys, Enter: one main loop step.
void find(TestEditor& t, std::string_view text) {
  t.console.pushKey(key::Find);
  t.console.pushKeys(text);
  t.console.pushKey(key::Enter);
  handleKey(t.ed);
}

void findNext(TestEditor& t) {
  t.press(key::FindNext);
}

// Moves the focused pane's cursor with the arrow keys: Down for positive, Up for negative.
void arrows(TestEditor& t, int moves) {
  for (int n = 0; n < moves; ++n) t.pressExtended(key::Down);
  for (int n = 0; n > moves; --n) t.pressExtended(key::Up);
}

void focusPane(TestEditor& t, int pane) {
  while (t.ed.view().focus != pane) t.pressExtended(key::Right);
}

struct Step {
  std::string_view text;  // typed after "/"; empty: Ctrl-N
  int moves;              // the arrow keys that reach the same entry
  int entry;              // the entry selected then
};

struct FindCase {
  const char* what;
  int pane;
  int before;  // Down presses before the first find
  std::vector<Step> steps;
};

// The property behind "as if the user had moved there": a twin editor that reaches the entry
// with the arrow keys has the same positions and the same screen, cell for cell.
TEST(Find, LandsWhereTheArrowKeysWouldInEachPane) {
  const std::vector<FindCase> cases{
      {"sections, by label", kSectionPane, 0, {{"FILES", 7, 7}, {"ter", -4, 3}, {"", 0, 3}}},
      {"items, by name, scrolling and wrapping around",
       kItemPane,
       0,
       {{"s 2", 2, 2},
        {"", 18, 20},
        {"s 26", 6, 26},
        {"its 2", -24, 2},  // wraps around to the first "Units 2"
        {"S 1", 8, 10},
        {"", 1, 11}}},
      {"items, forward within the window and backward past the top",
       kItemPane,
       20,
       {{"units 5", -15, 5}, {"units 25", 20, 25}}},
      {"fields, by label, in any case",
       kFieldPane,
       0,
       {{"cOST", 24, 24}, {"weapon", 44, 68}, {"", 1, 69}, {"hit p", -48, 21}}},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestEditor t(namedImage());
    TestEditor twin(namedImage());
    for (TestEditor* e : {&t, &twin}) {
      if (c.pane != kSectionPane) {
        e->pressExtended(key::Right);
        if (c.pane == kFieldPane) e->pressExtended(key::Right);
      }
      arrows(*e, c.before);
    }
    for (const Step& step : c.steps) {
      SCOPED_TRACE(std::string(step.text));
      if (step.text.empty()) {
        findNext(t);
      } else {
        find(t, step.text);
      }
      arrows(twin, step.moves);
      ASSERT_EQ(t.ed.view().pane(c.pane).selected(), step.entry);
      EXPECT_EQ(t.ed.view().pane(c.pane).topIndex, twin.ed.view().pane(c.pane).topIndex);
      EXPECT_EQ(t.ed.view().pane(c.pane).cursorRow, twin.ed.view().pane(c.pane).cursorRow);
      EXPECT_EQ(t.ed.view().pane(kItemPane).selected(), twin.ed.view().pane(kItemPane).selected());
      EXPECT_TRUE(sameScreen(cells(t.console), cells(twin.console)));
      EXPECT_EQ(t.console.pendingKeys(), 0u);
    }
    EXPECT_EQ(t.bytes(), namedImage().bytes());
  }
}

// The find line stands on the bottom row in the entry lines' style while it reads; no match,
// Escape, and Enter on an empty line with nothing found before leave the screen, the cursor
// and the file exactly as they were, the key legend back in its place.
TEST(Find, NoMatchAndEscapeChangeNothing) {
  TestEditor waiting(namedImage());
  focusPane(waiting, kItemPane);
  waiting.console.pushKey(key::Find);
  waiting.console.pushKeys("zq\bzz\r");
  EXPECT_THROW(handleKey(waiting.ed), KeyQueueEmpty);  // "Not found" waits for a key
  EXPECT_EQ(waiting.console.rowText(kScreenRows),
            " Find: zzz_____________________________ Not found" + std::string(31, ' '))
      << waiting.console.screenDump();
  EXPECT_EQ(waiting.console.cell(8, kScreenRows), (Cell{'z', kWhite, kBlue}));
  EXPECT_EQ(waiting.console.cell(11, kScreenRows), (Cell{'_', kWhite, kBlue}));

  TestEditor t(namedImage());
  focusPane(t, kItemPane);
  arrows(t, 3);
  const Screen before = cells(t.console);
  t.console.pushKey(key::Find);
  t.console.pushKeys("zq\bzz\r ");
  handleKey(t.ed);
  EXPECT_EQ(t.ed.selectedItem(), 3);
  EXPECT_EQ(t.console.pendingKeys(), 0u);
  EXPECT_TRUE(sameScreen(cells(t.console), before));

  // Ctrl-N looks for the same text again, and says so again.
  t.console.pushKey(key::FindNext);
  t.console.pushKey('x');
  handleKey(t.ed);
  EXPECT_EQ(t.ed.selectedItem(), 3);
  EXPECT_TRUE(sameScreen(cells(t.console), before));

  for (const std::string_view keys : {"s 2\x1b", "\x1b"}) {
    t.console.pushKey(key::Find);
    t.console.pushKeys(keys);
    handleKey(t.ed);
    EXPECT_EQ(t.ed.selectedItem(), 3);
    EXPECT_TRUE(sameScreen(cells(t.console), before));
  }
  EXPECT_EQ(t.ed.state.findText, "zzz");  // Escape keeps the text of the last find

  TestEditor fresh(namedImage());
  const Screen start = cells(fresh.console);
  find(fresh, "");
  EXPECT_EQ(fresh.ed.view().pane(kSectionPane).selected(), 0);
  EXPECT_TRUE(sameScreen(cells(fresh.console), start));
  EXPECT_EQ(fresh.bytes(), namedImage().bytes());
  EXPECT_EQ(t.bytes(), namedImage().bytes());
}

// The find line takes every key of a burst and types a paste, whose line end does not end it.
TEST(Find, TakesBurstsAndPastes) {
  TestEditor t(namedImage());
  focusPane(t, kItemPane);
  t.console.pushKey(key::Find);
  t.console.pushBurst("its 1\b");
  t.console.pushPaste("2\r6\x1b");
  t.console.pushKey(key::Enter);
  handleKey(t.ed);
  EXPECT_EQ(t.ed.selectedItem(), 26);
  EXPECT_EQ(t.ed.state.findText, "its 26");
  EXPECT_EQ(t.console.pendingKeys(), 0u);
}

// In a popup list the find line stands on the blank row under the list; the list cursor
// lands where the arrow keys would put it, and Enter on the find line chooses nothing.
TEST(Find, InAPopupListMovesTheListCursorOnly) {
  const FieldRef at = firstFieldOfType(Graphics, 0);
  TestEditor typing(namedImage());
  placeCursors(typing.ed, at.section, 1, at.field);
  openList(typing.ed);
  typing.console.pushKey(key::Find);
  typing.console.pushKeys("TRANSP");
  EXPECT_THROW(handleKey(typing.ed), KeyQueueEmpty);  // still typing
  EXPECT_EQ(typing.console.text(16, 18, 50), " Find: TRANSP__________________________           ");
  EXPECT_EQ(typing.console.cell(23, 18), (Cell{'T', kWhite, kBlue}));

  TestEditor t(namedImage());
  TestEditor twin(namedImage());
  for (TestEditor* e : {&t, &twin}) {
    placeCursors(e->ed, at.section, 1, at.field);
    openList(e->ed);
  }
  const struct {
    std::string_view text;
    int entry;
  } steps[] = {{"transparent", 355}, {"-1 ", 0}, {"", 0}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.text));
    const int from = twin.ed.view().pane(kPopupPane).selected();
    if (step.text.empty()) {
      findNext(t);
    } else {
      find(t, step.text);
    }
    const PaneState& list = t.ed.view().pane(kPopupPane);
    ASSERT_EQ(list.selected(), step.entry);
    arrows(twin, step.entry - from);
    EXPECT_EQ(list.topIndex, twin.ed.view().pane(kPopupPane).topIndex);
    EXPECT_EQ(list.cursorRow, twin.ed.view().pane(kPopupPane).cursorRow);
    EXPECT_EQ(t.ed.view().focus, kPopupPane);
    EXPECT_TRUE(sameScreen(cells(t.console), cells(twin.console)));
  }
  t.press(key::Escape);
  EXPECT_EQ(t.bytes(), namedImage().bytes());
}

// Binary editing has no entries to find: "/" and Ctrl-N read no key and draw nothing.
TEST(Find, DoesNothingWhileBinaryEditing) {
  TestEditor t(namedImage());
  focusPane(t, kFieldPane);
  t.pressExtended(key::F2);
  ASSERT_TRUE(t.ed.view().bitEditMode);
  const Screen before = cells(t.console);
  for (const std::uint8_t k : {key::Find, key::FindNext}) {
    t.console.pushKey(k);
    t.console.pushKey('x');
    handleKey(t.ed);
    EXPECT_EQ(t.console.pendingKeys(), 1u);
    EXPECT_TRUE(sameScreen(cells(t.console), before));
    t.console.pushKey(0);  // leaves the 'x' to be read as a key of its own
    while (t.console.pendingKeys() > 0) (void)t.console.readKey();
  }
  EXPECT_EQ(t.bytes(), namedImage().bytes());
}

}  // namespace
}  // namespace vorn
