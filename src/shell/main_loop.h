// One step of the main loop: read a key and run what it means in the pane that has the
// focus.
#pragma once

#include "ui/editor.h"
#include "ui/key_press.h"

namespace vorn {

void handleKey(EditorContext& ed);
void dispatchKey(EditorContext& ed, KeyPress press);

}  // namespace vorn
