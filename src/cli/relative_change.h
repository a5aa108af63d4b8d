// Relative changes of number fields in assignments: PATH+=N, PATH-=N, PATH*=X, PATH/=X.
// The new value is worked out exactly from the value the field holds (or will hold, after
// the assignments before it in the same batch) and then checked like any value typed in.
//
// - N is a whole decimal number, with an optional "-" ("Cost-=-5" adds 5).
// - X is a decimal number with an optional "-" and an optional fraction after ".", at most
//   9 digits before and 9 after the point ("1.1", "0.5", "-2", ".25"). No exponent, no
//   hexadecimal: X scales, it is not a bit pattern.
// - A result with a fraction is rounded to the nearest whole number, halves away from zero
//   (7 * 0.5 = 3.5 gives 4, -7 * 0.5 gives -4, 5 / 2 gives 3).
// - Division by zero is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// What an assignment does to each field it names.
enum class ChangeKind { Set, Add, Subtract, Multiply, Divide };

// The character before "=" that makes an assignment relative: '+', '-', '*' or '/'; the
// kind, or nothing for any other character.
std::optional<ChangeKind> relativeOperator(char symbol);
char operatorSymbol(ChangeKind kind);

struct RelativeResult {
  std::optional<std::int64_t> value;
  std::string error;  // why the operand is refused, when value is empty
};

// old changed by operand as kind says (not Set); the result is not range-checked here.
RelativeResult applyRelativeChange(ChangeKind kind, std::int64_t old, std::string_view operand);

}  // namespace vorn
