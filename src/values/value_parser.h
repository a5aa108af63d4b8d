// Field values as text, for the command line: the value of an assignment checked against
// what the popup's editor for the field's data type accepts, turned into the write it makes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/game.h"

namespace vorn {

// The notation of a stored number given as it is: "raw:N" (decimal in the field's signed or
// unsigned range, or a bit pattern after "0x" or "$") stores N in the field, whatever else a
// number means to the field's entry (a file offset, a member's name, a letter, an entry of
// a list). For a flag N is its bit, 0 or 1.
inline constexpr std::string_view kRawPrefix = "raw:";

// What the file's lists give every value of one command alike, found at the first value
// that needs it and kept while the command only reads the file: the PAK list's length.
struct ListFacts {
  std::optional<int> pakFiles;
};

struct ParsedValue {
  std::optional<FieldWrite> write;
  std::string error;  // why the text is refused, when write is empty
};

// Checks text as the value of the field at path, without writing anything; the editor of
// the field's data type decides what it takes:
// - every field that can be written: "raw:N" (kRawPrefix);
// - decimal entry: a decimal number in the field's signed (or, for UnsignedByte, unsigned)
//   range, or a hexadecimal bit pattern after "0x" or "$";
// - value tables, item references, graphics, PAK files, flags: a name of the field's list
//   or the number of one of its entries; a table that shows a value without a name as its
//   number (Decay factor) takes any number of the field's range;
// - the full texts --get prints for numbered names, "N - NAME" (NAME that of N, or
//   "<Unknown>"), and for percentages, "N/256" with or without its "(P%)";
// - switch sets: member names separated by ",", or "(none)";
// - character entry: one letter; string reference entry: a decimal file offset inside the
//   file, or "<no reference>" for none;
// - the script listing: refused, scripts are read-only.
// facts, when given, keeps what the lists give for the next values.
ParsedValue parseFieldValue(const Game& game, const FieldPath& path, std::string_view text,
                            ListFacts* facts = nullptr);

// The field's stored number (storedNumber) as text that parseFieldValue reads back as the
// same number: the number itself, or in the raw notation, as the data type's RawForm says.
std::string rawValueText(const Game& game, const FieldPath& path);

}  // namespace vorn
