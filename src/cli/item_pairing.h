// Which item of one game file is which item of another, for comparing them: the same index
// in the same release, the same name across releases.
#pragma once

#include <vector>

#include "model/game.h"

namespace vorn {

struct ItemPairing {
  std::vector<int> partnerInB;  // for each item of A, its item in B, or -1
  std::vector<int> onlyInB;     // the items of B that no item of A pairs with, in index order
};

// The items of section in a and b: by index when both are the same release (the items
// beyond the shorter count unpaired), by name otherwise: the k-th item of a name in A (its
// trimmed name, a..z without regard to case) with the k-th of that name in B.
ItemPairing pairItems(const Game& a, const Game& b, int section);

}  // namespace vorn
