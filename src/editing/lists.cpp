// Choice lists of the edit popup. Each data type that is edited by choosing has one list
// (values/choice_list.h): the popup draws its entries, starts its cursor on the current value
// and writes what the chosen entry stores.
#include "editing/lists.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editing/binary_editor.h"
#include "editing/edit_popup.h"
#include "editing/switch_sets.h"
#include "model/catalogue.h"
#include "model/game.h"
#include "screen/layout.h"
#include "screen/main_screen.h"
#include "screen/navigation.h"
#include "screen/primitives.h"
#include "screen/research.h"
#include "values/choice_list.h"

namespace vorn {

namespace {

constexpr int kListRows = 6;
constexpr int kListColumn = 18;

PaneState& popupPane(EditorContext& ed) {
  return ed.view().pane(kPopupPane);
}

bool isSwitchSet(const EditorContext& ed) {
  return dataType(ed.selectedFieldDef().type).editor == Editor::SwitchSet;
}

}  // namespace

void buildList(EditorContext& ed) {
  const ReadBatch batch(ed.game.file);
  if (ed.view().bitEditMode) {
    drawBinaryValue(ed);
    return;
  }
  const std::vector<std::string> entries = choiceEntries(ed.game, ed.selectedPath());
  std::copy(entries.begin(), entries.end(), ed.view().listNames.begin());
  PaneState& pane = popupPane(ed);
  pane.lastIndex = static_cast<int>(entries.size()) - 1;
  pane.lastRow = std::min(kListRows - 1, pane.lastIndex);
  drawList(ed);
}

void drawList(EditorContext& ed) {
  const PaneState& pane = popupPane(ed);
  const PaneLayout& layout = paneLayout(kPopupPane);
  const int last = std::min(pane.lastIndex, pane.lastRow);
  for (int r = 0; r <= last; ++r) {
    setRowColours(ed, kPopupPane, r);
    drawRun(ed.console, layout.area.left, layout.area.top + r, layout.width, ' ');
    writeAt(ed.console, kListColumn, layout.area.top + r,
            listEntryText(ed.view().listNames[pane.topIndex + r]));
  }
  setDefaultColours(ed.console);
  drawScrollMarks(ed, kPopupPane);
}

void preselectList(EditorContext& ed) {
  const std::optional<int> entry = currentEntry(ed.game, ed.selectedPath());
  if (!entry) return;
  stepForward(ed, *entry);
  drawList(ed);
}

void confirmList(EditorContext& ed) {
  if (ed.view().bitEditMode || isSwitchSet(ed)) {
    toggleSwitch(ed);
    return;
  }
  // An empty list (no archive at the start of the Files table) offers nothing to choose.
  if (popupPane(ed).lastIndex < 0) return;
  const std::optional<FieldWrite> write =
      entryWrite(ed.game, ed.selectedPath(), popupPane(ed).selected());
  if (!write) return;
  // Read-only: the popup stays open with the refusal under the list.
  if (ed.game.file.readOnly()) return showReadOnlyLine(ed, kReadOnlyListRow);
  writeField(ed.game, *write);
  closePopup(ed);
}

void closePopup(EditorContext& ed) {
  PaneState& pane = popupPane(ed);
  pane.cursorRow = 0;
  pane.topIndex = 0;
  ed.view().focus = ed.view().previousFocus;
  if (ed.view().bitEditMode) {
    // A changed name reference shows at once in the research item texts.
    if (ed.view().researchMode) refreshResearchItem(ed);
    ed.view().bitEditMode = false;
  }
  redrawScreen(ed);
}

}  // namespace vorn
