// The edit popup: a double-framed window over the main screen that names the field being
// edited and runs the editor that the opening key and the field's data type choose.
#include "editing/edit_popup.h"

#include <array>
#include <string>

#include "editing/binary_editor.h"
#include "editing/entry_editors.h"
#include "editing/lists.h"
#include "model/catalogue.h"
#include "model/game.h"
#include "screen/main_screen.h"
#include "screen/primitives.h"
#include "screen/research.h"
#include "values/value_text.h"

namespace vorn {

namespace {

constexpr int kLabelRow = 5;  // the popup's top frame row
constexpr int kSectionRow = 6;
constexpr int kOptionRow = 7;
constexpr int kAddressRow = 8;
constexpr int kTypeRow = 9;
constexpr int kTypeColumn = 29;

// The label pieces of each mode around "EDIT", indexed by EditMode.
constexpr std::array<std::string_view, 5> kLabelPrefix{"", "BIN ", "HEX ", "DEC ", "DEC "};
constexpr std::array<std::string_view, 5> kLabelSuffix{"", "", "", " SIGNED", " UNSIGNED"};

std::string editLabel(EditMode mode) {
  return "[" + std::string(kLabelPrefix[mode]) + "EDIT" + std::string(kLabelSuffix[mode]) + "]";
}

// The bare-value editors show the address as the raw bytes they work on.
std::string addressText(std::uint32_t address, EditMode mode) {
  return mode == EditBinary || mode == EditHex ? hexText(4, address, false)
                                               : std::to_string(address);
}

// The label in the top frame row, then the item, the field and its file address.
void drawPopupHeader(EditorContext& ed, EditMode mode) {
  const int section = ed.selectedSection();
  const int item = ed.selectedItem();
  const int field = ed.selectedField();
  Console& console = ed.console;
  writeAt(console, kPopupTextColumn, kLabelRow, editLabel(mode));
  std::string name = "Section   : " + itemName(ed.game, section, item);
  if (name.size() > kPopupTextWidth) name.resize(kPopupTextWidth);
  writeAt(console, kPopupTextColumn, kSectionRow, name);
  writeAt(console, kPopupTextColumn, kOptionRow,
          "Option    : " + std::string(ed.selectedFieldDef().label));
  writeAt(console, kPopupTextColumn, kAddressRow,
          "Address   : " + addressText(fieldAddress(ed.game, section, item, field), mode));
}

void drawDataTypeLines(EditorContext& ed) {
  const TypeDescription& description = typeDescription(ed.selectedFieldDef().type);
  writeAt(ed.console, kPopupTextColumn, kTypeRow, "Data type : ");
  writeAt(ed.console, kTypeColumn, kTypeRow, description.line1);
  writeAt(ed.console, kTypeColumn, kTypeRow + 1, description.line2);
}

// The typed editors run to their end; every other data type is edited in the list that
// drawing the popup pane built, whose cursor only has to start on the current value.
void runEditorOfType(EditorContext& ed) {
  const DataTypeInfo& type = dataType(ed.selectedFieldDef().type);
  switch (type.editor) {
    case Editor::DecimalEntry:
      editDecimal(ed, type.isSigned, false);
      break;
    case Editor::ReferenceEntry:
      editStringReference(ed);
      break;
    case Editor::CharacterEntry:
      editCharacter(ed);
      break;
    case Editor::ItemList:
    case Editor::ValueList:
    case Editor::FlagList:
    case Editor::GraphicsList:
    case Editor::PakList:
    case Editor::SwitchSet:
    case Editor::ScriptListing:
      preselectList(ed);  // nothing to preselect in switch sets and the script listing
      break;
  }
}

void runEditor(EditorContext& ed, EditMode mode) {
  switch (mode) {
    case EditByType:
      drawDataTypeLines(ed);
      ed.view().pane(kPopupPane) = PaneState{0, 0, 0, 0};
      drawFocusedPane(ed);
      runEditorOfType(ed);
      break;
    case EditBinary:
      editBinary(ed);
      break;
    case EditHex:
      editHex(ed);
      break;
    case EditDecimalSigned:
      editDecimal(ed, true, true);
      break;
    case EditDecimalUnsigned:
      editDecimal(ed, false, true);
      break;
  }
}

// Binary editing has its bit cursor where a list has its cursor row.
void drawPopupRow(EditorContext& ed, int row) {
  if (ed.view().bitEditMode) {
    drawBitCursor(ed);
  } else {
    drawPaneRow(ed, kPopupPane, row);
  }
}

constexpr PopupView kEditPopupView{reopenEditPopup, buildList, drawPopupRow};

}  // namespace

void editSelectedField(EditorContext& ed, EditMode mode) {
  ViewState& view = ed.view();
  view.previousFocus = view.focus;
  view.focus = kPopupPane;
  // Research mode works on raw values: flags bit by bit, everything else in hexadecimal.
  if (mode == EditByType && view.researchMode) {
    mode = isBitFlag(ed.selectedFieldDef().type) ? EditBinary : EditHex;
  }
  openEditPopup(ed, mode);
}

void openEditPopup(EditorContext& ed, EditMode mode) {
  const int behind = ed.view().previousFocus;
  // The focus is already the popup's, so the pane behind shows as inactive.
  drawPaneFrame(ed, behind, true);
  drawPane(ed, behind);
  redrawCursorRow(ed, behind);
  drawFocusFrame(ed, kPopupPane);
  drawPopupHeader(ed, mode);
  runEditor(ed, mode);
  // Lists, switch sets, the script listing and binary editing leave the popup open for the
  // main loop; it closes it later.
  if (ed.view().focus == kPopupPane) return;
  // A typed entry has ended and handed the focus back: show the field as it is now.
  if (ed.view().researchMode) refreshResearchItem(ed);
  resetScreen(ed);
  drawMainFrames(ed);
  drawMainPanes(ed);
  redrawCursorRows(ed);
}

void showReadOnlyLine(EditorContext& ed, int row) {
  drawRun(ed.console, kPopupTextColumn, row, kPopupTextWidth, ' ');
  writeAt(ed.console, kPopupTextColumn, row, kReadOnlyMessage);
  parkCursor(ed.console);
}

const PopupView& editPopupView() {
  return kEditPopupView;
}

void reopenEditPopup(EditorContext& ed) {
  const int behind = ed.view().previousFocus;
  drawMainFrames(ed);
  drawPaneFrame(ed, behind, true);
  drawMainPanes(ed);
  // The cursor row behind, as when the popup opened.
  drawPaneRow(ed, behind, ed.view().pane(behind).cursorRow);
  drawFocusFrame(ed, kPopupPane);
  // Only lists and binary editing stay open; the typed editors never reach a redraw.
  const bool binary = ed.view().bitEditMode;
  drawPopupHeader(ed, binary ? EditBinary : EditByType);
  if (binary) {
    drawBinaryEditor(ed);
  } else {
    drawDataTypeLines(ed);
    drawFocusedPane(ed);  // rebuilds the list around the unchanged cursor
  }
}

}  // namespace vorn
