/*
 * Builds the item pane's research entries. Each item text is its name, cut or padded to
 * researchNameWidth plus one blank, followed by the selected field's value for that item. Bit-flag
 * types get flag text and every other type gets hexadecimal. Toggling the mode reloads and redraws
 * the item pane and refreshes the values.
 */
#include "screen/research.h"

#include "screen/main_screen.h"
#include "values/value_text.h"

namespace vorn {

void toggleResearchMode(EditorContext& ed) {
  ed.view().researchMode = !ed.view().researchMode;
  loadItemList(ed);
  drawItemPane(ed);
  refreshValues(ed);
}

void appendResearchValue(EditorContext& ed, int item) {
  std::string& text = ed.view().itemNames[item];
  // A 15-character name is cut to 12 and a 5-character one padded; resize then adds the blank, so
  // the value always starts at column 13.
  if (text.size() > researchNameWidth) text.resize(researchNameWidth);
  text.resize(researchNameWidth + 1, ' ');
  const int section = ed.selectedSection();
  const int field = ed.selectedField();
  if (isBitFlag((*sectionDef(section).fields)[field].type)) {
    text += valueText(ed.game, section, item, field, true, true);
  } else {
    text += fieldHexText(ed.game, section, item, field, false);
  }
}

void refreshResearchItem(EditorContext& ed) {
  const int section = ed.selectedSection();
  const int item = ed.selectedItem();
  const int nameField = sectionDef(section).nameField;
  // The section's name field supplies the name when it has one (nameField 0 or above); otherwise
  // the item's own name is used.
  ed.view().itemNames[item] = nameField >= 0 ? valueText(ed.game, section, item, nameField, true)
                                             : itemName(ed.game, section, item);
  appendResearchValue(ed, item);
}

}  // namespace vorn
