#include "ini/ini_escape.h"

namespace vorn {

namespace {

constexpr char kDelete = 127;
constexpr unsigned char kFirstPrintable = 32;

// The character after the mark for a byte that needs one in both files (0 when the byte
// stands for itself there).
char caretLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < kFirstPrintable) return static_cast<char>('@' + byte);
  if (c == kDelete) return '?';
  return 0;
}

// The profile reader trims lines, cuts remarks at ";", splits name from values at the first
// "=" and takes a line that begins with "[" for a section header; the mark itself must be
// told from an escape.
char profileLetter(char c, bool first) {
  switch (c) {
    case kEscapeMark:
      return '!';
    case '=':
      return ':';
    case ';':
      return ',';
    case '[':
      return first ? '(' : 0;
    default:
      return caretLetter(c);
  }
}

void appendEscaped(std::string& out, char c, char letter) {
  if (letter == 0) {
    out.push_back(c);
  } else {
    out.push_back(kEscapeMark);
    out.push_back(letter);
  }
}

}  // namespace

std::string caretText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) appendEscaped(out, c, caretLetter(c));
  return out;
}

std::string caretUndone(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : 0;
    if (text[i] == kEscapeMark && next >= '@' && next <= '_') {
      out.push_back(static_cast<char>(next - '@'));
      ++i;
    } else if (text[i] == kEscapeMark && next == '?') {
      out.push_back(kDelete);
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string profileName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    appendEscaped(out, name[i], profileLetter(name[i], i == 0));
  }
  return out;
}

}  // namespace vorn
