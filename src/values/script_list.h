// The read-only listing of an animation script in the edit popup.
#pragma once

#include <string>
#include <vector>

#include "model/game.h"

namespace vorn {

// One line per script step of the AnimScript field, then one line per word of free script
// space behind it, at most `limit` lines; "[No script actions]" alone when there are none.
std::vector<std::string> scriptListing(const Game& game, int section, int item, int field,
                                       int limit);

}  // namespace vorn
