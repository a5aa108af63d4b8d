/*
 * Works out +=, -=, *= and /= results in 64-bit integers from the operand text, with no floating
 * point. + and - take a whole operand; * and / take a decimal factor held as whole part, fraction
 * digits and a power of ten. Operands are checked for form and digit count first, and each refusal
 * comes back as an error text with no value.
 */
#include "cli/relative_change.h"

#include <cstdlib>

namespace vorn {

namespace {

// Digits of a whole operand, and of each side of a factor's point: a value of any field
// (at most 32 bits) times the largest factor stays exact in 64 bits.
constexpr std::size_t kMaxWholeDigits = 18;
constexpr std::size_t kMaxFactorDigits = 9;

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::int64_t digitValue(std::string_view digits) {
  std::int64_t value = 0;
  // Callers pass at most 18 digits, which stays within int64.
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

std::string_view withoutLeadingZeros(std::string_view digits) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

std::string_view withoutTrailingZeros(std::string_view digits) {
  while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
  return digits;
}

// A decimal factor: (whole + fraction / scale), negative or not.
struct Factor {
  bool negative = false;
  std::int64_t whole = 0;
  std::int64_t fraction = 0;
  std::int64_t scale = 1;
};

struct FactorParse {
  std::optional<Factor> factor;
  std::string error;
};

FactorParse parseFactor(std::string_view text) {
  Factor factor;
  std::string_view digits = text;
  if (digits.starts_with('-')) {
    factor.negative = true;
    digits.remove_prefix(1);
  }
  const std::size_t point = digits.find('.');
  std::string_view whole = digits.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  // Either side of the point may be empty but not both: "5." and ".25" pass, while "-" and "." are
  // refused.
  if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction)) {
    return {std::nullopt,
            quoted(text) + " is not a decimal number (*= and /= take one such as 2, 1.1 or 0.5)"};
  }
  // Zeros that change no value are dropped before digits are counted, so "0001.500" has one digit
  // before and one after the point.
  whole = withoutLeadingZeros(whole);
  fraction = withoutTrailingZeros(fraction);
  if (whole.size() > kMaxFactorDigits || fraction.size() > kMaxFactorDigits) {
    return {std::nullopt, quoted(text) + " has more than " + std::to_string(kMaxFactorDigits) +
                              " digits before or after the decimal point"};
  }
  factor.whole = digitValue(whole);
  factor.fraction = digitValue(fraction);
  // scale is 10 to the number of fraction digits kept: ".25" gives fraction 25 over 100.
  for (std::size_t k = 0; k < fraction.size(); ++k) factor.scale *= 10;
  return {factor, {}};
}

// numerator / denominator (> 0) rounded to the nearest whole number, halves away from zero.
std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t quotient = numerator / denominator;
  const std::int64_t remainder = numerator % denominator;
  // The remainder takes the numerator's sign; one of at least half the denominator rounds away
  // from zero: -35 over 10 gives -3 remainder -5, so -4.
  if (2 * std::llabs(remainder) < denominator) return quotient;
  return numerator < 0 ? quotient - 1 : quotient + 1;
}

RelativeResult addWhole(ChangeKind kind, std::int64_t old, std::string_view text) {
  const bool negative = text.starts_with('-');
  const std::string_view written = negative ? text.substr(1) : text;
  if (written.empty() || !allDigits(written)) {
    return {std::nullopt, quoted(text) +
                              " is not a whole number (+= and -= take one such as 5 "
                              "or -20)"};
  }
  const std::string_view digits = withoutLeadingZeros(written);
  if (digits.size() > kMaxWholeDigits) {
    return {std::nullopt,
            quoted(text) + " has more than " + std::to_string(kMaxWholeDigits) + " digits"};
  }
  const std::int64_t amount = negative ? -digitValue(digits) : digitValue(digits);
  // A negative amount is applied as written: subtracting -5 adds 5.
  return {kind == ChangeKind::Add ? old + amount : old - amount, {}};
}

RelativeResult multiplyOrDivide(ChangeKind kind, std::int64_t old, std::string_view text) {
  const FactorParse parse = parseFactor(text);
  if (!parse.factor) return {std::nullopt, parse.error};
  const Factor& f = *parse.factor;
  std::int64_t result = 0;
  if (kind == ChangeKind::Multiply) {
    // The whole part multiplies exactly and only the fraction part is rounded: 7 * 1.5 is 7 +
    // round(35 / 10) = 7 + 4 = 11.
    result = old * f.whole + roundedQuotient(old * f.fraction, f.scale);
  } else {
    // Dividing by whole + fraction/scale is multiplying by scale over whole*scale + fraction: 7 /
    // 0.5 is 70 / 5 = 14.
    const std::int64_t divisor = f.whole * f.scale + f.fraction;
    if (divisor == 0) return {std::nullopt, "division by zero"};
    result = roundedQuotient(old * f.scale, divisor);
  }
  // The factor's sign is applied after rounding, which gives the same result because rounding
  // halves away from zero is symmetric about zero.
  return {f.negative ? -result : result, {}};
}

}  // namespace

std::optional<ChangeKind> relativeOperator(char symbol) {
  switch (symbol) {
    case '+':
      return ChangeKind::Add;
    case '-':
      return ChangeKind::Subtract;
    case '*':
      return ChangeKind::Multiply;
    case '/':
      return ChangeKind::Divide;
    default:
      return std::nullopt;
  }
}

char operatorSymbol(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::Add:
      return '+';
    case ChangeKind::Subtract:
      return '-';
    case ChangeKind::Multiply:
      return '*';
    case ChangeKind::Divide:
      return '/';
    case ChangeKind::Set:
      break;
  }
  // Set gives a plain "=".
  return '=';
}

RelativeResult applyRelativeChange(ChangeKind kind, std::int64_t old, std::string_view operand) {
  if (kind == ChangeKind::Add || kind == ChangeKind::Subtract) return addWhole(kind, old, operand);
  return multiplyOrDivide(kind, old, operand);
}

}  // namespace vorn
