// Field paths of the command line: "Section/Item/Field", naming one field of one item the
// way a modder reads it on screen, or by index ("#N") where a name is missing or repeated
// (items are found by findItem, values/value_text.h). "*" as the item or the field part
// names many fields at once: every item of the section, every field of the item.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/game.h"

namespace vorn {

// The item or field part that stands for every item of the section (in index order) or
// every field of the item (in table order, read-only fields included). Only a whole part
// is one ("Tri*" is a name), blanks around it not counting; an item whose name is "*" is
// reached by "#N".
inline constexpr std::string_view kEveryPart = "*";

// The section whose label is name (trimmed, a..z without regard to case), sections -1..7.
std::optional<int> findSection(std::string_view name);

// "#N", or the label trimmed, a..z without regard to case, the trailing "*" optional.
// -1 when nothing matches (an empty name matches nothing).
int findField(int section, std::string_view name);

// The label as paths and reports show it: trimmed, with the blanks before a trailing "*"
// removed ("Is factory*").
std::string fieldPathLabel(int section, int field);
// That label when it leads back to this field in a path, else "#N" (a repeated label).
std::string fieldPathName(int section, int field);
// The item's trimmed name when, printed as gameTextForTerminal prints it, it leads back to
// this item, else "#N" (also for the name "*", which a path reads as every item).
std::string itemPathName(const Game& game, int section, int item);
// "Units/Trike/Cost": the section label, itemPathName and fieldPathName, so that the path
// printed with gameTextForTerminal names this field again.
std::string fieldPathText(const Game& game, const FieldPath& path);

// The fields a path names: one field of one item, or with "*" every item of the section,
// every field of the item, or both.
struct PathPattern {
  int section = 0;
  std::optional<int> item;   // empty: every item
  std::optional<int> field;  // empty: every field
  // The field is named by a label that ends with "*", without that "*" ("Is factory" for
  // "Is factory*"); a "*=" right after such a path is the label's "*" and an "=".
  bool labelStarLeftOut = false;

  bool isOneField() const { return item && field; }
};

struct PatternResolution {
  std::optional<PathPattern> pattern;
  std::string error;  // why text names no field, when pattern is empty
};

// The section is the text before the first "/". Labels and names may hold "/" themselves
// ("Inf spawn chance / cell"), so every later "/" is tried as the border between item and
// field, from the left, and the first that names both (or "*") wins.
PatternResolution resolvePathPattern(const Game& game, std::string_view text);

// The fields of pattern: items in index order, and for each item its fields in table order.
// The names were resolved once, so this costs nothing per field beyond the field itself.
std::vector<FieldPath> expandPattern(const Game& game, const PathPattern& pattern);

struct PathResolution {
  std::optional<FieldPath> path;
  std::string error;  // why text names no field, when path is empty
};

// A path that names exactly one field (no "*").
PathResolution resolveFieldPath(const Game& game, std::string_view text);

}  // namespace vorn
