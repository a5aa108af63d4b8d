// The two texts of a field's value that the command line prints: the full value text, as
// the rules dump and --get write it, and the raw text, as --get --raw writes it and --set
// reads it back.
#pragma once

#include <string>

#include "model/game.h"
#include "values/value_parser.h"  // rawValueText: the raw text, as --get --raw writes it

namespace vorn {

// The full (uncut) value text with its trailing blanks removed, flags as No and Yes: the
// game's bytes, not yet made safe for a terminal.
std::string fullValueText(const Game& game, const FieldPath& path);

}  // namespace vorn
