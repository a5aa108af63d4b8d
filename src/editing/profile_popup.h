// The load popup (F8): reads profile.ini beside the game file into the game file.
#pragma once

#include "ui/editor.h"

namespace vorn {

// Reads profile.ini beside the game file into the game file, reports "Done." or that the
// file is missing, and redraws the main screen after a key.
void loadProfile(EditorContext& ed);

}  // namespace vorn
