// The main screen: title bar, header line, key legend and the three panes, with the
// redraw routines that navigation, the popups and the editors compose their updates from.
#pragma once

#include <string>

#include "ui/editor.h"

namespace vorn {

// The title bar's 80 code page 437 characters: double lines with the editor's title and
// version near the left and its author near the right.
std::string titleBarText();
void drawTitleBar(EditorContext& ed);
void drawHeaderLine(EditorContext& ed);
void drawKeyLegend(EditorContext& ed);
void drawStaticLines(EditorContext& ed);
void resetScreen(EditorContext& ed);

void drawSectionPane(EditorContext& ed);
void drawItemPane(EditorContext& ed);
void drawFieldPane(EditorContext& ed);
void refreshValues(EditorContext& ed);
void drawPane(EditorContext& ed, int pane);
void drawFocusedPane(EditorContext& ed);
void drawMainPanes(EditorContext& ed);
void drawPaneRow(EditorContext& ed, int pane, int row);
void redrawRow(EditorContext& ed, int pane, int row);
void redrawCursorRow(EditorContext& ed, int pane);
void redrawCursorRows(EditorContext& ed);
void drawScrollMarks(EditorContext& ed, int pane);

// The text that entry `index` of a pane shows from the caches: a section label, an item
// name (with its raw value in research mode) or a field label, cut as drawn; for the popup
// pane, the list entry.
std::string paneEntryText(const EditorContext& ed, int pane, int index);

void loadItemList(EditorContext& ed);
void selectSection(EditorContext& ed);

void drawPaneFrame(EditorContext& ed, int pane, bool isDouble);
void drawFocusFrame(EditorContext& ed, int pane);
void drawMainFrames(EditorContext& ed);
void redrawScreen(EditorContext& ed);
void dimFocusedPane(EditorContext& ed);

// A list entry as drawn in the popup pane: cut so that it stays inside the pane's blanked
// width (columns 18..49, the blanked width less its first column).
std::string listEntryText(const std::string& entry);

// Item texts are cut at the item pane's frame.
inline constexpr int kItemTextWidth = 22;

}  // namespace vorn
