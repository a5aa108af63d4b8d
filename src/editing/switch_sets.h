// The switch-set editors: a field that holds a set of items of another section (one bit
// per item) is edited as a list of those items, each toggled on its own. Binary editing
// toggles the bits of any field the same way.
#pragma once

#include "ui/editor.h"

namespace vorn {

// Space flips the chosen member (in binary editing the chosen bit) and writes the field at
// once; Enter closes the popup.
void toggleSwitch(EditorContext& ed);

}  // namespace vorn
