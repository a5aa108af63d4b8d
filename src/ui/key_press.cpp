#include "ui/key_press.h"

namespace vorn {

KeyPress readKeyPress(Console& console) {
  std::uint8_t prefix = key::PlainPrefix;
  std::uint8_t code = console.readKey();
  while (console.keyAvailable()) {
    prefix = code;
    code = console.readKey();
  }
  return {code, prefix};
}

}  // namespace vorn
