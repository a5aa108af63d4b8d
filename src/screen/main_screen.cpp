/*
 * Draws the editor's main screen: the title bar, header and key legend, the framed section, item
 * and field panes with their scroll marks, and the value column of the field pane. The panes are
 * drawn from the ViewState caches (itemNames, valueTexts, listNames, fieldTable), so loadItemList
 * must fill them for the selected section before the item and field panes are drawn. refreshValues
 * rebuilds valueTexts on each field pane draw. A pane row index is the list index minus the pane's
 * topIndex, and lastRow records the last screen row holding an entry (-1 for an empty list). Popup
 * pane drawing is left to the view's popup object whenever there is one.
 */
#include "screen/main_screen.h"

#include <algorithm>
#include <string>

#include "base/identity.h"
#include "screen/layout.h"
#include "screen/primitives.h"
#include "screen/research.h"
#include "values/value_text.h"

namespace vorn {

namespace {

constexpr int kHeaderNameLength = 40;
constexpr int kValueTextLength = 20;

struct LegendPiece {
  std::string_view text;
  bool highlighted;  // the letter key that does the same as the function key
};

struct LegendGroup {
  int column;
  std::array<LegendPiece, 9> pieces;
};

// Each group starts at its column on the bottom row. Its pieces fill a fixed array of nine, and
// the unused slots stay as empty views, which end the drawing loop.
constexpr std::array<LegendGroup, 5> kKeyLegend{{
    {2, {{{"F1=", false}, {"h", true}, {"elp", false}}}},
    {10,
     {{{"F2/F3/F4/F5=", false},
       {"b", true},
       {"in/he", false},
       {"x", true},
       {"/[", false},
       {"d", true},
       {"/", false},
       {"D", true},
       {"]ec", false}}}},
    {38, {{{"F7/F8=", false}, {"s", true}, {"ave/", false}, {"l", true}, {"oad ini", false}}}},
    {59, {{{"F10=i", false}, {"n", true}, {"i dump", false}}}},
    {72, {{{"F12=", false}, {"i", true}, {"nfo", false}}}},
}};

// Truncates to at most length bytes and leaves shorter text unchanged.
std::string cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

std::string_view sectionLabel(int section) {
  return sectionDef(section).label;
}

// The text of row `row` of a main pane, as drawn from the caches.
std::string paneRowText(EditorContext& ed, int pane, int row) {
  // Example: with topIndex 10, screen row 2 shows entry 12.
  return paneEntryText(ed, pane, ed.view().pane(pane).topIndex + row);
}

int fieldRowOnScreen(int row) {
  return paneLayout(kFieldPane).area.top + row;
}

void drawValueCell(EditorContext& ed, int row, int fromColumn) {
  // The blank run starts at fromColumn: refreshValues passes the column before valueColumn so that
  // cell is cleared too, while drawPaneRow passes valueColumn itself.
  drawRun(ed.console, fromColumn, fieldRowOnScreen(row), valueWidth, ' ');
  writeAt(ed.console, valueColumn, fieldRowOnScreen(row), ed.view().valueTexts[row]);
}

// Draws every row of a main pane and blanks the rows below the list.
void drawPaneRows(EditorContext& ed, int pane) {
  PaneState& state = ed.view().pane(pane);
  const PaneLayout& layout = paneLayout(pane);
  const Rect& area = layout.area;
  // Example: the section pane has 3 rows, so a list with lastIndex 1 gives lastRow 1, and an empty
  // list (lastIndex -1) gives lastRow -1 and no rows drawn.
  state.lastRow = std::min(paneRows(pane) - 1, state.lastIndex);
  for (int r = 0; r <= state.lastRow; ++r) {
    setRowColours(ed, pane, r);
    drawRun(ed.console, area.left, area.top + r, layout.width, ' ');
    writeAt(ed.console, area.left + 1, area.top + r, paneRowText(ed, pane, r));
  }
  setDefaultColours(ed.console);
  // The max with 0 makes an empty list blank every row of the pane.
  for (int r = std::max(state.lastRow + 1, 0); r < paneRows(pane); ++r) {
    drawRun(ed.console, area.left, area.top + r, layout.width, ' ');
  }
}

std::string valueCellText(EditorContext& ed, int field) {
  const int section = ed.selectedSection();
  const int item = ed.selectedItem();
  const bool research = ed.view().researchMode;
  // In research mode every field except bit flags is shown as hex, and bit flags still go through
  // valueText with the research flag.
  if (research && !isBitFlag((*ed.view().fieldTable)[field].type)) {
    return fieldHexText(ed.game, section, item, field, true);
  }
  return valueText(ed.game, section, item, field, true, research);
}

}  // namespace

std::string paneEntryText(const EditorContext& ed, int pane, int index) {
  const ViewState& view = ed.view();
  switch (pane) {
    case kSectionPane:
      return cut(std::string(sectionLabel(index)), kItemTextWidth);
    case kItemPane:
      return cut(view.itemNames[index], kItemTextWidth);
    case kFieldPane:
      return std::string((*view.fieldTable)[index].label);
    default:
      return listEntryText(view.listNames[index]);
  }
}

std::string titleBarText() {
  // The text is a full 80-column line of double horizontal frame characters, with the title laid
  // over it from index 2.
  std::string text(kScreenColumns, static_cast<char>(doubleFrame.horizontal));
  const std::string title = " " + std::string(editorTitle) + " " + std::string(editorVersion) + " ";
  text.replace(2, title.size(), title);
  const std::string author = " by " + std::string(editorAuthor) + " ";
  // The author piece is the name plus 5 characters starting at 73 minus the name length, so it
  // always ends at index 77 and leaves two frame characters at the right.
  text.replace(73 - editorAuthor.size(), author.size(), author);
  return text;
}

void drawTitleBar(EditorContext& ed) {
  writeAt(ed.console, 1, 1, titleBarText());
}

void drawHeaderLine(EditorContext& ed) {
  Console& console = ed.console;
  console.setForeground(kLightGrey);
  writeAt(console, 2, 2, "File: [" + cut(ed.state.gameFileName, kHeaderNameLength) + "]");
  const std::string_view key = ed.game.version().key;
  // "Vorn Version: " is 14 characters, so starting at 66 minus the key length puts the last
  // character at column 79. The max with 1 keeps long keys on screen.
  const int column = std::max(1, 66 - static_cast<int>(key.size()));
  writeAt(console, column, 2, "Vorn ");
  // Only the V is drawn white, and the rest of the text stays light grey.
  console.setForeground(kWhite);
  console.writeText("V");
  console.setForeground(kLightGrey);
  console.writeText("ersion: " + std::string(key));
}

void drawKeyLegend(EditorContext& ed) {
  Console& console = ed.console;
  for (const LegendGroup& group : kKeyLegend) {
    console.moveTo(group.column, kScreenRows);
    for (const LegendPiece& piece : group.pieces) {
      if (piece.text.empty()) break;
      console.setForeground(piece.highlighted ? kWhite : kLightGrey);
      console.writeText(piece.text);
    }
  }
  console.setForeground(kLightGrey);
}

void drawStaticLines(EditorContext& ed) {
  setColours(ed.console, inactiveTextColour);
  drawTitleBar(ed);
  drawHeaderLine(ed);
  drawKeyLegend(ed);
}

void resetScreen(EditorContext& ed) {
  ed.console.clearScreen();
  drawStaticLines(ed);
}

void drawSectionPane(EditorContext& ed) {
  drawPaneRows(ed, kSectionPane);
  parkCursor(ed.console);
}

void drawItemPane(EditorContext& ed) {
  drawPaneRows(ed, kItemPane);
  parkCursor(ed.console);
}

void drawFieldPane(EditorContext& ed) {
  drawPaneRows(ed, kFieldPane);
  refreshValues(ed);
}

void refreshValues(EditorContext& ed) {
  ViewState& view = ed.view();
  const PaneState& fields = view.pane(kFieldPane);
  // Only rows that hold an entry get a value, and the rows below are blanked by the last loop.
  const int n = std::min(fields.lastIndex, fields.lastRow);
  // Every value is read before the first one is drawn.
  const ReadBatch batch(ed.game.file);
  for (int r = 0; r <= n; ++r)
    view.valueTexts[r] = cut(valueCellText(ed, fields.topIndex + r), kValueTextLength);
  for (int r = 0; r <= n; ++r) {
    setRowColours(ed, kFieldPane, r);
    drawValueCell(ed, r, valueColumn - 1);
  }
  setDefaultColours(ed.console);
  for (int r = std::max(n + 1, 0); r < kValueRows; ++r) {
    drawRun(ed.console, valueColumn - 1, fieldRowOnScreen(r), valueWidth, ' ');
  }
  parkCursor(ed.console);
}

void drawPane(EditorContext& ed, int pane) {
  switch (pane) {
    case kSectionPane:
      drawSectionPane(ed);
      break;
    case kItemPane:
      drawItemPane(ed);
      break;
    case kFieldPane:
      drawFieldPane(ed);
      break;
    default:
      // With no popup object the popup pane draws nothing here, but its scroll marks are still
      // drawn below.
      if (ed.view().popup != nullptr) ed.view().popup->drawPane(ed);
      break;
  }
  drawScrollMarks(ed, pane);
}

void drawFocusedPane(EditorContext& ed) {
  drawPane(ed, ed.view().focus);
}

void drawMainPanes(EditorContext& ed) {
  drawPane(ed, kSectionPane);
  drawPane(ed, kItemPane);
  drawPane(ed, kFieldPane);
}

void drawPaneRow(EditorContext& ed, int pane, int row) {
  ViewState& view = ed.view();
  const PaneState& state = view.pane(pane);
  // An empty list has lastRow -1 and is left untouched.
  if (state.lastRow < 0) return;
  const PaneLayout& layout = paneLayout(pane);
  const Rect& area = layout.area;
  setRowColours(ed, pane, row);
  drawRun(ed.console, area.left, area.top + row, layout.width, ' ');
  ed.console.moveTo(area.left + 1, area.top + row);
  if (pane == kPopupPane) {
    // A popup with an empty list gets its row blanked in row colours but no text.
    if (state.lastIndex >= 0)
      ed.console.writeText(listEntryText(view.listNames[state.topIndex + row]));
  } else {
    ed.console.writeText(paneRowText(ed, pane, row));
    // Field rows also redraw their value cell from the valueTexts cache, so that cache must
    // already be filled for this row.
    if (pane == kFieldPane) drawValueCell(ed, row, valueColumn);
  }
  setDefaultColours(ed.console);
  parkCursor(ed.console);
}

void redrawRow(EditorContext& ed, int pane, int row) {
  if (pane == kPopupPane && ed.view().popup != nullptr) {
    ed.view().popup->drawRow(ed, row);
    return;
  }
  drawPaneRow(ed, pane, row);
}

void redrawCursorRow(EditorContext& ed, int pane) {
  redrawRow(ed, pane, ed.view().pane(pane).cursorRow);
}

void redrawCursorRows(EditorContext& ed) {
  // While a popup has focus, only its cursor row is redrawn.
  if (ed.view().focus != kPopupPane) {
    redrawCursorRow(ed, kSectionPane);
    redrawCursorRow(ed, kItemPane);
    redrawCursorRow(ed, kFieldPane);
  } else {
    redrawCursorRow(ed, kPopupPane);
  }
}

void drawScrollMarks(EditorContext& ed, int pane) {
  const PaneState& state = ed.view().pane(pane);
  const bool moreAbove = state.topIndex > 0;
  // Checks whether topIndex + lastRow < lastIndex. Example with lastIndex 20 and lastRow 14:
  // topIndex 5 shows entries 5..19, and 6 > 5 sets the mark; topIndex 6 shows up to entry 20, and
  // 6 > 6 clears it.
  const bool moreBelow =
      state.lastRow < state.lastIndex && state.lastIndex - state.lastRow > state.topIndex;
  const bool focused = pane == ed.view().focus;
  // The focused pane takes the double set, and both sets use the same arrow bytes for the marks.
  const FrameCharSet& set = frameChars(focused);
  ed.console.setForeground(focused ? kWhite : kLightGrey);
  ed.console.setBackground(kBlue);
  const Rect& area = paneLayout(pane).area;
  // The marks sit one column left of the list, on its first and last row.
  ed.console.moveTo(area.left - 1, area.top);
  ed.console.writeChar(moreAbove ? set.moreAbove : ' ');
  ed.console.moveTo(area.left - 1, area.bottom);
  ed.console.writeChar(moreBelow ? set.moreBelow : ' ');
  setDefaultColours(ed.console);
  parkCursor(ed.console);
}

void loadItemList(EditorContext& ed) {
  const ReadBatch batch(ed.game.file);
  ViewState& view = ed.view();
  const int section = ed.selectedSection();
  // The field table and field count are set before the item names are read, all inside one
  // ReadBatch.
  view.pane(kFieldPane).lastIndex = lastFieldIndex(section);
  view.fieldTable = sectionDef(section).fields;
  view.pane(kItemPane).lastIndex = ed.game.itemCount(section) - 1;
  for (int i = 0; i <= view.pane(kItemPane).lastIndex; ++i) {
    view.itemNames[i] = itemName(ed.game, section, i);
    // In research mode each name gets a value appended, after the name has been stored.
    if (view.researchMode) appendResearchValue(ed, i);
  }
}

void selectSection(EditorContext& ed) {
  // Scroll and cursor of the item and field panes go back to the top, because the old positions
  // may be past the new lists.
  for (int pane : {kItemPane, kFieldPane}) {
    ed.view().pane(pane).topIndex = 0;
    ed.view().pane(pane).cursorRow = 0;
  }
  loadItemList(ed);
  // Loading comes first: drawing the field pane calls refreshValues, which needs the new
  // fieldTable and field count.
  drawPane(ed, kItemPane);
  redrawCursorRow(ed, kItemPane);
  drawPane(ed, kFieldPane);
  redrawCursorRow(ed, kFieldPane);
}

void drawPaneFrame(EditorContext& ed, int pane, bool isDouble) {
  ed.console.setBackground(kBlue);
  ed.console.setForeground(pane == ed.view().focus ? kWhite : kLightGrey);
  const PaneLayout& layout = paneLayout(pane);
  const FrameRect& frame = layout.frame;
  drawFrame(ed.console, frame.x, frame.y, frame.width, frame.height, layout.divider, isDouble,
            pane == kPopupPane);
  // Leaves the foreground white for whatever is drawn next.
  ed.console.setForeground(kWhite);
}

void drawFocusFrame(EditorContext& ed, int pane) {
  if (pane == kPopupPane) {
    // The popup frame is always double.
    drawPaneFrame(ed, kPopupPane, true);
  } else {
    drawPaneFrame(ed, pane, pane == ed.view().focus);
  }
}

void drawMainFrames(EditorContext& ed) {
  drawFocusFrame(ed, kSectionPane);
  drawFocusFrame(ed, kItemPane);
  drawFocusFrame(ed, kFieldPane);
}

void redrawScreen(EditorContext& ed) {
  resetScreen(ed);
  // While a popup has focus, the popup redraws itself over the static lines, and the main panes
  // are not drawn here.
  if (ed.view().focus == kPopupPane && ed.view().popup != nullptr) {
    ed.view().popup->redraw(ed);
    return;
  }
  drawMainFrames(ed);
  drawMainPanes(ed);
  redrawCursorRows(ed);
}

std::string listEntryText(const std::string& entry) {
  // Entries are cut to the popup width minus one, which is 32 characters.
  return entry.substr(0, paneLayout(kPopupPane).width - 1);
}

void dimFocusedPane(EditorContext& ed) {
  ViewState& view = ed.view();
  const int pane = view.focus;
  view.previousFocus = pane;
  // Focus is moved to the popup only while the pane is drawn, so its rows and scroll marks come
  // out in unfocused colours. The frame is still drawn double, and focus is restored at the end.
  view.focus = kPopupPane;
  drawPaneFrame(ed, pane, true);
  drawPane(ed, pane);
  redrawCursorRow(ed, pane);
  view.focus = pane;
}

}  // namespace vorn
