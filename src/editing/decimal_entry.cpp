// Decimal entry: the field's raw bytes as a signed or unsigned number, checked against the
// range of the field's width before anything is written.
#include <algorithm>
#include <string>

#include "editing/edit_popup.h"
#include "editing/entry_editors.h"
#include "editing/entry_line.h"
#include "model/game.h"
#include "screen/primitives.h"

namespace vorn {

namespace {

constexpr int kRangeRow = 9;
constexpr int kOldValueRow = 10;
constexpr int kInputRow = 13;
constexpr int kInputColumn = 19;
constexpr int kMessageColumn = 44;

// Besides Enter and Escape, the keys that open another editor end the entry (their letters
// only when typed: pasted, they are text that a number does not take).
bool endsDecimalEntry(KeyPress press) {
  if (isEnterKey(press) || isEscapeKey(press) || isEditorKey(press)) return true;
  if (press.extended() || press.pasted()) return false;
  return press.code == 'b' || press.code == 'x' || press.code == 'd' || press.code == 'D';
}

// The line holds at most eleven characters, so the number is read exactly in 64 bits: a
// number beyond 32 bits is caught by the range comparison itself and cannot wrap around
// into the range. A text without digits reads as 0.
std::int64_t lineNumber(const std::string& s) {
  const bool negative = !s.empty() && s.front() == '-';
  std::int64_t n = 0;
  for (std::size_t k = negative ? 1 : 0; k < s.size(); ++k) n = 10 * n + (s[k] - '0');
  return negative ? -n : n;
}

}  // namespace

void editDecimal(EditorContext& ed, bool isSigned, bool showRange) {
  clearPopupList(ed);
  const EditedField f = editedField(ed);
  const DecimalRange range = decimalRange(f.width, isSigned);
  if (showRange) writeAt(ed.console, kPopupTextColumn, kRangeRow, dataRangeText(range));
  const std::string old = isSigned
                              ? std::to_string(readFieldSigned(ed.game, f.section, f.item, f.field))
                              : std::to_string(readField(ed.game, f.section, f.item, f.field));
  // Below a second description line, so that the old value never covers it.
  writeAt(ed.console, kPopupTextColumn, kOldValueRow + f.shift, "Old value : " + old);
  const InputLine line{kInputColumn, kInputRow + f.shift};
  if (refuseEntryWhenReadOnly(ed, line.row)) return endEntry(ed);
  drawInputLine(ed, line);
  const std::uint32_t value = readDecimal(ed, line, old, range, f.width);
  if (ed.state.entryMessage.empty()) {
    writeField(ed.game, {f.address, f.width, value});
  } else if (ed.state.entryMessage != kEntryCanceled) {
    showEntryMessage(ed, kMessageColumn, line.row);
  }
  endEntry(ed);
}

std::uint32_t readDecimal(EditorContext& ed, InputLine line, std::string_view text,
                          DecimalRange range, int width) {
  std::string s(text);
  const std::size_t minLength = std::to_string(range.min).size();
  const std::size_t maxLength = std::to_string(range.max).size();
  LineCursor cursor(ed.console, line);
  for (char c : s) cursor.put(static_cast<std::uint8_t>(c));
  EntryKeys keys{ed.console};
  KeyPress press{};
  for (;;) {
    press = readEntryKey(keys);
    if (endsDecimalEntry(press)) break;
    if (press.isPlain('-')) {
      if (!s.empty() || range.min >= 0) continue;
    } else if (isPlainDigit(press)) {
      const bool negative = !s.empty() && s.front() == '-';
      if (s.size() >= (negative ? minLength : maxLength)) continue;
    } else {
      if (isBackspaceKey(press) && !s.empty()) {
        s.pop_back();
        cursor.erase();
      }
      continue;
    }
    s.push_back(static_cast<char>(press.code));
    cursor.put(press.code);
  }
  const std::int64_t v = lineNumber(s);
  ed.state.entryMessage =
      isEnterKey(press) ? std::string(rangeMessage(v, range)) : std::string(kEntryCanceled);
  return range.min < 0 ? toUnsigned(v, width) : static_cast<std::uint32_t>(v);
}

}  // namespace vorn
