// The assignments of --set and its scripts: "PATH=VALUE" sets every field the path names
// to VALUE; "PATH+=N", "PATH-=N", "PATH*=X" and "PATH/=X" change number fields relative to
// what they hold (see relative_change.h).
//
// The path is the text before the first "=" that leaves a path on its left (names may hold
// "=" and "/"). When the character before that "=" is "+", "-", "*" or "/" and the text
// before the character names fields, the assignment is a relative change; otherwise the
// character belongs to the path. Field labels may end with "*" ("Is factory*"), which a
// path may leave out: a "*=" right after a label written without its "*" is that "*" and
// an "=", so "Is factory*=Yes" and "CHOAM status*=3" set the field, while "Hit points*=2"
// (a label without "*") doubles it. "CHOAM status**=2" or "#34*=2" doubles a field whose
// label ends with "*".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/field_path.h"
#include "cli/planned_values.h"
#include "cli/relative_change.h"
#include "values/value_parser.h"

namespace vorn {

struct Assignment {
  PathPattern pattern;
  ChangeKind kind = ChangeKind::Set;
  std::string value;  // trimmed
};

struct AssignmentSplit {
  std::optional<Assignment> assignment;
  std::string error;  // why text is no assignment, when assignment is empty
};

AssignmentSplit splitAssignment(const Game& game, std::string_view text);

// The write that kind with value makes to the field at path, after the planned writes:
// value as --set reads it, or the result of a relative change, which only number fields
// (those of the decimal entry: Dword, SignedByte, Word, UnsignedByte) take, checked
// against the field's range as a value typed in.
ParsedValue checkFieldChange(const Game& game, PlannedValues& planned, const FieldPath& path,
                             ChangeKind kind, const std::string& value);

}  // namespace vorn
