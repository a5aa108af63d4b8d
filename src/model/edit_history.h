// The changes made to the game file since the editor started, for undo and redo. Each step
// is what one key changed (an entry, a list choice, one switch toggle, a whole profile load),
// with the old and new bytes of every value written and the place the key was pressed at.
// The history lives in memory only and ends with the editor.
#pragma once

#include <cstddef>
#include <vector>

#include "model/game.h"

namespace vorn {

// Where the change was made: the field the cursors were on and the pane that had the focus.
struct EditPlace {
  FieldPath path;
  int pane;
};

struct EditStep {
  EditPlace place;
  std::vector<FieldChange> changes;  // in the order they were written
};

struct EditHistory {
  std::vector<EditStep> steps;
  std::size_t done = 0;  // steps[0..done) are in the file; the rest can be redone
  EditStep pending;      // the changes of the key being handled
  bool recording = false;
};

// Starts collecting the changes of one key made at place.
void beginStep(EditHistory& history, const EditPlace& place);
// Adds a change to the step being collected; a write that left the bytes as they were is
// no change.
void recordChange(EditHistory& history, const FieldChange& change);
// Ends the step: when it changed anything, it becomes the last step and the steps undone
// before it can no longer be redone.
void endStep(EditHistory& history);

enum class HistoryOutcome {
  Done,
  NothingToDo,
  FileChanged,  // the file no longer holds the bytes the step expects: nothing was written
};

struct HistoryResult {
  HistoryOutcome outcome;
  EditPlace place{};  // of the step undone or redone
};

// Undoes the last step done: checks that the file still holds every byte the step wrote,
// then writes the old values back, last first, through writeField. Neither writes anything
// when the check fails, and neither records itself as a new step.
HistoryResult undoStep(Game& game, EditHistory& history);
// Redoes the first step undone, after checking that the file holds the bytes it had before.
HistoryResult redoStep(Game& game, EditHistory& history);

}  // namespace vorn
