// String reference entry: a name or file name field of the game holds a reference to a
// zero-terminated string. The editor never writes string text; it only points the
// reference at another existing offset of the game file, whose text it shows before the
// change is confirmed.
#include <string>

#include "editing/edit_popup.h"
#include "editing/entry_editors.h"
#include "editing/entry_line.h"
#include "model/game.h"
#include "screen/popup.h"
#include "screen/primitives.h"

namespace vorn {

namespace {

constexpr int kOldValueRow = 12;  // less the second description line that StringRef has
constexpr InputLine kOffsetLine{19, 13};
constexpr int kMessageColumn = 49;
constexpr int kNewValueRow = 15;
constexpr int kNewStringRow = 16;
constexpr int kPromptRow = 18;

std::string oldValueText(const EditorContext& ed, const EditedField& f, std::int64_t offset) {
  if (offset < 0) return "<invalid>";
  return fieldHexText(ed.game, f.section, f.item, f.field, true) + " (" +
         (offset != 0 ? "offset " + std::to_string(offset) : std::string("blank")) + ")";
}

void writeRow(EditorContext& ed, int row, std::string text) {
  drawRun(ed.console, kPopupTextColumn, row, kPopupTextWidth, ' ');
  if (text.size() > kPopupTextWidth) text.resize(kPopupTextWidth);
  writeAt(ed.console, kPopupTextColumn, row, text);
}

// Shows the new reference and its string; Enter or Space writes it.
void confirmReference(EditorContext& ed, const EditedField& f, std::int64_t offset) {
  const std::uint32_t reference = offsetToReference(ed.game, offset);
  writeRow(
      ed, kNewValueRow,
      "New value : " + hexText(4, reference, true) +
          (offset != 0 ? " (offset " + std::to_string(referenceToOffset(ed.game, reference)) + ")"
                       : std::string(" (blank)")));
  const std::string text = referenceText(ed.game, reference);
  writeRow(ed, kNewStringRow, "New string: " + (offset != 0 ? "\"" + text + "\"" : text));
  writeAt(ed.console, kPopupTextColumn, kPromptRow, "[ENTER]/[SPACE]: save     [ESC]: cancel");
  parkCursor(ed.console);
  // The first key typed answers (the keys typed after it are dropped); a paste is no answer.
  const KeyPress answer = readFirstKeyPress(ed.console);
  // The key's first byte, as lastKey holds it; a raw byte 255 would end the main loop.
  const std::uint8_t answerByte = answer.extended() ? key::ExtendedPrefix : answer.code;
  ed.state.lastKey = answerByte == key::Quit ? 0 : answerByte;
  if (answer.isPlain(key::Enter) || answer.isPlain(key::Space)) {
    writeField(ed.game, {f.address, 4, reference});
  }
}

}  // namespace

void editStringReference(EditorContext& ed) {
  clearPopupList(ed);
  const EditedField f = editedField(ed);
  const std::int64_t old = fieldReferenceOffset(ed.game, f.section, f.item, f.field);
  writeAt(ed.console, kPopupTextColumn, kOldValueRow - f.shift,
          "Old value : " + oldValueText(ed, f, old));
  writeAt(ed.console, kPopupTextColumn, kNewValueRow, "WARNING - Don't edit these unless you know");
  writeAt(ed.console, kPopupTextColumn, kNewStringRow, "          exactly what you're doing!");
  if (refuseEntryWhenReadOnly(ed, kOffsetLine.row)) return endEntry(ed);
  drawInputLine(ed, kOffsetLine);
  // Any byte of the file can start a string; the reference must stay inside it, and fit
  // its 4 bytes in a file that reaches beyond them.
  const std::int64_t last = lastReferableOffset(ed.game);
  const std::uint32_t offset =
      readDecimal(ed, kOffsetLine, std::to_string(old < 0 ? 0 : old), {0, last}, 4);
  if (ed.state.entryMessage.empty()) {
    confirmReference(ed, f, offset);
  } else if (ed.state.entryMessage != kEntryCanceled) {
    showEntryMessage(ed, kMessageColumn, kOffsetLine.row);
  }
  endEntry(ed);
}

}  // namespace vorn
