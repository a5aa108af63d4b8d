#include "editing/switch_sets.h"

#include <algorithm>

#include "editing/edit_popup.h"
#include "editing/lists.h"
#include "model/game.h"
#include "platform/keys.h"

namespace vorn {

void toggleSwitch(EditorContext& ed) {
  if (ed.state.lastKey == key::Enter) {
    closePopup(ed);  // every toggle was written when it was made
    return;
  }
  const int section = ed.selectedSection();
  const int item = ed.selectedItem();
  const int field = ed.selectedField();
  const int member = ed.view().pane(kPopupPane).selected();
  // Only members that the list shows can be chosen; the others keep their bits.
  if (member < 0 || member >= 8 * std::max(1, fieldWidth(section, field))) return;
  if (ed.game.file.readOnly()) return showReadOnlyLine(ed, kReadOnlyListRow);
  SwitchSet members = readSwitchSet(ed.game, section, item, field);
  members[member] = !members[member];
  writeField(ed.game, switchSetWrite(ed.game, section, item, field, members));
  buildList(ed);
}

}  // namespace vorn
