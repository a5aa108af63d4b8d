// Field values as text, for the command line: the value of an assignment checked against
// what the popup's editor for the field's data type accepts, turned into the write it makes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/game.h"

namespace vorn {

struct ParsedValue {
  std::optional<FieldWrite> write;
  std::string error;  // why the text is refused, when write is empty
};

// Checks text as the value of the field at path, without writing anything; the editor of
// the field's data type decides what it takes:
// - decimal entry: a decimal number in the field's signed (or, for UnsignedByte, unsigned)
//   range, or a hexadecimal bit pattern after "0x" or "$";
// - value tables, item references, graphics, PAK files, flags: a name of the field's list
//   or the number of one of its entries;
// - switch sets: member names separated by ",", or "(none)";
// - character entry: one letter; string reference entry: a decimal file offset inside the
//   file;
// - the script listing: refused, scripts are read-only.
ParsedValue parseFieldValue(const Game& game, const FieldPath& path, std::string_view text);

}  // namespace vorn
