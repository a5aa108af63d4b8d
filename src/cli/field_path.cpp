/*
 * Turns the text paths of the command line into section, item and field indexes and back.
 * resolvePathPattern takes the section from the text before the first "/", then tries each later
 * "/" as the border between item and field, and keeps the first split that resolves.
 * resolveFieldPath narrows that to one field, and expandPattern lists the fields a pattern covers.
 * The name builders check each name by looking it up again with findField or findItem, so a
 * printed path resolves back to the same field.
 */
#include "cli/field_path.h"

#include <algorithm>

#include "model/catalogue.h"
#include "platform/terminal_text.h"
#include "values/value_text.h"

namespace vorn {

namespace {

// A label compared without its trailing "*", which marks fields of the shared part of
// units and structures that only the other kind uses.
std::string fieldKey(std::string_view label) {
  // The label is trimmed again once the "*" is gone and then upper-cased, so " Is factory * " and
  // "is factory" both give "IS FACTORY". A name that is only "*" gives an empty key.
  std::string text = trimText(label);
  if (!text.empty() && text.back() == '*') text = trimText(text.substr(0, text.size() - 1));
  return upperCase(text);
}

// Used only in the error for an unknown section: every label in catalogue order, joined with ", ".
std::string sectionList() {
  std::string text;
  for (int s = kFirstSection; s <= kLastSection; ++s) {
    if (!text.empty()) text += ", ";
    text += sectionDef(s).label;
  }
  return text;
}

bool isEveryPart(std::string_view part) {
  return trimText(part) == kEveryPart;
}

// The label of field ends with "*" and part, a label, names the field without that "*".
bool labelStarLeftOut(int section, int field, std::string_view part) {
  // A "#N" part is never a label, so it never counts as leaving the star out. For the label "Is
  // factory*", the part "Is factory" gives true and "Is factory*" gives false.
  const std::string written = trimText(part);
  return indexForm(written) < 0 && fieldPathLabel(section, field).ends_with('*') &&
         !written.ends_with('*');
}

}  // namespace

std::optional<int> findSection(std::string_view name) {
  for (int s = kFirstSection; s <= kLastSection; ++s) {
    if (sameTrimmedName(sectionDef(s).label, name)) return s;
  }
  return std::nullopt;
}

int findField(int section, std::string_view name) {
  const int last = lastFieldIndex(section);
  // A non-negative result of indexForm is taken as "#N" and skips the labels entirely. An index
  // past the table gives -1: "#99" in a section whose last field is 40 finds nothing.
  const int index = indexForm(name);
  if (index >= 0) return index <= last ? index : -1;
  const std::string wanted = fieldKey(name);
  // This also stops a part of only "*" from matching a field.
  if (wanted.empty()) return -1;
  const FieldTable& fields = *sectionDef(section).fields;
  // The first match in table order wins, so a repeated label always resolves to its lowest index.
  for (int f = 0; f <= last; ++f) {
    if (fieldKey(fields[f].label) == wanted) return f;
  }
  return -1;
}

std::string fieldPathLabel(int section, int field) {
  std::string label = trimText((*sectionDef(section).fields)[field].label);
  if (!label.empty() && label.back() == '*') {
    label = trimText(label.substr(0, label.size() - 1)) + "*";
  }
  return label;
}

std::string fieldPathName(int section, int field) {
  std::string label = fieldPathLabel(section, field);
  // The lookup catches repeated labels. If "Cost" is the label of fields 3 and 7, it resolves to
  // 3, so field 7 is printed as "#7".
  if (!label.empty() && findField(section, label) == field) return label;
  return "#" + std::to_string(field);
}

std::string itemPathName(const Game& game, int section, int item) {
  const std::string name = trimText(itemName(game, section, item));
  // The name must lead back here as the command line prints it.
  if (!name.empty() && name != kEveryPart && name.find('/') == std::string::npos &&
      findItem(game, section, gameTextForTerminal(name)) == item) {
    return name;
  }
  return "#" + std::to_string(item);
}

std::string fieldPathText(const Game& game, const FieldPath& path) {
  return std::string(sectionDef(path.section).label) + "/" +
         itemPathName(game, path.section, path.item) + "/" +
         fieldPathName(path.section, path.field);
}

PatternResolution resolvePathPattern(const Game& game, std::string_view text) {
  const std::size_t first = text.find('/');
  const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
  // At least two "/" are needed: "Units/Trike" fails before any lookup.
  if (second == std::string_view::npos) {
    return {std::nullopt, "\"" + std::string(text) + "\" is not Section/Item/Field"};
  }
  const std::string_view sectionName = text.substr(0, first);
  const std::optional<int> section = findSection(sectionName);
  if (!section) {
    return {std::nullopt,
            "no section \"" + std::string(sectionName) + "\" (sections: " + sectionList() + ")"};
  }
  const std::string label(sectionDef(*section).label);
  const int items = game.itemCount(*section);
  // A section without items is refused here, so the item error below never shows the range
  // "#0..#-1".
  if (items <= 0) return {std::nullopt, "no items in " + label};
  const std::string_view rest = text.substr(first + 1);
  std::string error;
  // For "Units/Trike/Inf spawn chance / cell", the first try is item "Trike" with field "Inf spawn
  // chance / cell", and that split resolves.
  for (std::size_t cut = rest.find('/'); cut != std::string_view::npos;
       cut = rest.find('/', cut + 1)) {
    const std::string_view itemPart = rest.substr(0, cut);
    const std::string_view fieldPart = rest.substr(cut + 1);
    PathPattern pattern{*section, std::nullopt, std::nullopt};
    if (!isEveryPart(itemPart)) {
      const int item = findItem(game, *section, itemPart);
      if (item < 0) {
        // Only the first item error is kept.
        if (error.empty()) {
          error = "no item \"" + std::string(itemPart) + "\" in " + label + " (items #0..#" +
                  std::to_string(items - 1) + ")";
        }
        continue;
      }
      pattern.item = item;
    }
    if (!isEveryPart(fieldPart)) {
      const int field = findField(*section, fieldPart);
      if (field < 0) {
        // A field error is only reached once the item resolved, so it replaces an item error. An
        // earlier field error is kept.
        if (error.empty() || error.starts_with("no item")) {
          error = "no field \"" + std::string(fieldPart) + "\" in " + label + " (fields #0..#" +
                  std::to_string(lastFieldIndex(*section)) + ")";
        }
        continue;
      }
      pattern.field = field;
      pattern.labelStarLeftOut = labelStarLeftOut(*section, field, fieldPart);
    }
    // Later splits are not tried once one split resolves both parts.
    return {pattern, {}};
  }
  // The loop runs at least once because a second "/" exists, and each failed try leaves error
  // non-empty.
  return {std::nullopt, error};
}

std::vector<FieldPath> expandPattern(const Game& game, const PathPattern& pattern) {
  const int firstItem = pattern.item.value_or(0);
  // An empty item means every item. With 12 items and field 5, the result is the 12 paths (0,5) to
  // (11,5).
  const int endItem = pattern.item ? *pattern.item + 1 : game.itemCount(pattern.section);
  const int firstField = pattern.field.value_or(0);
  const int endField = pattern.field ? *pattern.field + 1 : lastFieldIndex(pattern.section) + 1;
  std::vector<FieldPath> fields;
  // For a section without items, the item count is clamped at zero and the loops add nothing.
  fields.reserve(static_cast<std::size_t>(std::max(0, endItem - firstItem)) *
                 static_cast<std::size_t>(endField - firstField));
  for (int item = firstItem; item < endItem; ++item) {
    for (int field = firstField; field < endField; ++field) {
      fields.push_back({pattern.section, item, field});
    }
  }
  return fields;
}

PathResolution resolveFieldPath(const Game& game, std::string_view text) {
  const PatternResolution resolution = resolvePathPattern(game, text);
  if (!resolution.pattern) return {std::nullopt, resolution.error};
  const PathPattern& pattern = *resolution.pattern;
  // A pattern with "*" is refused here even though it resolved.
  if (!pattern.isOneField()) {
    return {std::nullopt, "\"" + std::string(text) + "\" names many fields (\"*\")"};
  }
  return {FieldPath{pattern.section, *pattern.item, *pattern.field}, {}};
}

}  // namespace vorn
