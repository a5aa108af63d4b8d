#include "cli/game_diff.h"

#include "cli/field_path.h"
#include "cli/item_pairing.h"
#include "model/catalogue.h"
#include "platform/terminal_text.h"
#include "values/value_text.h"

namespace vorn {

namespace {

// The value as the rules dump writes it.
std::string fieldText(const Game& game, int section, int item, int field) {
  return trimRight(valueText(game, section, item, field, false, false));
}

// "Section / Item" with the item's name as a path names it, for a terminal.
std::string itemText(const Game& game, int section, int item) {
  return std::string(sectionDef(section).label) + " / " +
         gameTextForTerminal(itemPathName(game, section, item));
}

void diffItems(std::vector<std::string>& lines, const Game& a, const Game& b, int section,
               int itemA, int itemB) {
  const std::string prefix = itemText(a, section, itemA) + " / ";
  for (int f = 0; f <= lastFieldIndex(section); ++f) {
    const std::string textA = fieldText(a, section, itemA, f);
    const std::string textB = fieldText(b, section, itemB, f);
    if (textA != textB) {
      lines.push_back(prefix + fieldPathLabel(section, f) + ": " + gameTextForTerminal(textA) +
                      " -> " + gameTextForTerminal(textB));
    }
  }
}

}  // namespace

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
    for (const int j : pairing.onlyInB) {
      lines.push_back(itemText(b, section, j) + ": only in " + nameB);
    }
  }
  return lines;
}

}  // namespace vorn
