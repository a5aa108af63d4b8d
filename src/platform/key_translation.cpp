#include "platform/key_translation.h"

#include <curses.h>

#include <charconv>
#include <string_view>
#include <system_error>

#include "platform/keys.h"

namespace vorn {

namespace {

struct KeyCodeKey {
  int keyCode;
  KeyBytes key;
};

// The curses key codes the editor knows. Find and Select are the Home and End keys of the
// linux console, rxvt and PuTTY descriptions; A1, A3, C1 and C3 are the corner keys of the
// numeric keypad, which stand on Home, Page Up, End and Page Down.
constexpr KeyCodeKey kKeyCodes[] = {
    {KEY_UP, extendedKey(key::Up)},
    {KEY_DOWN, extendedKey(key::Down)},
    {KEY_LEFT, extendedKey(key::Left)},
    {KEY_RIGHT, extendedKey(key::Right)},
    {KEY_PPAGE, extendedKey(key::PageUp)},
    {KEY_NPAGE, extendedKey(key::PageDown)},
    {KEY_HOME, extendedKey(key::Home)},
    {KEY_END, extendedKey(key::End)},
    {KEY_FIND, extendedKey(key::Home)},
    {KEY_SELECT, extendedKey(key::End)},
    {KEY_A1, extendedKey(key::Home)},
    {KEY_A3, extendedKey(key::PageUp)},
    {KEY_C1, extendedKey(key::End)},
    {KEY_C3, extendedKey(key::PageDown)},
    {KEY_F(1), extendedKey(key::F1)},
    {KEY_F(2), extendedKey(key::F2)},
    {KEY_F(3), extendedKey(key::F3)},
    {KEY_F(4), extendedKey(key::F4)},
    {KEY_F(5), extendedKey(key::F5)},
    {KEY_F(6), extendedKey(key::F6)},
    {KEY_F(7), extendedKey(key::F7)},
    {KEY_F(8), extendedKey(key::F8)},
    {KEY_F(9), extendedKey(key::F9)},
    {KEY_F(10), extendedKey(key::F10)},
    {KEY_F(11), extendedKey(key::F11)},
    {KEY_F(12), extendedKey(key::F12)},
    {KEY_BACKSPACE, plainKey(key::Backspace)},
    {KEY_ENTER, plainKey(key::Enter)},
};

struct EscapeSequenceKey {
  std::string_view sequence;
  KeyBytes key;
};

// Raw sequences of common terminals, for the case that the terminal description in use does
// not name them (a program started under TERM=xterm-256color inside rxvt or on the linux
// console, or with the cursor keys in the other keypad mode). Sequences that the description
// names arrive as curses key codes instead.
constexpr EscapeSequenceKey kEscapeSequences[] = {
    // Cursor keys in normal and in application mode.
    {"\x1b[A", extendedKey(key::Up)},
    {"\x1b[B", extendedKey(key::Down)},
    {"\x1b[C", extendedKey(key::Right)},
    {"\x1b[D", extendedKey(key::Left)},
    {"\x1bOA", extendedKey(key::Up)},
    {"\x1bOB", extendedKey(key::Down)},
    {"\x1bOC", extendedKey(key::Right)},
    {"\x1bOD", extendedKey(key::Left)},
    // Home and End: xterm (both modes), vt220 style (linux, screen, tmux, PuTTY), rxvt.
    {"\x1b[H", extendedKey(key::Home)},
    {"\x1b[F", extendedKey(key::End)},
    {"\x1bOH", extendedKey(key::Home)},
    {"\x1bOF", extendedKey(key::End)},
    {"\x1b[1~", extendedKey(key::Home)},
    {"\x1b[4~", extendedKey(key::End)},
    {"\x1b[7~", extendedKey(key::Home)},
    {"\x1b[8~", extendedKey(key::End)},
    {"\x1b[5~", extendedKey(key::PageUp)},
    {"\x1b[6~", extendedKey(key::PageDown)},
    // F1..F5 of the linux console.
    {"\x1b[[A", extendedKey(key::F1)},
    {"\x1b[[B", extendedKey(key::F2)},
    {"\x1b[[C", extendedKey(key::F3)},
    {"\x1b[[D", extendedKey(key::F4)},
    {"\x1b[[E", extendedKey(key::F5)},
    // F1..F4 of xterm, F1..F5 of rxvt and old xterm.
    {"\x1bOP", extendedKey(key::F1)},
    {"\x1bOQ", extendedKey(key::F2)},
    {"\x1bOR", extendedKey(key::F3)},
    {"\x1bOS", extendedKey(key::F4)},
    {"\x1b[11~", extendedKey(key::F1)},
    {"\x1b[12~", extendedKey(key::F2)},
    {"\x1b[13~", extendedKey(key::F3)},
    {"\x1b[14~", extendedKey(key::F4)},
    {"\x1b[15~", extendedKey(key::F5)},
    // F6..F12, the same on all of them.
    {"\x1b[17~", extendedKey(key::F6)},
    {"\x1b[18~", extendedKey(key::F7)},
    {"\x1b[19~", extendedKey(key::F8)},
    {"\x1b[20~", extendedKey(key::F9)},
    {"\x1b[21~", extendedKey(key::F10)},
    {"\x1b[23~", extendedKey(key::F11)},
    {"\x1b[24~", extendedKey(key::F12)},
    // Enter of the numeric keypad in application mode.
    {"\x1bOM", plainKey(key::Enter)},
    // The start of bracketed paste (its end only counts inside a paste).
    {"\x1b[200~", extendedKey(key::PasteStart)},
};

constexpr std::string_view kPasteEndSequence = "\x1b[201~";

bool isCharacter(const TerminalInput& input, std::uint32_t c) {
  return !input.isKeyCode && input.code == c;
}

bool startsWith(std::span<const TerminalInput> inputs, std::string_view sequence) {
  if (inputs.size() < sequence.size()) return false;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (!isCharacter(inputs[i], static_cast<unsigned char>(sequence[i]))) return false;
  }
  return true;
}

bool isCharacterIn(const TerminalInput& input, std::uint32_t first, std::uint32_t last) {
  return !input.isKeyCode && input.code >= first && input.code <= last;
}

KeyBytes keyCodeKey(std::uint32_t keyCode) {
  for (const KeyCodeKey& entry : kKeyCodes) {
    if (static_cast<std::uint32_t>(entry.keyCode) == keyCode) return entry.key;
  }
  return kUnknownKey;
}

// A character other than Escape. Backspace arrives as DEL or ^H, Enter as CR or (with nl
// translation on) LF, and Ctrl-N (find the next match) as itself. Otherwise only printable
// ASCII reaches the editor as itself: the entry editors take digits, letters and the minus
// sign, and every other control code or non-ASCII character would otherwise be read as a key
// the editor knows.
KeyBytes characterKey(std::uint32_t c) {
  if (c == 0x7F || c == 0x08) return plainKey(key::Backspace);
  if (c == 0x0D || c == 0x0A) return plainKey(key::Enter);
  if (c == key::FindNext) return plainKey(key::FindNext);
  if (c >= 0x20 && c < 0x7F) return plainKey(static_cast<std::uint8_t>(c));
  return kUnknownKey;
}

// Length of the longest table sequence at the front of inputs, 0 when none matches.
std::size_t matchEscapeSequence(std::span<const TerminalInput> inputs, KeyBytes& key) {
  std::size_t best = 0;
  for (const EscapeSequenceKey& entry : kEscapeSequences) {
    const std::size_t length = entry.sequence.size();
    if (length > best && startsWith(inputs, entry.sequence)) {
      best = length;
      key = entry.key;
    }
  }
  return best;
}

// Length of a control sequence at the front of inputs that no table names: ESC [ with
// parameter and intermediate bytes and a final byte (and the linux console's ESC [ [ x), or
// ESC O with parameters and one final byte. A sequence cut short counts up to where it stops.
// 0 when inputs do not start with ESC [ or ESC O.
std::size_t controlSequenceLength(std::span<const TerminalInput> inputs) {
  if (inputs.size() < 2) return 0;
  const bool csi = isCharacter(inputs[1], '[');
  if (!csi && !isCharacter(inputs[1], 'O')) return 0;
  std::size_t i = 2;
  if (csi && i + 1 < inputs.size() && isCharacter(inputs[i], '[') &&
      isCharacterIn(inputs[i + 1], 0x40, 0x7E)) {
    return i + 2;
  }
  while (i < inputs.size() && isCharacterIn(inputs[i], 0x30, 0x3F)) ++i;
  while (csi && i < inputs.size() && isCharacterIn(inputs[i], 0x20, 0x2F)) ++i;
  if (i < inputs.size() && isCharacterIn(inputs[i], 0x40, 0x7E)) ++i;
  return i;
}

}  // namespace

KeyTranslation translateKey(std::span<const TerminalInput> inputs) {
  if (inputs.empty()) return {};
  const TerminalInput& first = inputs.front();
  if (first.isKeyCode) return {keyCodeKey(first.code), 1};
  if (first.code != key::Escape) return {characterKey(first.code), 1};
  if (inputs.size() == 1) return {plainKey(key::Escape), 1};

  KeyBytes key;
  if (const std::size_t length = matchEscapeSequence(inputs, key); length > 0) {
    return {key, length};
  }
  if (const std::size_t length = controlSequenceLength(inputs); length > 0) {
    return {kUnknownKey, length};
  }
  // Alt with a key: the terminal sends Escape and then the key itself, which may be an
  // escape sequence of its own (Alt+Up as ESC ESC [ A).
  return {kUnknownKey, 1 + translateKey(inputs.subspan(1)).consumed};
}

namespace {

KeyTranslation translatePastedInput(std::span<const TerminalInput> inputs) {
  if (startsWith(inputs, kPasteEndSequence)) {
    return {extendedKey(key::PasteEnd), kPasteEndSequence.size()};
  }
  const TerminalInput& input = inputs.front();
  if (!input.isKeyCode && input.code >= 0x20 && input.code < 0x7F) {
    return {plainKey(static_cast<std::uint8_t>(input.code)), 1};
  }
  return {KeyBytes{}, 1};
}

}  // namespace

KeyTranslation translateTerminalKey(std::span<const TerminalInput> inputs, bool& pasting) {
  if (inputs.empty()) return {};
  const KeyTranslation translation = pasting ? translatePastedInput(inputs) : translateKey(inputs);
  if (translation.key == extendedKey(key::PasteStart)) pasting = true;
  if (translation.key == extendedKey(key::PasteEnd)) pasting = false;
  return translation;
}

int escapeDelayMilliseconds(const char* setting) {
  if (setting == nullptr || *setting == '\0') return kDefaultEscapeDelay;
  const std::string_view text(setting);
  int milliseconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  if (error != std::errc() || end != text.data() + text.size() || milliseconds < 0) {
    return kDefaultEscapeDelay;
  }
  return milliseconds;
}

}  // namespace vorn
