// Test support: game files whose values are anything the bytes can hold, and whose names
// are the hardest to write in a path or a text file.
#pragma once

#include <cstdint>
#include <functional>

#include "builder/game_file_builder.h"

namespace vorn::testing {

// Names that hold a path's "/" or an assignment's "=", end with an operator, read as "*" or
// "#N", repeat, are empty, hold control bytes (CR, LF, ESC, Ctrl-Z), the caret escape
// mark, bytes above 127 or blanks at their ends. Given to items of several sections.
void giveAwkwardNames(builder::GameImage& image);

// About percentChanged in 100 of the fields of every item for which change(section, field)
// holds, string references left out, set to random bytes drawn from seed.
void randomizeFields(builder::GameImage& image, std::uint32_t seed,
                     const std::function<bool(int section, int field)>& change,
                     int percentChanged = 100);

// The sample of the release with random values and awkward names.
builder::GameImage oddImage(int versionIndex, std::uint32_t seed);

}  // namespace vorn::testing
