// Choice lists as data. Each data type that is edited by choosing names its list in its row
// (Editor and ChoiceList); this file builds the list's entries, finds where its cursor
// starts and says what an entry stores.
#include "values/choice_list.h"

#include <algorithm>
#include <cstdlib>

#include "base/text.h"
#include "model/catalogue.h"
#include "values/script_list.h"
#include "values/value_text.h"

namespace vorn {

namespace {

const DataTypeInfo& typeOf(const FieldPath& path) {
  return dataType((*sectionDef(path.section).fields)[path.field].type);
}

int widthOf(const FieldPath& path) {
  return fieldWidth(path.section, path.field);
}

std::int32_t signedValue(const Game& game, const FieldPath& path) {
  return readFieldSigned(game, path.section, path.item, path.field);
}

// The current value as the rows of the table compare with it.
std::int64_t tableValue(const Game& game, const FieldPath& path, ValueTable table) {
  if (tableReadsUnsigned(table, widthOf(path))) {
    return readField(game, path.section, path.item, path.field);
  }
  return signedValue(game, path);
}

// The entries in front of item 0: 1 when the list starts with "None".
int itemOffset(const DataTypeInfo& type) {
  switch (type.editor) {
    case Editor::ItemList:
      return type.list.withNone ? 1 : 0;
    case Editor::GraphicsList:
      return 1;
    default:
      return 0;
  }
}

// The current value is shown as "* " and its upper-case name, every other entry as two
// blanks and its name.
std::string markedEntry(bool current, const std::string& name) {
  return current ? "* " + upperCase(name) : "  " + name;
}

std::string threeDigits(int n) {
  std::string text = std::to_string(n);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

std::vector<std::string> valueEntries(const Game& game, const FieldPath& path, ValueTable table) {
  const std::int64_t v = tableValue(game, path, table);
  const int rows = std::min(static_cast<int>(table.size()), kMaxListEntries);
  std::vector<std::string> entries;
  for (int k = 0; k < rows; ++k) {
    entries.push_back(markedEntry(table[k].value == v, std::string(table[k].name)));
  }
  return entries;
}

std::vector<std::string> itemEntries(const Game& game, const FieldPath& path, int target,
                                     bool withNone) {
  const std::int32_t v = signedValue(game, path);
  const int first = withNone ? 1 : 0;
  const int count = std::min(game.itemCount(target), kMaxListEntries - first);
  std::vector<std::string> entries;
  if (withNone) entries.push_back(markedEntry(v == -1, "None"));
  for (int k = 0; k < count; ++k) {
    entries.push_back(markedEntry(k == v, itemName(game, target, k)));
  }
  return entries;
}

std::vector<std::string> graphicsEntries(const Game& game, const FieldPath& path) {
  const std::int32_t v = signedValue(game, path);
  const auto& graphics = game.version().graphicsNames->names;
  const int last = lastGraphicsName(game);
  std::vector<std::string> entries{v == -1 ? " -1 * NONE" : " -1   None"};
  for (int k = 0; k <= last; ++k) {
    const std::string name(graphics[k]);
    entries.push_back(threeDigits(k) + (k == v ? " * " + upperCase(name) : "   " + name));
  }
  return entries;
}

std::vector<std::string> pakEntries(const Game& game, const FieldPath& path) {
  const std::int32_t v = signedValue(game, path);
  const int count = pakFileCount(game);
  std::vector<std::string> entries;
  for (int k = 0; k < count; ++k) {
    const std::string name = itemName(game, kFiles, k);
    entries.push_back(k == v ? "* " + upperCase(name) : "  " + lowerCase(name));
  }
  return entries;
}

// No marker: the current choice is the upper-case "NO" or "YES".
std::vector<std::string> flagEntries(const Game& game, const FieldPath& path, int bit) {
  const int set = readBit(game, path.section, path.item, path.field, bit);
  std::vector<std::string> entries;
  for (int r = 0; r < 2; ++r) {
    const std::string name(noYesNames[r].name);
    entries.push_back(r == set ? upperCase(name) : name);
  }
  return entries;
}

// The items of section target, members of the field's set shown as "+ " and their
// upper-case name.
std::vector<std::string> memberEntries(const Game& game, const FieldPath& path, int target) {
  const SwitchSet members = readSwitchSet(game, path.section, path.item, path.field);
  const int count = std::min(game.itemCount(target), static_cast<int>(members.size()));
  std::vector<std::string> entries;
  for (int k = 0; k < count; ++k) {
    const std::string name = itemName(game, target, k);
    entries.push_back(members[k] ? "+ " + upperCase(name) : "  " + name);
  }
  return entries;
}

// The row of the table that the cursor starts on for value v: the last row holding v,
// else the last row for a value above it, the nearest row for a value between the first
// and the last row's (the lower row on a tie), else row 0.
int preselectedRow(ValueTable table, std::int64_t v) {
  const int rows = static_cast<int>(table.size());
  if (rows == 0) return 0;
  const int found = findValueName(table, static_cast<std::int32_t>(v));
  if (found >= 0) return found;
  if (v > table.back().value) return rows - 1;
  if (v > table.front().value) {
    int nearest = 0;
    for (int row = 1; row < rows; ++row) {
      if (std::llabs(table[row].value - v) < std::llabs(table[nearest].value - v)) nearest = row;
    }
    return nearest;
  }
  return 0;
}

// An item value that names no item ("<Invalid>") and "None" leave the cursor on the first
// entry.
int currentItemEntry(const Game& game, const FieldPath& path, int offset) {
  const std::int32_t v = signedValue(game, path);
  const bool invalid = valueText(game, path.section, path.item, path.field, true) == "<Invalid>";
  if (invalid || v == -1) return 0;
  return static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{offset} + v, -1, kMaxListEntries - 1));
}

}  // namespace

std::vector<std::string> choiceEntries(const Game& game, const FieldPath& path) {
  const ReadBatch batch(game.file);
  const DataTypeInfo& type = typeOf(path);
  switch (type.editor) {
    case Editor::ItemList:
      return itemEntries(game, path, type.list.target, type.list.withNone);
    case Editor::ValueList:
      return valueEntries(game, path, *type.list.table);
    case Editor::FlagList:
      return flagEntries(game, path, type.list.bit);
    case Editor::GraphicsList:
      return graphicsEntries(game, path);
    case Editor::PakList:
      return pakEntries(game, path);
    case Editor::SwitchSet:
      return memberEntries(game, path, type.list.target);
    case Editor::ScriptListing:
      return scriptListing(game, path.section, path.item, path.field, kMaxListEntries);
    case Editor::DecimalEntry:
    case Editor::ReferenceEntry:
    case Editor::CharacterEntry:
      break;
  }
  return {};
}

std::optional<int> currentEntry(const Game& game, const FieldPath& path) {
  const DataTypeInfo& type = typeOf(path);
  switch (type.editor) {
    case Editor::ItemList:
    case Editor::GraphicsList:
    case Editor::PakList:
      return currentItemEntry(game, path, itemOffset(type));
    case Editor::ValueList:
      return preselectedRow(*type.list.table, tableValue(game, path, *type.list.table));
    case Editor::FlagList:
      return readBit(game, path.section, path.item, path.field, type.list.bit);
    case Editor::SwitchSet:
    case Editor::ScriptListing:
    case Editor::DecimalEntry:
    case Editor::ReferenceEntry:
    case Editor::CharacterEntry:
      break;
  }
  return std::nullopt;
}

std::optional<FieldWrite> entryWrite(const Game& game, const FieldPath& path, int entry) {
  const DataTypeInfo& type = typeOf(path);
  const auto write = [&](std::int64_t value) {
    return fieldWrite(game, path.section, path.item, path.field, value);
  };
  switch (type.editor) {
    case Editor::ItemList:
    case Editor::GraphicsList:
    case Editor::PakList:
      return write(entry - itemOffset(type));
    case Editor::ValueList:
      return write(storedRowValue((*type.list.table)[entry].value, widthOf(path)));
    case Editor::FlagList:
      return bitWrite(game, path.section, path.item, path.field, type.list.bit, entry == 1);
    case Editor::SwitchSet:
    case Editor::ScriptListing:
    case Editor::DecimalEntry:
    case Editor::ReferenceEntry:
    case Editor::CharacterEntry:
      break;
  }
  return std::nullopt;
}

int pakFileCount(const Game& game) {
  const int count = std::min(game.itemCount(kFiles), 256);
  int archives = 0;
  while (archives < count &&
         upperCase(itemName(game, kFiles, archives)).find(".PAK") != std::string::npos) {
    ++archives;
  }
  return archives;
}

int lastGraphicsName(const Game& game) {
  const auto& graphics = game.version().graphicsNames->names;
  int last = static_cast<int>(graphics.size()) - 1;
  while (last >= 0 && graphics[last].empty()) --last;
  return last;
}

bool tableReadsUnsigned(ValueTable table, int width) {
  return width < 4 && !table.empty() && table.back().value >= (std::int64_t{1} << (8 * width - 1));
}

std::int64_t storedRowValue(std::int64_t value, int width) {
  if (width < 4 && value == (std::int64_t{1} << (8 * width))) return value - 1;
  return value;
}

}  // namespace vorn
