/*
 * Pairs the items of one section of two games for comparison: by index within one release,
 * otherwise by trimmed upper-case name, so the k-th item of a name in A meets the k-th in B.
 */
#include "cli/item_pairing.h"

#include <string>
#include <unordered_map>

#include "values/value_text.h"

namespace vorn {

namespace {

std::string pairingName(const Game& game, int section, int item) {
  return upperCase(trimText(itemName(game, section, item)));
}

}  // namespace

ItemPairing pairItems(const Game& a, const Game& b, int section) {
  const int countA = a.itemCount(section);
  const int countB = b.itemCount(section);
  ItemPairing pairing;
  pairing.partnerInB.assign(static_cast<std::size_t>(countA), -1);
  std::vector<bool> paired(static_cast<std::size_t>(countB), false);
  if (a.versionIndex == b.versionIndex) {
    for (int i = 0; i < countA && i < countB; ++i) {
      pairing.partnerInB[i] = i;
      paired[i] = true;
    }
  } else {
    // The items of B of each name, in index order, taken from the front as A's items of that
    // name come.
    std::unordered_map<std::string, std::vector<int>> itemsOfB;
    // Filling from the last index down leaves each name's lowest index at the back. B items FOO at
    // 2 and 5 give [5, 2], so A's first FOO takes 2, its second takes 5, and a third gets -1.
    for (int j = countB - 1; j >= 0; --j) itemsOfB[pairingName(b, section, j)].push_back(j);
    for (int i = 0; i < countA; ++i) {
      const auto found = itemsOfB.find(pairingName(a, section, i));
      if (found == itemsOfB.end() || found->second.empty()) continue;
      pairing.partnerInB[i] = found->second.back();
      paired[found->second.back()] = true;
      found->second.pop_back();
    }
  }
  for (int j = 0; j < countB; ++j) {
    if (!paired[j]) pairing.onlyInB.push_back(j);
  }
  return pairing;
}

}  // namespace vorn
