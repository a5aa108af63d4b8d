/*
 * Builds a field's full value text from valueText, with the trailing blanks cut off.
 */
#include "cli/value_forms.h"

#include "values/value_text.h"

namespace vorn {

std::string fullValueText(const Game& game, const FieldPath& path) {
  return trimRight(valueText(game, path.section, path.item, path.field, false, false));
}

}  // namespace vorn
