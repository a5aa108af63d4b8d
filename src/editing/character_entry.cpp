// Character entry: a house's voice prefix letter, the first byte of its field.
#include <string>

#include "editing/edit_popup.h"
#include "editing/entry_editors.h"
#include "editing/entry_line.h"
#include "model/game.h"
#include "screen/primitives.h"

namespace vorn {

namespace {

constexpr int kOldValueRow = 11;
constexpr InputLine kLetterLine{19, 13};
constexpr int kAfterLineColumn = 49;

}  // namespace

// Shows the field's first byte as the old letter and refuses on a read-only file. It then reads a
// replacement and writes that one byte, but only when the entry ended with Enter.
void editCharacter(EditorContext& ed) {
  clearPopupList(ed);
  const EditedField f = editedField(ed);
  const auto old =
      static_cast<std::uint8_t>(readFieldBytes(ed.game, f.section, f.item, f.field, 1));
  std::string text = "Old value : \"";
  text.push_back(static_cast<char>(old));
  text.push_back('"');
  writeAt(ed.console, kPopupTextColumn, kOldValueRow, text);
  // Returning through endEntry hands the focus back, even when nothing could be typed.
  if (refuseEntryWhenReadOnly(ed, kLetterLine.row)) return endEntry(ed);
  ed.console.moveTo(kLetterLine.column, kLetterLine.row);
  // The cursor is placed at the line's start before readLetter shows the old letter there.
  const std::uint8_t letter = readLetter(ed, kLetterLine, old);
  ed.console.moveTo(kAfterLineColumn, kLetterLine.row);
  // Only the first byte of the field is the letter.
  if (ed.state.entryMessage.empty()) writeField(ed.game, {f.address, 1, letter});
  setDefaultColours(ed.console);
  endEntry(ed);
}

// Each plain letter steps the cursor back and overwrites the same cell, so the line always holds
// one character. Enter, Escape or F2..F5 end the loop, and only Enter leaves entryMessage empty,
// which editCharacter takes as confirmation.
std::uint8_t readLetter(EditorContext& ed, InputLine line, std::uint8_t c) {
  LineCursor cursor(ed.console, line);
  cursor.put(c);
  std::uint8_t result = c;
  EntryKeys keys{ed.console};
  KeyPress press{};
  for (;;) {
    press = readEntryKey(keys);
    if (isEnterKey(press) || isEscapeKey(press) || isEditorKey(press)) break;
    if (isPlainLetter(press)) {
      cursor.back();
      cursor.put(press.code);
      result = press.code;
    }
  }
  // Escape and F2..F5 both set kEntryCanceled, so the letter that is returned is discarded.
  ed.state.entryMessage = isEnterKey(press) ? "" : std::string(kEntryCanceled);
  return result;
}

}  // namespace vorn
