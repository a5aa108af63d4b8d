#include "editing/find.h"

#include <optional>
#include <string>

#include "base/text.h"
#include "editing/entry_line.h"
#include "screen/main_screen.h"
#include "screen/navigation.h"
#include "screen/popup.h"
#include "screen/primitives.h"

namespace vorn {

namespace {

constexpr std::string_view kFindLabel = "Find: ";

// Where the find line stands: for the main panes on the key legend's row, as the search line
// of less and vi, which the legend takes back afterwards; in the edit popup on the blank row
// below the list. Neither covers an entry that is searched.
struct FindPlace {
  int labelColumn;
  int row;
  int blankFrom;  // the columns the row is blanked over before and after
  int blankWidth;

  InputLine line() const { return {labelColumn + static_cast<int>(kFindLabel.size()), row}; }
  int messageColumn() const { return line().column + kFindTextLength + 1; }
};

constexpr FindPlace kPaneFindPlace{2, kScreenRows, 1, kScreenColumns};
constexpr FindPlace kPopupFindPlace{editPopupRect.textColumn(), 18, editPopupRect.x + 1,
                                    editPopupRect.width - 2};

const FindPlace& findPlace(const EditorContext& ed) {
  return ed.view().focus == kPopupPane ? kPopupFindPlace : kPaneFindPlace;
}

// Binary editing has bits, not entries, under its cursor.
bool canFind(const EditorContext& ed) {
  return !ed.view().bitEditMode;
}

// The label and an empty line of underscores, as the entry lines are drawn.
void drawFindLine(EditorContext& ed, const FindPlace& place) {
  setDefaultColours(ed.console);
  drawRun(ed.console, place.blankFrom, place.row, place.blankWidth, ' ');
  writeAt(ed.console, place.labelColumn, place.row, kFindLabel);
  drawRun(ed.console, place.line().column, place.row, kFindTextLength, '_');
  ed.console.moveTo(place.line().column, place.row);
}

// Gives the row back to what it showed before the find line: the popup's blank interior, or
// the key legend on the screen's light grey blanks.
void removeFindLine(EditorContext& ed, const FindPlace& place) {
  const bool popup = ed.view().focus == kPopupPane;
  setColours(ed.console, popup ? activeTextColour : inactiveTextColour);
  drawRun(ed.console, place.blankFrom, place.row, place.blankWidth, ' ');
  if (!popup) drawKeyLegend(ed);
  setDefaultColours(ed.console);
  parkCursor(ed.console);
}

// The text typed on the line, ended by Enter; nothing when Escape cancels. Every key counts
// and a paste is typed, as in the entry lines; only printable ASCII is text.
std::optional<std::string> readFindText(EditorContext& ed, const FindPlace& place) {
  LineCursor cursor(ed.console, place.line());
  EntryKeys keys{ed.console};
  std::string text;
  for (;;) {
    const KeyPress press = readEntryKey(keys);
    if (press.extended()) continue;
    if (isEscapeKey(press)) return std::nullopt;
    if (isEnterKey(press)) return text;
    if (isBackspaceKey(press)) {
      if (!text.empty()) {
        text.pop_back();
        cursor.erase();
      }
    } else if (press.code >= 0x20 && press.code < 0x7F &&
               static_cast<int>(text.size()) < kFindTextLength) {
      text.push_back(static_cast<char>(press.code));
      cursor.put(press.code);
    }
  }
}

// Moves to the next entry that holds the last find text, or says on the find line that
// there is none and waits for a key, the cursor staying where it was.
void findAgain(EditorContext& ed, const FindPlace& place) {
  const int entry = findEntry(ed, ed.state.findText);
  if (entry < 0) {
    drawFindLine(ed, place);
    writeAt(ed.console, place.line().column, place.row, ed.state.findText);
    writeAt(ed.console, place.messageColumn(), place.row, kNotFound);
    parkCursor(ed.console);
    waitForKey(ed);
    removeFindLine(ed, place);
    return;
  }
  removeFindLine(ed, place);
  moveToEntry(ed, entry);
}

}  // namespace

void findInPane(EditorContext& ed) {
  if (!canFind(ed)) return;
  const FindPlace& place = findPlace(ed);
  drawFindLine(ed, place);
  const std::optional<std::string> text = readFindText(ed, place);
  if (text && !text->empty()) ed.state.findText = *text;
  if (!text || ed.state.findText.empty()) {
    removeFindLine(ed, place);
    return;
  }
  findAgain(ed, place);
}

void findNextInPane(EditorContext& ed) {
  if (!canFind(ed)) return;
  if (ed.state.findText.empty()) {
    findInPane(ed);
    return;
  }
  findAgain(ed, findPlace(ed));
}

int findEntry(const EditorContext& ed, std::string_view text) {
  const int pane = ed.view().focus;
  const PaneState& state = ed.view().pane(pane);
  const int count = state.lastIndex + 1;
  for (int step = 1; step <= count; ++step) {
    const int index = (state.selected() + step) % count;
    if (containsFolded(paneEntryText(ed, pane, index), text)) return index;
  }
  return -1;
}

}  // namespace vorn
