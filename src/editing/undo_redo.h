// Undo and redo of the changes made to the game file since the editor started, from the
// main panes: u undoes the last step, U redoes the last step undone. Each writes at once,
// like every change, and puts the cursors on the field the step changed.
#pragma once

#include "ui/editor.h"

namespace vorn {

void undoChange(EditorContext& ed);
void redoChange(EditorContext& ed);

// Where a key is pressed: the selected field and the pane it works from (the pane behind
// the popup while the popup is open).
EditPlace currentPlace(const EditorContext& ed);

// Collects what the game file's writes change while it lives as one step of the history;
// whoever listened to the writes before still hears them.
class StepRecorder {
 public:
  explicit StepRecorder(EditorContext& ed);
  ~StepRecorder();
  StepRecorder(const StepRecorder&) = delete;
  StepRecorder& operator=(const StepRecorder&) = delete;

 private:
  EditorContext& ed_;
  std::function<void(const FieldChange&)> listener_;
};

}  // namespace vorn
