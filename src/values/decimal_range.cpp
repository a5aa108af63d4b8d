/*
 * Computes the limits of a field by byte width and sign, formats the range line and the too-large
 * or too-small messages, and checks a decimal text against a range.
 */
#include "values/decimal_range.h"

#include <algorithm>

namespace vorn {

DecimalRange decimalRange(int width, bool isSigned) {
  // Widths outside 1..4 are clamped, so width 2 signed gives -32768..32767.
  const int bits = 8 * std::clamp(width, 1, 4);
  if (isSigned) return {-(std::int64_t{1} << (bits - 1)), (std::int64_t{1} << (bits - 1)) - 1};
  return {0, (std::int64_t{1} << bits) - 1};
}

std::string dataRangeText(DecimalRange range) {
  return "Data range: " + std::to_string(range.min) + "," + std::to_string(range.max);
}

std::string_view rangeMessage(std::int64_t value, DecimalRange range) {
  if (value > range.max) return kValueTooLarge;
  if (value < range.min) return kValueTooSmall;
  return {};
}

DecimalCheck checkDecimal(std::string_view text, DecimalRange range) {
  DecimalCheck check;
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty()) return check;
  // Past 2^40 further digits are dropped, which keeps the magnitude beyond every 32-bit limit
  // without overflowing 64 bits.
  constexpr std::int64_t kSaturated = std::int64_t{1} << 40;
  std::int64_t magnitude = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return check;
    if (magnitude < kSaturated) magnitude = magnitude * 10 + (c - '0');
  }
  check.isNumber = true;
  check.value = negative ? -magnitude : magnitude;
  check.message = rangeMessage(check.value, range);
  return check;
}

}  // namespace vorn
