// One key as the editor reads it: the key byte and the byte before it (0 for an extended
// key's scan code).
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
};

// Reads one key; of a burst of bytes only the last counts, with the byte before it as
// its prefix.
KeyPress readKeyPress(Console& console);

}  // namespace vorn
