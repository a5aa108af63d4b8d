/*
 * Implements the text helpers as plain byte loops: case changes touch only ASCII letters, trimming
 * strips bytes 0 to 32 from either end, and comparison and search fold both sides to upper case
 * first.
 */
#include "base/text.h"

namespace vorn {

namespace {

bool isBlankOrControl(char c) {
  // Cast to unsigned so bytes above 127 count as visible, not as negative values below 32.
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

std::string trimLeft(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isBlankOrControl(text[start])) ++start;
  return std::string(text.substr(start));
}

std::string trimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && isBlankOrControl(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string trimText(std::string_view text) {
  return trimLeft(trimRight(text));
}

bool sameTrimmedName(std::string_view a, std::string_view b) {
  return upperCase(trimText(a)) == upperCase(trimText(b));
}

void appendText(std::string& text, std::string_view part) {
  // A full text takes nothing more; otherwise part is cut to the room left, e.g. 250 characters
  // plus a 10-character part keeps 5 of it.
  if (text.size() >= kMaxTextLength) return;
  text.append(part.substr(0, kMaxTextLength - text.size()));
}

bool containsFolded(std::string_view text, std::string_view part) {
  return upperCase(text).find(upperCase(part)) != std::string::npos;
}

}  // namespace vorn
