// Display names of items, and items found by their names. Most sections name their items by
// a string in the game file; the terrain types and music tracks have no such string and take
// their names from the editor's own lists.
#include <string>
#include <string_view>

#include "base/text.h"
#include "model/catalogue.h"
#include "platform/terminal_text.h"
#include "values/value_text.h"

namespace vorn {

namespace {

std::string fixedItemName(const Game& game, int section, int index) {
  const NameList* names = sectionDef(section).fixedNames;
  std::string_view text;
  if (names != nullptr && index < static_cast<int>(names->names.size())) {
    // The demo has a music table of its own.
    const NameList* release = game.version().table(section).namesOverride;
    text = (release != nullptr ? release : names)->names[index];
  }
  // An item without a name is still told apart from its neighbours by its number.
  return text.empty() ? std::to_string(index) : std::string(text);
}

// The section's index of names, made anew when the file's batch has changed; nothing
// outside a batch, where every name is read when it is asked for.
const ItemNameIndex* nameIndex(const Game& game, int section) {
  const std::uint64_t serial = game.file.batchSerial();
  if (serial == 0) return nullptr;
  ItemNameIndex& index = game.nameIndexes[static_cast<std::size_t>(section + 1)];
  if (index.serial != serial) {
    index.exact.clear();
    index.trimmed.clear();
    for (int item = 0; item < game.itemCount(section); ++item) {
      const std::string name = itemName(game, section, item);
      index.exact.try_emplace(upperCase(name), item);
      index.trimmed.try_emplace(upperCase(trimText(name)), item);
    }
    index.serial = serial;
  }
  return &index;
}

int firstOf(const std::unordered_map<std::string, int>& names, const std::string& key) {
  const auto found = names.find(key);
  return found == names.end() ? -1 : found->second;
}

// The first item among 0..count-1 named name as findItemByName compares it, and failing
// that the first whose trimmed name equals it.
int findNamedItem(const Game& game, int section, std::string_view name, int count) {
  const int exact = findItemByName(game, section, name);
  if (exact >= 0 && exact < count) return exact;
  if (const ItemNameIndex* index = nameIndex(game, section)) {
    const int trimmed = firstOf(index->trimmed, upperCase(trimText(name)));
    return trimmed < count ? trimmed : -1;
  }
  for (int item = 0; item < count; ++item) {
    if (sameTrimmedName(itemName(game, section, item), name)) return item;
  }
  return -1;
}

}  // namespace

std::string itemName(const Game& game, int section, int index) {
  // Item references store -1 for "no item".
  if (index == -1) return "None";
  if (index < -1 || index >= game.itemCount(section)) return "<Invalid>";
  const int nameField = sectionDef(section).nameField;
  if (nameField >= 0) return fieldReferenceText(game, section, index, nameField);
  return fixedItemName(game, section, index);
}

// "#N" with decimal digits only; -1 when text is not of that form.
int indexForm(std::string_view text) {
  if (text.size() < 2 || text.front() != '#' || text.size() > 7) return -1;
  int n = 0;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

int findItemByName(const Game& game, int section, std::string_view name) {
  const std::string wanted = upperCase(name);
  if (const ItemNameIndex* index = nameIndex(game, section)) return firstOf(index->exact, wanted);
  const int count = game.itemCount(section);
  for (int item = 0; item < count; ++item) {
    if (upperCase(itemName(game, section, item)) == wanted) return item;
  }
  return -1;
}

int findItem(const Game& game, int section, std::string_view name, int count) {
  const int items = game.itemCount(section);
  if (count < 0 || count > items) count = items;
  const int index = indexForm(name);
  if (index >= 0) return index < count ? index : -1;
  // The name as the command line prints it (code page 437 glyphs in UTF-8), or as a script
  // may give it, in the bytes the game file holds.
  const std::string bytes = cp437FromTerminalText(name);
  const int item = findNamedItem(game, section, bytes, count);
  if (item >= 0 || bytes == name) return item;
  return findNamedItem(game, section, name, count);
}

}  // namespace vorn
