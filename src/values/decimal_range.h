// The range a decimal entry accepts and its check, for the popup's entry lines and for
// numbers that arrive as text (the command line): the limits by width and sign, the
// "Data range:" text and the messages are the same for both.
//
// The popup's line holds at most as many characters as the limits have, and reads them
// exactly in 64 bits; a text here may be longer (leading zeros, more digits than any
// limit), so it is read exactly as well, saturating far beyond every limit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// The outcomes of a range check besides success.
inline constexpr std::string_view kValueTooLarge = "Value too large!";
inline constexpr std::string_view kValueTooSmall = "Value too small!";

struct DecimalRange {
  std::int64_t min;
  std::int64_t max;
};
// The values a field of width bytes (0 counts as 1) holds, signed or unsigned.
DecimalRange decimalRange(int width, bool isSigned);

// "Data range: " followed by min, "," and max, as the entry's range line shows it.
std::string dataRangeText(DecimalRange range);

// Empty when value lies in the range, else kValueTooLarge or kValueTooSmall.
std::string_view rangeMessage(std::int64_t value, DecimalRange range);

struct DecimalCheck {
  bool isNumber = false;     // an optional "-" and at least one digit, nothing else
  std::int64_t value = 0;    // meaningful when message is empty
  std::string_view message;  // empty, kValueTooLarge or kValueTooSmall
};

DecimalCheck checkDecimal(std::string_view text, DecimalRange range);

}  // namespace vorn
