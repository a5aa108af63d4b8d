// Moving the focused pane's cursor and scroll position, and moving the focus between the
// three main panes.
#pragma once

#include "ui/editor.h"

namespace vorn {

void stepForward(EditorContext& ed, int n);
void stepBackward(EditorContext& ed, int n);
void moveForward(EditorContext& ed, int n);
void moveBackward(EditorContext& ed, int n);
// Moves the focused pane's cursor onto entry `index` as the moving keys would: forward from
// the selected entry if the index is higher, backward if lower, with their redraws. Not for
// binary editing, whose keys run the other way.
void moveToEntry(EditorContext& ed, int index);
void refreshAfterMove(EditorContext& ed, int oldTop, int oldRow);
void focusNext(EditorContext& ed);
void focusPrevious(EditorContext& ed);
void refreshAfterFocusChange(EditorContext& ed, int oldFocus);

}  // namespace vorn
