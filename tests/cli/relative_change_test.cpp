// The arithmetic of relative changes: exact decimal factors, rounding halves away from zero,
// and the operands refused.
#include "cli/relative_change.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

using enum ChangeKind;

// One row of the table: applying kind with operand to old must give result, and error must occur
// somewhere in the message. The empty default is found at position 0 of any message, so rows that
// expect a value check only the value.
struct ChangeCase {
  ChangeKind kind;
  std::int64_t old;
  const char* operand;
  std::optional<std::int64_t> result;
  const char* error = "";  // part of the error, when result is empty
};

// Rounding is half away from zero on both signs: 75 * 1.1 is 82.5, giving 83, and -75 * 1.1 gives
// -83; 2 / 3 is 0.667, giving 1, and 100 / 1.1 is 90.909, giving 91. The widest factor still fits:
// 2147483647 * 999999999.999999999 is 2147483646999999997.85..., giving 2147483646999999998.
TEST(RelativeChange, WorksOutTheNewValueExactly) {
  const ChangeCase cases[] = {
      {Add, 100, "5", 105},
      {Add, 100, "-5", 95},
      {Subtract, 100, "-5", 105},
      {Subtract, 100, "007", 93},
      {Add, -2147483648, "4294967295", 2147483647},
      {Add, 0, "999999999999999999", 999999999999999999},
      // Factors are exact: 5 * 0.7 is 3.5, which rounds up, where a binary fraction would
      // give 3.4999... and round down.
      {Multiply, 50, "1.1", 55},
      {Multiply, 75, "1.1", 83},
      {Multiply, -75, "1.1", -83},
      {Multiply, 5, "0.7", 4},
      {Multiply, 7, "0.5", 4},
      {Multiply, -7, "0.5", -4},
      {Multiply, 7, "-0.5", -4},
      {Multiply, 3, ".25", 1},
      {Multiply, 1, ".49", 0},
      {Multiply, 100, "2.", 200},
      {Multiply, 100, "-0", 0},
      {Multiply, 100, "1.100000000000", 110},  // trailing zeros are no digits
      {Multiply, 100, "0000000000002", 200},   // nor are leading ones
      {Multiply, 2147483647, "999999999.999999999", 2147483646999999998},
      {Divide, 7, "2", 4},
      {Divide, -7, "2", -4},
      {Divide, 10, "-4", -3},
      {Divide, 10, "3", 3},
      {Divide, 2, "3", 1},
      {Divide, 1, "3", 0},
      {Divide, 10, "0.5", 20},
      {Divide, 100, "1.1", 91},
      {Divide, -2147483648, "0.000000001", -2147483648000000000},
      // Refused operands.
      {Add, 0, "1.5", std::nullopt, "\"1.5\" is not a whole number"},
      {Add, 0, "+5", std::nullopt, "not a whole number"},
      {Subtract, 0, "", std::nullopt, "\"\" is not a whole number"},
      {Add, 0, "-", std::nullopt, "not a whole number"},
      {Add, 0, "0x10", std::nullopt, "not a whole number"},
      {Add, 0, "1000000000000000000", std::nullopt, "has more than 18 digits"},
      {Multiply, 10, "abc", std::nullopt, "\"abc\" is not a decimal number"},
      {Multiply, 10, "1e3", std::nullopt, "not a decimal number"},
      {Multiply, 10, ".", std::nullopt, "not a decimal number"},
      {Multiply, 10, "1.2.3", std::nullopt, "not a decimal number"},
      {Multiply, 10, "1,5", std::nullopt, "not a decimal number"},
      {Multiply, 10, "1.0000000001", std::nullopt, "more than 9 digits before or after"},
      {Divide, 10, "1000000000", std::nullopt, "more than 9 digits before or after"},
      {Divide, 10, "0", std::nullopt, "division by zero"},
      {Divide, 10, "-0.000", std::nullopt, "division by zero"},
  };
  for (const ChangeCase& c : cases) {
    // Each failure is labelled with its row, such as "100 + 5", using the same symbol that
    // relativeOperator reads back.
    SCOPED_TRACE(std::to_string(c.old) + " " + operatorSymbol(c.kind) + " " + c.operand);
    const RelativeResult result = applyRelativeChange(c.kind, c.old, c.operand);
    // The message is printed when the value differs, which shows why an operand meant to succeed
    // was refused.
    EXPECT_EQ(result.value, c.result) << result.error;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
}

TEST(RelativeChange, OperatorsAreTheFourCharactersBeforeTheEqualsSign) {
  for (const ChangeKind kind : {Add, Subtract, Multiply, Divide}) {
    // operatorSymbol and relativeOperator must undo each other for all four kinds.
    EXPECT_EQ(relativeOperator(operatorSymbol(kind)), kind);
  }
  // Any other character, including '=' itself and the terminator '\0', gives no operator.
  for (const char other : {'=', ' ', '%', 'x', '\0'}) EXPECT_FALSE(relativeOperator(other));
}

}  // namespace
}  // namespace vorn
