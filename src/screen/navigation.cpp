/*
 * Moves the focused pane's cursor row and scroll position (topIndex) by a number of entries, then
 * redraws only what changed and updates the panes that depend on the selection. The step functions
 * change only the PaneState and draw nothing. The move functions wrap them: they record the old
 * top and row and pass both to refreshAfterMove. Focus changes cycle among the section, item and
 * field panes and redraw both the pane that loses the focus and the one that gains it.
 */
#include "screen/navigation.h"

#include <algorithm>

#include "screen/main_screen.h"

namespace vorn {

namespace {

PaneState& focusedPane(EditorContext& ed) {
  return ed.view().pane(ed.view().focus);
}

}  // namespace

void stepForward(EditorContext& ed, int n) {
  PaneState& p = focusedPane(ed);
  // An empty pane (lastIndex below 0) or a zero or negative count leaves the state untouched.
  if (n <= 0 || p.lastIndex < 0) return;
  // Within the visible rows only the cursor moves; reaching or passing the last visible row parks
  // the cursor there and scrolls by what is left.
  if (p.cursorRow + n < p.lastRow) {
    p.cursorRow += n;
    return;
  }
  const int rest = n - (p.lastRow - p.cursorRow);
  p.cursorRow = p.lastRow;
  if (rest > 0 && p.lastRow < p.lastIndex) {
    // Worked: lastRow 9, lastIndex 30, cursorRow 7, topIndex 0, n 5 gives rest 3, cursor 9 and top
    // 3, so entry 12 is selected; top never passes lastIndex − lastRow, so the last page stays
    // full.
    p.topIndex = std::min(p.topIndex + rest, p.lastIndex - p.lastRow);
  }
}

void stepBackward(EditorContext& ed, int n) {
  PaneState& p = focusedPane(ed);
  if (n <= 0 || p.lastIndex < 0) return;
  // Mirror of stepForward: e.g. cursor 2, top 5, n 4 gives cursor 0 and top 3 (entry 3), and the
  // top never goes below 0.
  if (p.cursorRow - n > 0) {
    p.cursorRow -= n;
    return;
  }
  const int rest = n - p.cursorRow;
  p.cursorRow = 0;
  if (rest > 0) p.topIndex = std::max(p.topIndex - rest, 0);
}

void moveForward(EditorContext& ed, int n) {
  const PaneState& p = focusedPane(ed);
  const int oldTop = p.topIndex;
  const int oldRow = p.cursorRow;
  // In the binary editor the digit cursor runs towards bit 0, the rightmost digit.
  if (ed.view().bitEditMode) {
    stepBackward(ed, n);
  } else {
    stepForward(ed, n);
  }
  refreshAfterMove(ed, oldTop, oldRow);
}

void moveBackward(EditorContext& ed, int n) {
  const PaneState& p = focusedPane(ed);
  const int oldTop = p.topIndex;
  const int oldRow = p.cursorRow;
  if (ed.view().bitEditMode) {
    stepForward(ed, n);
  } else {
    stepBackward(ed, n);
  }
  refreshAfterMove(ed, oldTop, oldRow);
}

// The distance is counted from the selected entry, and the step functions' clamping keeps the
// result inside the list.
void moveToEntry(EditorContext& ed, int index) {
  const int selected = focusedPane(ed).selected();
  if (index > selected) {
    moveForward(ed, index - selected);
  } else if (index < selected) {
    moveBackward(ed, selected - index);
  }
}

void refreshAfterMove(EditorContext& ed, int oldTop, int oldRow) {
  const int pane = ed.view().focus;
  const PaneState& p = ed.view().pane(pane);
  const bool scrolled = p.topIndex != oldTop;
  const bool moved = p.cursorRow != oldRow;
  // A scroll changes every visible row, so the whole pane is drawn; a cursor move alone needs only
  // the old and the new cursor row.
  if (scrolled) drawFocusedPane(ed);
  if (moved) {
    // The binary editor's bit cursor is drawn whole, wherever it was.
    if (!ed.view().bitEditMode) redrawRow(ed, pane, oldRow);
    redrawRow(ed, pane, p.cursorRow);
  }
  // Only a real change updates the dependent panes; the popup pane has none and falls to the
  // default.
  if (!scrolled && !moved) return;
  switch (pane) {
    case kSectionPane:
      selectSection(ed);
      break;
    case kItemPane:
      refreshValues(ed);
      break;
    case kFieldPane:
      // The item texts show each item's raw value of the selected field.
      if (ed.view().researchMode) {
        loadItemList(ed);
        drawItemPane(ed);
      }
      break;
    default:
      break;
  }
}

void focusNext(EditorContext& ed) {
  const int old = ed.view().focus;
  // Focus cycles 1, 2, 3 and back to 1; the popup pane 4 is never reached this way.
  ed.view().focus = old == kFieldPane ? kSectionPane : old + 1;
  refreshAfterFocusChange(ed, old);
}

void focusPrevious(EditorContext& ed) {
  const int old = ed.view().focus;
  ed.view().focus = old == kSectionPane ? kFieldPane : old - 1;
  refreshAfterFocusChange(ed, old);
}

void refreshAfterFocusChange(EditorContext& ed, int oldFocus) {
  const int focus = ed.view().focus;
  // Each pair is drawn old focus first: frames, then pane contents, then cursor rows.
  if (oldFocus == focus) return;
  drawFocusFrame(ed, oldFocus);
  drawFocusFrame(ed, focus);
  drawPane(ed, oldFocus);
  drawPane(ed, focus);
  redrawCursorRow(ed, oldFocus);
  redrawCursorRow(ed, focus);
}

}  // namespace vorn
