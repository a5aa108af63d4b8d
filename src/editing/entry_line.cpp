/*
 * Holds what the entry editors share. editedField fixes the field the popup works on, and
 * readEntryKey filters the typed and pasted keys. The other functions empty the popup list, draw
 * the line, show messages, refuse read-only files and, through endEntry, hand the focus back.
 */
#include "editing/entry_line.h"

#include <algorithm>

#include "editing/edit_popup.h"
#include "model/catalogue.h"
#include "model/game.h"
#include "screen/popup.h"
#include "screen/primitives.h"

namespace vorn {

namespace {

constexpr int kInputLineLength = 19;

}  // namespace

EditedField editedField(const EditorContext& ed) {
  const int section = ed.selectedSection();
  const int item = ed.selectedItem();
  const int field = ed.selectedField();
  const DataType type = ed.selectedFieldDef().type;
  // The entry rows move down one when the data type's description takes a second line.
  const int shift = isDataType(type) && !typeDescription(type).line2.empty() ? 1 : 0;
  return {section,
          item,
          field,
          type,
          std::max(1, fieldWidth(section, field)),
          fieldAddress(ed.game, section, item, field),
          shift};
}

// Paste markers only switch pasting on and off and are never returned. Inside a paste, printable
// ASCII 0x20..0x7E comes back marked with PastedPrefix; any other key is dropped and the loop
// reads on.
KeyPress readEntryKey(EntryKeys& keys) {
  for (;;) {
    const KeyPress press = readSingleKey(keys.console);
    if (press.isExtended(key::PasteStart) || press.isExtended(key::PasteEnd)) {
      keys.pasting = press.isExtended(key::PasteStart);
    } else if (!keys.pasting) {
      return press;
    } else if (!press.extended() && press.code >= 0x20 && press.code < 0x7F) {
      return {press.code, key::PastedPrefix};
    }
  }
}

void clearPopupList(EditorContext& ed) {
  PaneState& pane = ed.view().pane(kPopupPane);
  pane.lastRow = 0;
  // A lastIndex of -1 leaves the popup pane with no entries.
  pane.lastIndex = -1;
  pane.topIndex = 0;
  pane.cursorRow = 0;
}

void drawInputLine(EditorContext& ed, InputLine line) {
  drawRun(ed.console, line.column, line.row, kInputLineLength, '_');
  ed.console.moveTo(line.column, line.row);
}

void showEntryMessage(EditorContext& ed, int column, int row) {
  writeAt(ed.console, column, row, ed.state.entryMessage);
  parkCursor(ed.console);
  waitForKey(ed);
}

// Returns before any input line is drawn, so the caller must end the entry itself.
bool refuseEntryWhenReadOnly(EditorContext& ed, int row) {
  if (!ed.game.file.readOnly()) return false;
  showReadOnlyLine(ed, row);
  waitForKey(ed);
  return true;
}

void endEntry(EditorContext& ed) {
  parkCursor(ed.console);
  // Restores the pane that editSelectedField saved. openEditPopup then finds the focus off the
  // popup and redraws the main screen.
  ed.view().focus = ed.view().previousFocus;
}

}  // namespace vorn
