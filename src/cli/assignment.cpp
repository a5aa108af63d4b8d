/*
 * Splits an assignment into path, operator and value, and works out the write a change makes to
 * one field. splitAssignment tries each "=" from left to right and takes the first whose left side
 * resolves; checkFieldChange turns a set or relative change into the value to write, passing a
 * relative result through the same parser as a typed value.
 */
#include "cli/assignment.h"

#include "base/text.h"
#include "model/catalogue.h"

namespace vorn {

namespace {

bool isNumberField(const FieldPath& path) {
  return dataType((*sectionDef(path.section).fields)[path.field].type).editor ==
         Editor::DecimalEntry;
}

}  // namespace

AssignmentSplit splitAssignment(const Game& game, std::string_view text) {
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {std::nullopt, "no \"=\" (PATH=VALUE)"};
  std::string firstError;
  // Each "=" is tried in turn because names may contain "="; the error kept is the first one met,
  // reported only if no position resolves.
  for (; equals != std::string_view::npos; equals = text.find('=', equals + 1)) {
    const std::string value = trimText(text.substr(equals + 1));
    const std::optional<ChangeKind> kind =
        equals > 0 ? relativeOperator(text[equals - 1]) : std::nullopt;
    if (kind) {
      PatternResolution relative = resolvePathPattern(game, text.substr(0, equals - 1));
      if (relative.pattern &&
          !(*kind == ChangeKind::Multiply && relative.pattern->labelStarLeftOut)) {
        return {Assignment{*relative.pattern, *kind, value}, {}};
      }
      if (firstError.empty()) firstError = std::move(relative.error);
    }
    PatternResolution plain = resolvePathPattern(game, text.substr(0, equals));
    if (plain.pattern) return {Assignment{*plain.pattern, ChangeKind::Set, value}, {}};
    if (firstError.empty()) firstError = std::move(plain.error);
  }
  return {std::nullopt, firstError};
}

ParsedValue checkFieldChange(const Game& game, PlannedValues& planned, const FieldPath& path,
                             ChangeKind kind, const std::string& value) {
  if (kind == ChangeKind::Set) return parseFieldValue(game, path, value, &planned.lists);
  const std::string operation = std::string(1, operatorSymbol(kind)) + "=";
  if (!isNumberField(path)) {
    return {std::nullopt,
            operation + " changes number fields only (Dword, SignedByte, Word, UnsignedByte)"};
  }
  // The old value is read through the planned writes, so a field changed earlier in the same run
  // builds on that change.
  const std::int64_t old = plannedNumber(planned, game, path);
  const RelativeResult result = applyRelativeChange(kind, old, value);
  if (!result.value) return {std::nullopt, result.error};
  // The result goes back through the parser as decimal text so the field's range check applies; a
  // refusal shows the arithmetic first, e.g. "200 * 1.5 = 300: " and the parser's reason.
  ParsedValue parsed = parseFieldValue(game, path, std::to_string(*result.value), &planned.lists);
  if (!parsed.write) {
    parsed.error = std::to_string(old) + " " + operatorSymbol(kind) + " " + value + " = " +
                   std::to_string(*result.value) + ": " + parsed.error;
  }
  return parsed;
}

}  // namespace vorn
