// The game-version information screen and the about screen.
#pragma once

#include "ui/editor.h"

namespace vorn {

void showVersionInfo(EditorContext& ed);
void showAbout(EditorContext& ed);

}  // namespace vorn
