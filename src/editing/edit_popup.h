// The edit popup: names the field being edited and runs the editor that the opening key
// and the field's data type choose.
#pragma once

#include <string_view>

#include "screen/popup.h"
#include "ui/editor.h"

namespace vorn {

// The column where the popup's texts start (17), and the width of its interior from there to
// the right frame (49).
inline constexpr int kPopupTextColumn = editPopupRect.textColumn();
inline constexpr int kPopupTextWidth = editPopupRect.textWidth();

enum EditMode : int {
  EditByType = 0,
  EditBinary = 1,
  EditHex = 2,
  EditDecimalSigned = 3,
  EditDecimalUnsigned = 4,
};

// Enter/Space (EditByType) or F2..F5 in the item or field pane.
void editSelectedField(EditorContext& ed, EditMode mode);
void openEditPopup(EditorContext& ed, EditMode mode);
// Draws the open popup again over a freshly drawn main screen, without restarting its
// editor (used when the whole screen is redrawn while the popup is open).
void reopenEditPopup(EditorContext& ed);

// What a key that would write the game file shows when the file is open for reading only.
inline constexpr std::string_view kReadOnlyMessage = "Read-only: the game file is not changed.";
// Writes kReadOnlyMessage on row of the popup, over whatever stood there.
void showReadOnlyLine(EditorContext& ed, int row);
// The row under the popup's list, where a choice that would write shows kReadOnlyMessage.
inline constexpr int kReadOnlyListRow = 18;

// The edit popup's drawing routines, for the screen to call while the popup is open.
const PopupView& editPopupView();

}  // namespace vorn
