/*
 * Converts text for the command line's terminal output in both directions: code page 437 game
 * bytes become UTF-8 glyphs and such glyphs go back to bytes, while user-typed UTF-8 passes
 * through with control characters and invalid bytes escaped as \xHH. Every reading direction walks
 * the input one character at a time through decodeUtf8, which yields either a valid shortest-form
 * code point with its length or the kReplacement marker with length 1, so an invalid byte is
 * always consumed alone and the walk always advances.
 */
#include "platform/terminal_text.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"

namespace vorn {

namespace {

constexpr char32_t kNoBreakSpace = 0x00A0;
// Compared against decoded code points to tell a failed decode apart from a real character.
constexpr char32_t kReplacement = 0xFFFF;  // no character: the sequence is not UTF-8

// The screen's glyphs, but with 0xFF printed as the no-break space that code page 437 has
// there (the screen shows a blank), so that every byte but 0 prints differently.
char32_t glyphOf(unsigned char byte) {
  // Byte 0xFF gets the no-break space instead of the table's glyph, so that the inverse search in
  // byteOfGlyph can find it.
  return byte == 0xFF ? kNoBreakSpace : kCp437Unicode[byte];
}

// One UTF-8 character at the start of text: its code point and length, or kReplacement
// and 1 when the bytes there are no valid, shortest-form UTF-8.
struct Decoded {
  char32_t codePoint;
  std::size_t length;
  bool valid = true;
};

// The text must not be empty, since the lead byte is read unchecked. Example: C3 A9 has lead bits
// 110, giving length 2 and payload 3, and (3 << 6) | 0x29 gives 0xE9.
Decoded decodeUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07;
    smallest = 0x10000;
  } else {
    return {kReplacement, 1, false};
  }
  // A sequence cut short by the end of the text is rejected, so only its lead byte is consumed.
  if (text.size() < length) return {kReplacement, 1, false};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {kReplacement, 1, false};
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // Overlong forms fail the smallest check: C0 80 decodes to 0, which is below 0x80, so it is
  // rejected.
  if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) return {kReplacement, 1, false};
  return {codePoint, length};
}

bool isControl(char32_t codePoint) {
  // Covers C0 (below 0x20), DEL (0x7F) and the C1 range 0x80..0x9F.
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// The byte whose glyph is codePoint; -1 when there is none.
int byteOfGlyph(char32_t codePoint) {
  // Printable ASCII returns itself without a search. Any other code point takes a linear scan of
  // bytes 1..255 where the first match wins, so byte 0 is never produced.
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<int>(codePoint);
  for (int byte = 1; byte < 256; ++byte) {
    if (glyphOf(static_cast<unsigned char>(byte)) == codePoint) return byte;
  }
  return -1;
}

void appendHexByte(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Example: byte 0x1B is written as the four characters \x1B.
  out += "\\x";
  out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 0xF]);
}

}  // namespace

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::size_t utf8Length(std::string_view text) {
  const Decoded decoded = decodeUtf8(text);
  // Turns the decoder's length-1 failure into 0, so callers can tell an invalid byte from a
  // one-byte character.
  return decoded.valid ? decoded.length : 0;
}

std::string gameTextForTerminal(std::string_view cp437) {
  std::string out;
  // The reservation is only a lower bound, since each byte can grow to up to three UTF-8 bytes.
  out.reserve(cp437.size());
  for (const char c : cp437) appendUtf8(out, glyphOf(static_cast<unsigned char>(c)));
  return out;
}

std::string cp437FromTerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded decoded = decodeUtf8(text);
    const int byte = decoded.codePoint == kReplacement ? -1 : byteOfGlyph(decoded.codePoint);
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
    } else {
      // A valid character with no byte glyph is copied whole. An invalid byte is copied alone,
      // because the decoder reported length 1.
      out.append(text.substr(0, decoded.length));
    }
    text.remove_prefix(decoded.length);
  }
  return out;
}

std::string userTextForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded decoded = decodeUtf8(text);
    const std::string_view sequence = text.substr(0, decoded.length);
    if (decoded.codePoint == kReplacement || isControl(decoded.codePoint)) {
      // Every byte of the offending sequence is escaped. For example, the C1 character U+0085,
      // encoded C2 85, prints as \xC2\x85.
      for (const char c : sequence) appendHexByte(out, static_cast<unsigned char>(c));
    } else {
      out.append(sequence);
    }
    text.remove_prefix(decoded.length);
  }
  return out;
}

}  // namespace vorn
