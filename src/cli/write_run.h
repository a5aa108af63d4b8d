// The end of every command that changes the game file: its checked writes made as one
// batch (see WriteBatch), all or nothing.
#pragma once

#include <vector>

#include "model/game.h"

namespace vorn {

// Makes writes, in order, as one batch; nothing at all when there are none.
void applyWrites(Game& game, const std::vector<FieldWrite>& writes);

}  // namespace vorn
