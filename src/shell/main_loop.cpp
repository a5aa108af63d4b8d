/*
 * Maps each key press to an action through a fixed table, choosing by the key and the pane that
 * has the focus. handleKey reads one key and checks the open file. dispatchKey then stores the
 * key's code in lastKey and runs the first table row whose focus set and key binding both match;
 * it clears lastKey when none does. The quit action sets lastKey to key::Quit, which ends the loop
 * that calls handleKey.
 */
#include "shell/main_loop.h"

#include <array>

#include "editing/edit_popup.h"
#include "editing/export_popup.h"
#include "editing/find.h"
#include "editing/lists.h"
#include "editing/profile_popup.h"
#include "editing/undo_redo.h"
#include "info/about.h"
#include "info/help.h"
#include "screen/navigation.h"
#include "screen/research.h"

namespace vorn {

namespace {

// Bit n stands for focus n, as matches tests it with 1 << focus; bit 0 is unused because focus
// numbers start at 1.
enum FocusSet : unsigned {
  MainPanes = 0b01110,  // focus 1, 2 or 3
  EditPanes = 0b01100,  // focus 2 or 3
  PopupOnly = 0b10000,  // focus 4
  AnyFocus = 0b11110,
};

using Action = void (*)(EditorContext&);

// A row of the dispatch table: an extended scan code, or a plain key byte, or either.
struct KeyBinding {
  std::uint8_t extended;  // 0: none
  std::uint8_t plain;     // 0: none
};

// Key lists shorter than five entries are padded with {0, 0}, which matches nothing because
// matches ignores zero codes.
struct DispatchRow {
  std::array<KeyBinding, 5> keys;
  FocusSet focus;
  Action action;
};

int focusedLastRow(EditorContext& ed) {
  return ed.view().pane(ed.view().focus).lastRow;
}
// Home and End step by the last index, which is at least the distance to either end; the step
// functions clamp the surplus.
int focusedLastIndex(EditorContext& ed) {
  return ed.view().pane(ed.view().focus).lastIndex;
}

// dispatchKey has already stored the key's code in lastKey; this overwrites it with the value that
// stops the loop.
void quit(EditorContext& ed) {
  ed.state.lastKey = key::Quit;
}

// The rows are tried in order; the first whose key and focus both match runs.
const std::array<DispatchRow, 29> kDispatch{{
    {{{{0, key::Escape}}}, MainPanes, quit},
    {{{{0, key::Escape}, {key::F2, 'b'}, {key::F3, 'x'}, {key::F4, 'd'}, {key::F5, 'D'}}},
     PopupOnly,
     closePopup},
    {{{{0, key::Enter}, {0, key::Space}}},
     EditPanes,
     [](EditorContext& ed) { editSelectedField(ed, EditByType); }},
    {{{{key::F2, 'b'}}}, EditPanes, [](EditorContext& ed) { editSelectedField(ed, EditBinary); }},
    {{{{key::F3, 'x'}}}, EditPanes, [](EditorContext& ed) { editSelectedField(ed, EditHex); }},
    {{{{key::F4, 'd'}}},
     EditPanes,
     [](EditorContext& ed) { editSelectedField(ed, EditDecimalSigned); }},
    {{{{key::F5, 'D'}}},
     EditPanes,
     [](EditorContext& ed) { editSelectedField(ed, EditDecimalUnsigned); }},
    {{{{key::Right, 0}}}, MainPanes, focusNext},
    {{{{key::Right, 0}}}, PopupOnly, [](EditorContext& ed) { moveForward(ed, 1); }},
    {{{{key::Left, 0}}}, MainPanes, focusPrevious},
    {{{{key::Left, 0}}}, PopupOnly, [](EditorContext& ed) { moveBackward(ed, 1); }},
    {{{{key::Down, 0}}}, AnyFocus, [](EditorContext& ed) { moveForward(ed, 1); }},
    {{{{key::Up, 0}}}, AnyFocus, [](EditorContext& ed) { moveBackward(ed, 1); }},
    {{{{key::PageDown, 0}}},
     AnyFocus,
     [](EditorContext& ed) { moveForward(ed, focusedLastRow(ed)); }},
    {{{{key::PageUp, 0}}},
     AnyFocus,
     [](EditorContext& ed) { moveBackward(ed, focusedLastRow(ed)); }},
    {{{{key::End, 0}}}, AnyFocus, [](EditorContext& ed) { moveForward(ed, focusedLastIndex(ed)); }},
    {{{{key::Home, 0}}},
     AnyFocus,
     [](EditorContext& ed) { moveBackward(ed, focusedLastIndex(ed)); }},
    {{{{key::F1, 'h'}}}, MainPanes, showHelp},
    {{{{key::F7, 's'}}},
     MainPanes,
     [](EditorContext& ed) { exportToIni(ed, ExportMode::Profile); }},
    {{{{key::F8, 'l'}}}, MainPanes, loadProfile},
    {{{{key::F9, 'v'}}}, MainPanes, showVersionInfo},
    {{{{key::F10, 'n'}}},
     MainPanes,
     [](EditorContext& ed) { exportToIni(ed, ExportMode::RulesDump); }},
    {{{{key::F11, 'r'}}}, MainPanes, toggleResearchMode},
    {{{{key::F12, 'i'}}}, MainPanes, showAbout},
    {{{{0, key::Space}, {0, key::Enter}}}, PopupOnly, confirmList},
    {{{{0, key::Find}}}, AnyFocus, findInPane},
    {{{{0, key::FindNext}}}, AnyFocus, findNextInPane},
    {{{{0, 'u'}}}, MainPanes, undoChange},
    {{{{0, 'U'}}}, MainPanes, redoChange},
}};

// The focus test comes first; an extended press compares only extended codes and a plain press
// only plain codes, so F2 and 'b' both match the binary-edit row.
bool matches(const DispatchRow& row, KeyPress press, int focus) {
  if ((row.focus & (1u << focus)) == 0) return false;
  for (const KeyBinding& binding : row.keys) {
    if (press.extended() ? (binding.extended != 0 && binding.extended == press.code)
                         : (binding.plain != 0 && binding.plain == press.code)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void dispatchKey(EditorContext& ed, KeyPress press) {
  // Stored before the action runs, so the quit row can replace it.
  ed.state.lastKey = press.code;
  for (const DispatchRow& row : kDispatch) {
    if (matches(row, press, ed.view().focus)) {
      // Whatever the key changes in the game file is one step of the history.
      const StepRecorder recorder(ed);
      // The recorder lives until this function returns, so the whole action falls within it.
      row.action(ed);
      return;
    }
  }
  // No row matched, e.g. Enter in the section pane, so the stored code is cleared.
  ed.state.lastKey = 0;
}

void handleKey(EditorContext& ed) {
  const KeyPress press = readKeyPress(ed.console);
  // Whatever the key does, the file must still be the one opened and hold its tables.
  if (ed.game.file.isOpen()) ed.game.file.checkIntact();
  dispatchKey(ed, press);
}

}  // namespace vorn
