// One key as the editor reads it: the key byte and its prefix (0 for an extended key's scan
// code, 255 for a plain key, 254 for a character pasted into an entry line), and the ways of
// reading keys.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "platform/keys.h"

namespace vorn {

struct KeyPress {
  std::uint8_t code;
  std::uint8_t prefix;

  bool extended() const { return prefix == key::ExtendedPrefix; }
  bool isPlain(std::uint8_t c) const { return !extended() && code == c; }
  bool isExtended(std::uint8_t c) const { return extended() && code == c; }
  // A character of text pasted into an entry line (see readEntryKey).
  bool pasted() const { return prefix == key::PastedPrefix; }
};

// Reads one whole key, waiting for it: a plain byte, or the 0 byte and scan code of an
// extended key.
KeyPress readSingleKey(Console& console);

// Reads one key for the panes, the lists and the information screens; of a burst of keys
// only the last counts (a held arrow key does not run on after it is released). A paste does
// nothing here: the pasted text and its marks are read and dropped, however many bursts it
// spans.
KeyPress readKeyPress(Console& console);

// As readKeyPress, but of a burst the first key counts and the rest are dropped.
KeyPress readFirstKeyPress(Console& console);

}  // namespace vorn
