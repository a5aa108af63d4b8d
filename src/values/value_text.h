// The display text of every field value, and the names of items: as shown, and looked up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "model/game.h"

namespace vorn {

// compact: for the screen (cut to 19 characters); full: for the rules dump.
// researchMode shows bit flags as 0 and 1 instead of No and Yes.
std::string valueText(const Game& game, int section, int item, int field, bool compact,
                      bool researchMode = false);

// The display name of an item; -1 is "None", other indexes outside the section "<Invalid>".
std::string itemName(const Game& game, int section, int index);

// The lowest item index of the section whose name equals name with only a..z compared
// without regard to case (the item name is not trimmed); -1 when there is none.
int findItemByName(const Game& game, int section, std::string_view name);

// N for "#N" with decimal digits only (at most six), the index form of items and fields in
// paths; -1 when text is not of that form.
int indexForm(std::string_view text);

// Item of the section among items 0..count-1: "#N" is index N; otherwise the first item
// whose name equals name as findItemByName compares it, and failing that the first whose
// trimmed name does (so "Vorn" finds the terrain stored as "Vorn" and seven blanks). name
// is read as the command line prints names (code page 437 glyphs in UTF-8, "←" for 0x1B),
// and when that finds nothing, byte for byte. count < 0 means the section's whole item
// count. -1 when nothing matches.
int findItem(const Game& game, int section, std::string_view name, int count = -1);

std::string abbreviateName(std::string_view text);
std::string nthField(std::string_view text, int n, char separator);
std::string capitalizeFirst(std::string_view text);
bool isAllDigits(std::string_view text);

}  // namespace vorn
