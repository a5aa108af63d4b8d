// Test support: whether text may go to a terminal, that is whether it is valid UTF-8 with no
// control character (C0 but line feed and tab, DEL, C1) that a terminal could act upon.
#pragma once

#include <string_view>

namespace vorn::testing {

inline bool isTerminalSafe(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    if (length == 0 || at + length > text.size()) return false;
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool allowedControl = codePoint == '\n' || codePoint == '\t';
    if (!allowedControl && (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F))) {
      return false;
    }
    at += length;
  }
  return true;
}

}  // namespace vorn::testing
