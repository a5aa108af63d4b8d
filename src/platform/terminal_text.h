// Text for the command line's human-readable output, which goes to a terminal as often as
// to a script: no byte of a game file or of what the user typed may reach it as a control
// code (ESC starts colour changes, window titles and clipboard writes; BEL rings; the C1
// bytes 0x80..0x9F act like ESC on some terminals).
//
// Game texts are code page 437 and are printed as UTF-8, each byte as the glyph the editor
// shows for it (0x1B as "←", 0x07 as "•", 0x8E as "Ä"), except that 0xFF is a no-break
// space there, so that no two bytes print alike. Where the command line reads a name, it
// takes those glyphs back to their bytes, so a printed name can be given back.
//
// What the user typed (paths, file names) is UTF-8 already: it is printed as it is, except
// control characters and bytes that are not UTF-8, which are printed as \xHH.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

// Appends the UTF-8 bytes of a code point below 0x10000.
void appendUtf8(std::string& out, char32_t codePoint);

// The length (1..4) of the valid, shortest-form UTF-8 character at the start of a text that
// is not empty, or 0 when the bytes there are none.
std::size_t utf8Length(std::string_view text);

// A game text (code page 437 bytes) as UTF-8 glyphs.
std::string gameTextForTerminal(std::string_view cp437);

// The code page 437 bytes of a name the user typed: every UTF-8 character that is the glyph
// of a byte (as gameTextForTerminal prints it) becomes that byte; other characters and
// bytes that are not UTF-8 stay as they are. gameTextForTerminal undone: for any text t
// without a zero byte, cp437FromTerminalText(gameTextForTerminal(t)) == t.
std::string cp437FromTerminalText(std::string_view text);

// Text the user typed, safe to print: valid UTF-8 without control characters unchanged;
// each byte of a control character (C0, DEL, C1) or of an invalid sequence as "\xHH".
std::string userTextForTerminal(std::string_view text);

}  // namespace vorn
