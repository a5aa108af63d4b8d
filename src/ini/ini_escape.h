// Game texts in the rules dump and the profile. Both files keep one byte per character, but
// a name or value may hold any byte: a line break inside a name would split its line (and
// could start a section of its own), and a Ctrl-Z would end the profile where it is read.
// Such bytes are written in caret notation instead, and the profile's names also escape the
// characters its reader gives a meaning to, so that every name reads back as itself.
#pragma once

#include <string>
#include <string_view>

namespace vorn {

// The byte that starts every escape.
inline constexpr char kEscapeMark = '^';

// Bytes 0..31 as "^@", "^A" .. "^Z", "^[", "^\", "^]", "^^", "^_" (so CR is "^M", LF "^J",
// Ctrl-Z "^Z") and byte 127 as "^?"; every other byte as it is. For the rules dump's names
// and values.
std::string caretText(std::string_view text);

// caretText undone: "^" followed by "@", "A".."Z", "[", "\", "]", "^" or "_" is the byte
// 0..31 it stands for, "^?" is byte 127; every other byte (a "^" before anything else
// included) stands for itself. caretUndone(caretText(t)) == t for every t without "^".
std::string caretUndone(std::string_view text);

// A name as the profile writes it (after trimming) and as its reader matches it: the
// bytes of caretText in caret notation, and "^" as "^!", "=" as "^:", ";" as "^,", and a "["
// that begins the name as "^(". Two names give the same text only when they are the same
// (with a..z compared without regard to case), and the text holds no byte below 32, no
// 127, no "=" or ";", and does not begin with "["; each byte takes at most two characters.
std::string profileName(std::string_view name);

}  // namespace vorn
