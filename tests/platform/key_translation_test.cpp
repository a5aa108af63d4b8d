/*
 * Checks how terminal input becomes editor keys. translateKey turns curses key codes, single
 * characters and escape sequences into plain, extended or unknown keys, and it also reports how
 * many leading inputs it used up. translateTerminalKey does the same but carries a bracketed-paste
 * flag from one call to the next. escapeDelayMilliseconds turns the user's setting into a delay.
 * Each table case states the key it expects and the count consumed, so a caller can drop that many
 * inputs and translate the rest.
 */
#include "platform/key_translation.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace vorn {
namespace {

// Builds one character input per byte of text. The cast through unsigned char keeps bytes above
// 0x7F from becoming negative numbers, so "\x1b[A" gives the three inputs 27, 91 and 65.
std::vector<TerminalInput> characters(std::string_view text) {
  std::vector<TerminalInput> inputs;
  for (char c : text) inputs.push_back(inputCharacter(static_cast<unsigned char>(c)));
  return inputs;
}

// A key code is a different kind of input from a character, even when both carry the same number,
// as the "character 259 is not Up" case relies on.
std::vector<TerminalInput> keyCode(int code) {
  return {inputKeyCode(code)};
}

// Takes the left list by value and appends the right one, so a case can mix kinds:
// characters("\x1b") + keyCode(KEY_UP) gives two inputs, Escape first.
std::vector<TerminalInput> operator+(std::vector<TerminalInput> a,
                                     const std::vector<TerminalInput>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// consumed is how many inputs from the front of the list the translation is expected to use up,
// whether or not it yields a known key.
struct KeyCase {
  std::string name;
  std::vector<TerminalInput> inputs;
  KeyBytes key;
  std::size_t consumed;
};

// Every case runs on its own. EXPECT rather than ASSERT lets one failing case report its name and
// still go on to the rest of the table.
void expectTranslations(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    const KeyTranslation translation = translateKey(c.inputs);
    EXPECT_EQ(translation.key, c.key) << c.name;
    EXPECT_EQ(translation.consumed, c.consumed) << c.name;
  }
}

// A key code always uses up exactly one input. Find, Select and the keypad corners share the
// results of Home, End and Page Down. Codes with no mapping still consume their one input and come
// back unknown, so they are dropped rather than left waiting.
TEST(TranslateKey, CursesKeyCodes) {
  expectTranslations({
      {"Up", keyCode(KEY_UP), extendedKey(0x48), 1},
      {"Down", keyCode(KEY_DOWN), extendedKey(0x50), 1},
      {"Left", keyCode(KEY_LEFT), extendedKey(0x4B), 1},
      {"Right", keyCode(KEY_RIGHT), extendedKey(0x4D), 1},
      {"Page Up", keyCode(KEY_PPAGE), extendedKey(0x49), 1},
      {"Page Down", keyCode(KEY_NPAGE), extendedKey(0x51), 1},
      {"Home", keyCode(KEY_HOME), extendedKey(0x47), 1},
      {"End", keyCode(KEY_END), extendedKey(0x4F), 1},
      {"Find is Home", keyCode(KEY_FIND), extendedKey(0x47), 1},
      {"Select is End", keyCode(KEY_SELECT), extendedKey(0x4F), 1},
      {"keypad top-left is Home", keyCode(KEY_A1), extendedKey(0x47), 1},
      {"keypad bottom-right is Page Down", keyCode(KEY_C3), extendedKey(0x51), 1},
      {"F1", keyCode(KEY_F(1)), extendedKey(0x3B), 1},
      {"F5", keyCode(KEY_F(5)), extendedKey(0x3F), 1},
      {"F10", keyCode(KEY_F(10)), extendedKey(0x44), 1},
      {"F11", keyCode(KEY_F(11)), extendedKey(0x85), 1},
      {"F12", keyCode(KEY_F(12)), extendedKey(0x86), 1},
      {"Backspace key", keyCode(KEY_BACKSPACE), plainKey(8), 1},
      {"keypad Enter", keyCode(KEY_ENTER), plainKey(13), 1},
      {"Delete is unknown", keyCode(KEY_DC), kUnknownKey, 1},
      {"Shift+F1 (F13) is unknown", keyCode(KEY_F(13)), kUnknownKey, 1},
      {"mouse is unknown", keyCode(KEY_MOUSE), kUnknownKey, 1},
  });
}

// Only the first character is looked at, and it consumes 1 even when several follow. Both
// Backspace bytes and both line ends collapse to one key each. An empty list gives empty KeyBytes
// and consumes 0, which tells the caller there is nothing to drop.
TEST(TranslateKey, Characters) {
  expectTranslations({
      {"letter", characters("a"), plainKey('a'), 1},
      {"capital letter", characters("D"), plainKey('D'), 1},
      {"digit", characters("7"), plainKey('7'), 1},
      {"minus", characters("-"), plainKey('-'), 1},
      {"space", characters(" "), plainKey(' '), 1},
      {"tilde", characters("~"), plainKey('~'), 1},
      {"DEL is Backspace", characters("\x7f"), plainKey(8), 1},
      {"^H is Backspace", characters("\x08"), plainKey(8), 1},
      {"CR is Enter", characters("\r"), plainKey(13), 1},
      {"LF is Enter", characters("\n"), plainKey(13), 1},
      {"only the first of several", characters("ab"), plainKey('a'), 1},
      // A raw 0 would pose as the prefix of an extended key.
      {"Ctrl+Space (NUL) is unknown", characters(std::string(1, '\0')), kUnknownKey, 1},
      {"Tab is unknown", characters("\t"), kUnknownKey, 1},
      {"Ctrl+A is unknown", characters("\x01"), kUnknownKey, 1},
      {"Ctrl+N finds the next match", characters("\x0e"), plainKey(0x0E), 1},
      {"Ctrl+O is unknown", characters("\x0f"), kUnknownKey, 1},
      {"non-ASCII character is unknown", {inputCharacter(U'é')}, kUnknownKey, 1},
      // A key code and a character may have the same number: KEY_UP is 259, so is U+0103.
      {"character 259 is not Up", {inputCharacter(KEY_UP)}, kUnknownKey, 1},
      {"nothing", {}, KeyBytes{}, 0},
  });
}

// Escape counts as key 27 only when nothing follows it. Any single input after it makes an Alt
// pair that consumes 2 and is unknown. ESC followed by a whole escape sequence is consumed as one
// unit, for example 4 inputs for ESC ESC [ A.
TEST(TranslateKey, EscapeAndAltKeys) {
  expectTranslations({
      {"Escape alone", characters("\x1b"), plainKey(27), 1},
      {"Alt+x", characters("\x1bx"), kUnknownKey, 2},
      {"Alt+x, then y", characters("\x1bxy"), kUnknownKey, 2},
      {"Alt+D is no D",
       characters("\x1b"
                  "D"),
       kUnknownKey, 2},
      {"Alt+Escape", characters("\x1b\x1b"), kUnknownKey, 2},
      {"Alt+[", characters("\x1b["), kUnknownKey, 2},
      {"Alt+O", characters("\x1bO"), kUnknownKey, 2},
      {"Alt+Up as a key code", characters("\x1b") + keyCode(KEY_UP), kUnknownKey, 2},
      {"Alt+Up as ESC ESC [ A", characters("\x1b\x1b[A"), kUnknownKey, 4},
      {"Alt+F1 as ESC ESC O P", characters("\x1b\x1bOP"), kUnknownKey, 4},
  });
}

// Raw sequences that arrive as characters when the terminal description does not name them.
TEST(TranslateKey, RawEscapeSequences) {
  // The count consumed equals the length of the sequence. For example, "\x1b[11~" consumes 5
  // inputs: ESC, '[', '1', '1', '~'. A character typed after a sequence, like the 'x' in the last
  // case, is left for the next call.
  expectTranslations({
      {"rxvt Home", characters("\x1b[7~"), extendedKey(0x47), 4},
      {"rxvt End", characters("\x1b[8~"), extendedKey(0x4F), 4},
      {"xterm Home", characters("\x1bOH"), extendedKey(0x47), 3},
      {"xterm End", characters("\x1bOF"), extendedKey(0x4F), 3},
      {"xterm normal-mode Home", characters("\x1b[H"), extendedKey(0x47), 3},
      {"xterm normal-mode End", characters("\x1b[F"), extendedKey(0x4F), 3},
      {"vt220 Home", characters("\x1b[1~"), extendedKey(0x47), 4},
      {"vt220 End", characters("\x1b[4~"), extendedKey(0x4F), 4},
      {"Page Up", characters("\x1b[5~"), extendedKey(0x49), 4},
      {"Page Down", characters("\x1b[6~"), extendedKey(0x51), 4},
      {"linux F1", characters("\x1b[[A"), extendedKey(0x3B), 4},
      {"linux F2", characters("\x1b[[B"), extendedKey(0x3C), 4},
      {"linux F3", characters("\x1b[[C"), extendedKey(0x3D), 4},
      {"linux F4", characters("\x1b[[D"), extendedKey(0x3E), 4},
      {"linux F5", characters("\x1b[[E"), extendedKey(0x3F), 4},
      {"xterm F1", characters("\x1bOP"), extendedKey(0x3B), 3},
      {"xterm F4", characters("\x1bOS"), extendedKey(0x3E), 3},
      {"rxvt F1", characters("\x1b[11~"), extendedKey(0x3B), 5},
      {"rxvt F5", characters("\x1b[15~"), extendedKey(0x3F), 5},
      {"F6", characters("\x1b[17~"), extendedKey(0x40), 5},
      {"F10", characters("\x1b[21~"), extendedKey(0x44), 5},
      {"F11", characters("\x1b[23~"), extendedKey(0x85), 5},
      {"F12", characters("\x1b[24~"), extendedKey(0x86), 5},
      {"normal-mode Up", characters("\x1b[A"), extendedKey(0x48), 3},
      {"normal-mode Left", characters("\x1b[D"), extendedKey(0x4B), 3},
      {"application-mode Down", characters("\x1bOB"), extendedKey(0x50), 3},
      {"application-mode Right", characters("\x1bOC"), extendedKey(0x4D), 3},
      {"keypad Enter", characters("\x1bOM"), plainKey(13), 3},
      {"a key typed after the sequence stays", characters("\x1b[7~x"), extendedKey(0x47), 4},
  });
}

// Sequences of keys the editor does not know are used whole, so that their final letters
// never reach the editor as typed keys.
TEST(TranslateKey, UnknownControlSequences) {
  // An unrecognised sequence is consumed up to its final character, or up to the end of the input
  // when it is cut short. A key code arriving mid-sequence stops it after the 3 characters before
  // it, so the key code survives for the next call.
  expectTranslations({
      {"Delete", characters("\x1b[3~"), kUnknownKey, 4},
      {"Insert, then a", characters("\x1b[2~a"), kUnknownKey, 4},
      {"Ctrl+Up", characters("\x1b[1;5A"), kUnknownKey, 6},
      {"Shift+Tab", characters("\x1b[Z"), kUnknownKey, 3},
      {"Shift+F1", characters("\x1b[1;2P"), kUnknownKey, 6},
      {"xterm modified F1", characters("\x1bO5P"), kUnknownKey, 4},
      {"linux keypad centre", characters("\x1b[G"), kUnknownKey, 3},
      {"sequence cut short", characters("\x1b[1;"), kUnknownKey, 4},
      {"sequence cut short by a key code", characters("\x1b[1") + keyCode(KEY_UP), kUnknownKey, 3},
  });
}

// Bracketed paste: the marks become the paste keys; inside a paste only printable ASCII
// is a key, so that pasted line ends, tabs or escape codes cannot confirm or cancel.
TEST(TranslateTerminalKey, BracketedPaste) {
  // pastingBefore sets the paste flag before the call, and pastingAfter is the value the call must
  // leave behind.
  struct Case {
    std::string name;
    bool pastingBefore;
    std::vector<TerminalInput> inputs;
    KeyBytes key;
    std::size_t consumed;
    bool pastingAfter;
  };
  // The start mark consumes its 6 inputs and leaves "12". Inside a paste, anything that is not
  // printable ASCII consumes exactly 1 input and gives empty KeyBytes, so an escape sequence is
  // taken apart one input at a time. Only the end mark is recognised whole, and it clears the
  // flag.
  const std::vector<Case> cases{
      {"paste start", false, characters("\x1b[200~12"), extendedKey(key::PasteStart), 6, true},
      {"an end without a start is unknown", false, characters("\x1b[201~"), kUnknownKey, 6, false},
      {"Enter outside a paste", false, characters("\r"), plainKey(key::Enter), 1, false},
      {"pasted digit", true, characters("7\r"), plainKey('7'), 1, true},
      {"pasted letter", true, characters("x"), plainKey('x'), 1, true},
      {"pasted CR is no key", true, characters("\r"), KeyBytes{}, 1, true},
      {"pasted LF is no key", true, characters("\n"), KeyBytes{}, 1, true},
      {"pasted DEL is no key", true, characters("\x7f"), KeyBytes{}, 1, true},
      {"pasted tab is no key", true, characters("\t"), KeyBytes{}, 1, true},
      {"pasted Escape is no key", true, characters("\x1b[A"), KeyBytes{}, 1, true},
      {"pasted start mark is no key", true, characters("\x1b[200~"), KeyBytes{}, 1, true},
      {"pasted non-ASCII is no key", true, {inputCharacter(U'é')}, KeyBytes{}, 1, true},
      {"a key code inside a paste is no key", true, keyCode(KEY_ENTER), KeyBytes{}, 1, true},
      {"paste end", true, characters("\x1b[201~\r"), extendedKey(key::PasteEnd), 6, false},
  };
  for (const Case& c : cases) {
    // The flag is a fresh local copy for each case, so a state change made by one case never
    // reaches the next one.
    bool pasting = c.pastingBefore;
    const KeyTranslation translation = translateTerminalKey(c.inputs, pasting);
    EXPECT_EQ(translation.key, c.key) << c.name;
    EXPECT_EQ(translation.consumed, c.consumed) << c.name;
    EXPECT_EQ(pasting, c.pastingAfter) << c.name;
  }
}

TEST(EscapeDelay, TheUsersSettingInMillisecondsOr25) {
  // Only plain non-negative decimal digits are taken as the delay, and "0" is one of them. Unset,
  // empty, non-numeric, negative, suffixed, space-led and overflowing values all fall back to 25.
  const std::vector<std::pair<const char*, int>> cases{
      {nullptr, 25}, {"", 25},   {"300", 300}, {"0", 0},    {"1000", 1000},
      {"abc", 25},   {"-5", 25}, {"12ms", 25}, {" 12", 25}, {"99999999999999", 25},
  };
  // A null setting is printed as "(unset)" in the failure message because a null char pointer
  // cannot be streamed.
  for (const auto& [setting, milliseconds] : cases) {
    EXPECT_EQ(escapeDelayMilliseconds(setting), milliseconds)
        << (setting != nullptr ? setting : "(unset)");
  }
}

}  // namespace
}  // namespace vorn
