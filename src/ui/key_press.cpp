#include "ui/key_press.h"

#include <optional>

namespace vorn {

namespace {

// Reads and drops the rest of a paste whose start was read.
void skipPaste(Console& console) {
  while (!readSingleKey(console).isExtended(key::PasteEnd)) {
  }
}

enum class Keep { First, Last };

KeyPress readBurst(Console& console, Keep keep) {
  for (;;) {
    std::optional<KeyPress> kept;
    do {
      const KeyPress press = readSingleKey(console);
      if (press.isExtended(key::PasteStart)) {
        skipPaste(console);
      } else if (!press.isExtended(key::PasteEnd) && (!kept || keep == Keep::Last)) {
        kept = press;
      }
    } while (console.keyAvailable());
    // A burst that was nothing but a paste is no key: wait for the next.
    if (kept) return *kept;
  }
}

}  // namespace

KeyPress readSingleKey(Console& console) {
  const std::uint8_t byte = console.readKey();
  if (byte == key::ExtendedPrefix && console.keyAvailable()) {
    return {console.readKey(), key::ExtendedPrefix};
  }
  return {byte, key::PlainPrefix};
}

KeyPress readKeyPress(Console& console) {
  return readBurst(console, Keep::Last);
}

KeyPress readFirstKeyPress(Console& console) {
  return readBurst(console, Keep::First);
}

}  // namespace vorn
