// Case folding, trimming, comparison and length-limited concatenation of texts. Only the
// plain letters change case: the game's names are code page 437 bytes, and the bytes above
// 127 are not letters the editor knows how to fold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

// Letters a..z raised to A..Z (or A..Z lowered), nothing else changed.
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
// Removes leading and trailing characters of code 0 to 32.
std::string trimText(std::string_view text);
std::string trimRight(std::string_view text);
std::string trimLeft(std::string_view text);

// a and b equal once leading and trailing characters of code 0 to 32 are removed and the
// letters a..z are folded to upper case (names in the tables are padded with blanks).
bool sameTrimmedName(std::string_view a, std::string_view b);

// part stands somewhere in text, the letters a..z compared without regard to case.
bool containsFolded(std::string_view text, std::string_view part);

// Texts hold at most 255 characters; a concatenation stops there.
inline constexpr std::size_t kMaxTextLength = 255;
// Appends as much of part as keeps text within kMaxTextLength characters.
void appendText(std::string& text, std::string_view part);

}  // namespace vorn
