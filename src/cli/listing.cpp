/*
 * Lists one level of path names for a scope: section labels in catalogue order, a section's item
 * names by index, or the field names by field index. An unknown section or item gives an error
 * text and no names.
 */
#include "cli/listing.h"

#include <algorithm>

#include "cli/field_path.h"
#include "model/catalogue.h"
#include "values/value_text.h"

namespace vorn {

namespace {

// Printable ASCII only: what a terminal shows as it is and a shell passes back unchanged.
bool plainText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::vector<std::string> sectionNames() {
  std::vector<std::string> names;
  for (int s = kFirstSection; s <= kLastSection; ++s) names.emplace_back(sectionDef(s).label);
  return names;
}

std::vector<std::string> itemNames(const Game& game, int section) {
  std::vector<std::string> names;
  for (int item = 0; item < game.itemCount(section); ++item) {
    const std::string name = itemPathName(game, section, item);
    // A name with any byte outside 0x20..0x7E, such as a code page 437 glyph above 0x7F, is listed
    // as "#" and its index, e.g. #3.
    names.push_back(plainText(name) ? name : "#" + std::to_string(item));
  }
  return names;
}

std::vector<std::string> fieldNames(int section) {
  std::vector<std::string> names;
  for (int field = 0; field <= lastFieldIndex(section); ++field) {
    names.push_back(fieldPathName(section, field));
  }
  return names;
}

}  // namespace

PathNames listPathNames(const Game& game, std::string_view scope) {
  if (scope.empty()) return {sectionNames(), {}};
  const std::size_t slash = scope.find('/');
  const std::string_view sectionName = scope.substr(0, slash);
  const std::optional<int> section = findSection(sectionName);
  if (!section) return {{}, "no section \"" + std::string(sectionName) + "\""};
  if (slash == std::string_view::npos) return {itemNames(game, *section), {}};
  const std::string_view itemText = scope.substr(slash + 1);
  if (findItem(game, *section, itemText) < 0) {
    return {
        {},
        "no item \"" + std::string(itemText) + "\" in " + std::string(sectionDef(*section).label)};
  }
  // The item need only exist: field names depend on the section alone, so each item of a section
  // lists the same fields.
  return {fieldNames(*section), {}};
}

}  // namespace vorn
