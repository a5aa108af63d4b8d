// The selection lists of the edit popup: the field's choice list (values/choice_list.h)
// drawn in the popup pane, its cursor put on the current value, the chosen entry written
// back on Space or Enter.
#pragma once

#include "ui/editor.h"

namespace vorn {

// Fills listNames for the selected field and draws it (the popup pane's drawing routine);
// while binary editing, rewrites the binary editor's value lines instead.
void buildList(EditorContext& ed);
void drawList(EditorContext& ed);
// Moves the list cursor onto the field's current value after the list was first drawn.
void preselectList(EditorContext& ed);
// Space or Enter: writes the chosen entry into the selected field and closes the popup
// (switch sets and binary editing toggle instead).
void confirmList(EditorContext& ed);
void closePopup(EditorContext& ed);

}  // namespace vorn
