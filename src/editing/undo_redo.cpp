#include "editing/undo_redo.h"

#include <string_view>
#include <utility>

#include "editing/edit_popup.h"
#include "model/edit_history.h"
#include "screen/main_screen.h"
#include "screen/navigation.h"
#include "screen/popup.h"
#include "screen/primitives.h"

namespace vorn {

namespace {

constexpr PopupRect kHistoryMessageRect{10, 11, 62, 3};

// A one-line message in a small popup under its label; any key closes it.
void showHistoryMessage(EditorContext& ed, std::string_view label, std::string_view text) {
  const PopupRect& rect = kHistoryMessageRect;
  openInfoPopup(ed, rect);
  writeAt(ed.console, rect.textColumn(), rect.y, label);
  writeAt(ed.console, rect.textColumn(), rect.y + 1, text);
  closeInfoPopup(ed);
}

// Moves the focused pane's cursor to entry index, as the moving keys would; true when it
// moved.
bool stepTo(EditorContext& ed, int index) {
  const int at = ed.view().pane(ed.view().focus).selected();
  if (index > at) stepForward(ed, index - at);
  if (index < at) stepBackward(ed, at - index);
  return index != at;
}

// Puts the cursors on the place's field and gives its pane the focus, then draws the whole
// screen with the values the file holds now.
void returnTo(EditorContext& ed, const EditPlace& place) {
  ViewState& view = ed.view();
  view.focus = kSectionPane;
  if (stepTo(ed, place.path.section)) selectSection(ed);
  view.focus = kItemPane;
  stepTo(ed, place.path.item);
  view.focus = kFieldPane;
  stepTo(ed, place.path.field);
  view.focus = place.pane;
  // Item names and the research texts may come from the bytes just written.
  loadItemList(ed);
  redrawScreen(ed);
}

void applyHistory(EditorContext& ed, bool undo) {
  const std::string_view label = undo ? "[UNDO]" : "[REDO]";
  if (ed.game.file.readOnly()) {
    showHistoryMessage(ed, label, kReadOnlyMessage);
    return;
  }
  const HistoryResult result =
      undo ? undoStep(ed.game, ed.state.history) : redoStep(ed.game, ed.state.history);
  switch (result.outcome) {
    case HistoryOutcome::Done:
      returnTo(ed, result.place);
      break;
    case HistoryOutcome::NothingToDo:
      showHistoryMessage(ed, label, undo ? "Nothing to undo." : "Nothing to redo.");
      break;
    case HistoryOutcome::FileChanged:
      showHistoryMessage(ed, label,
                         undo ? "Not undone: another program changed the game file."
                              : "Not redone: another program changed the game file.");
      break;
  }
}

}  // namespace

void undoChange(EditorContext& ed) {
  applyHistory(ed, true);
}

void redoChange(EditorContext& ed) {
  applyHistory(ed, false);
}

EditPlace currentPlace(const EditorContext& ed) {
  const int focus = ed.view().focus;
  return {ed.selectedPath(), focus == kPopupPane ? ed.view().previousFocus : focus};
}

StepRecorder::StepRecorder(EditorContext& ed) : ed_(ed), listener_(ed.game.onFieldWrite) {
  beginStep(ed.state.history, currentPlace(ed));
  ed.game.onFieldWrite = [this](const FieldChange& change) {
    recordChange(ed_.state.history, change);
    if (listener_) listener_(change);
  };
}

StepRecorder::~StepRecorder() {
  ed_.game.onFieldWrite = std::move(listener_);
  endStep(ed_.state.history);
}

}  // namespace vorn
