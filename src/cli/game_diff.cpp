/*
 * diffGames holds a ReadBatch on each file for the whole comparison and pairs the items of each
 * section with pairItems. Each pair is compared field by field in diffItems, and an item without a
 * partner gives an "only in" line.
 */
#include "cli/game_diff.h"

#include "cli/field_path.h"
#include "cli/item_pairing.h"
#include "cli/value_forms.h"
#include "model/catalogue.h"
#include "platform/terminal_text.h"

namespace vorn {

namespace {

void diffItems(std::vector<std::string>& lines, const Game& a, const Game& b, int section,
               int itemA, int itemB) {
  // Built once per pair from A's item name, so each line of a pair names A's item.
  const std::string prefix = itemText(a, section, itemA) + " / ";
  for (int f = 0; f <= lastFieldIndex(section); ++f) {
    const std::string textA = fullValueText(a, {section, itemA, f});
    const std::string textB = fullValueText(b, {section, itemB, f});
    // The comparison uses the full text, not the stored numbers, so two stored values that print
    // the same give no line.
    if (textA != textB) {
      lines.push_back(prefix + fieldPathLabel(section, f) + ": " + gameTextForTerminal(textA) +
                      " -> " + gameTextForTerminal(textB));
    }
  }
}

}  // namespace

std::string itemText(const Game& game, int section, int item) {
  return std::string(sectionDef(section).label) + " / " +
         gameTextForTerminal(itemPathName(game, section, item));
}

std::vector<std::string> diffGames(const Game& a, const Game& b, const std::string& nameA,
                                   const std::string& nameB) {
  const ReadBatch batchA(a.file);
  const ReadBatch batchB(b.file);
  std::vector<std::string> lines;
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    const ItemPairing pairing = pairItems(a, b, section);
    for (int i = 0; i < a.itemCount(section); ++i) {
      if (pairing.partnerInB[i] < 0) {
        lines.push_back(itemText(a, section, i) + ": only in " + nameA);
      } else {
        diffItems(lines, a, b, section, i, pairing.partnerInB[i]);
      }
    }
    // Items found only in B are listed after all of A's items in the same section.
    for (const int j : pairing.onlyInB) {
      lines.push_back(itemText(b, section, j) + ": only in " + nameB);
    }
  }
  return lines;
}

}  // namespace vorn
