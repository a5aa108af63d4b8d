// A difference between two game files as a script of assignments: what --set --from reads
// to turn the first file into the second, so that a mod travels as a text file.
#pragma once

#include <iosfwd>
#include <string>

#include "model/game.h"

namespace vorn {

// Writes to out, after a comment line that names both files (nameA and nameB as given,
// made safe with userTextForTerminal), one line per field whose stored value differs:
//   "Section/Item/Field=RAW"
// with the item and field of A (A's item name where it is unique, "#N" otherwise; see
// itemPathName and fieldPathName) and B's value as --get --raw prints it. Items are paired
// as --diff pairs them (see pairItems). A field the command line cannot write (an animation
// script), a string reference of another release whose string differs (B's reference
// designates a place in B's file: between releases strings are compared, not references),
// and an item found in one file only become comment lines:
//   "# Section/Item/Field is read-only: RAW A -> RAW B"
//   "# Section/Item/Field is a string of the other file: TEXT A -> TEXT B"
//   "# Section/Item: only in NAME"
// Returns the number of differences (assignments and comments after the first line).
int writeDiffScript(const Game& a, const Game& b, const std::string& nameA,
                    const std::string& nameB, std::ostream& out);

}  // namespace vorn
