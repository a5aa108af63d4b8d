// Test support: scripts of many assignments, for batches large enough to be interrupted in
// the middle.
#pragma once

#include <string>

#include "builder/game_file_builder.h"

namespace vorn::testing {

// count assignments "Section/#ITEM/#FIELD=VALUE", one a line, to the number fields (Dword,
// Word, SignedByte and UnsignedByte) of the release, section after section, item after item;
// when count is larger than their number, the script goes over them again with the next
// value: VALUE is 70 on the first round, 71 on the second, and so on.
std::string assignmentScript(int versionIndex, int count);

// The image as that script leaves it.
builder::GameImage afterScript(builder::GameImage image, int count);

}  // namespace vorn::testing
