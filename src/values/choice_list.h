// The choice lists of the fields that are edited by choosing, as data: the entries the edit
// popup lists (the current value marked), the entry its cursor starts on, and what choosing
// an entry writes. The data type's row says which list a field has. The command line takes
// the names and numbers of the same lists (value_parser.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/game.h"
#include "model/value_names.h"

namespace vorn {

// A list holds at most this many entries: longer ones end at the last entry that fits.
inline constexpr int kMaxListEntries = 801;

// The entries of the field's list as the popup shows them, the current value marked: a
// value or item as "* " and its upper-case name (every other entry as two blanks and its
// name), a flag's current choice in upper case, a switch set's members as "+ " and their
// upper-case names; the script listing's lines. Empty for the types that are typed in, and
// for a PAK list when no archive starts the Files table.
std::vector<std::string> choiceEntries(const Game& game, const FieldPath& path);

// How many entries from the first the list's cursor starts: on the current value's entry
// (a value between two rows on the nearer one, the lower on a tie; beyond the rows on the
// last; an item value outside the list on the first entry). Nothing for the lists whose
// cursor always starts on the first entry (switch sets, the script listing) and for the
// types that are typed in.
std::optional<int> currentEntry(const Game& game, const FieldPath& path);

// The write that choosing the entry makes; nothing for switch sets (whose members are
// toggled one by one), the script listing and the types that are typed in.
std::optional<FieldWrite> entryWrite(const Game& game, const FieldPath& path, int entry);

// The archives a file can be put in: the unbroken run of ".PAK" files at the start of the
// Files table. The Parent file field is one byte, so at most 256 of them can be chosen.
int pakFileCount(const Game& game);

// The index of the release's last non-empty graphics name; the list ends there.
int lastGraphicsName(const Game& game);

// Whether the rows of a value table compare with the field's unsigned value: when the
// table's last value does not fit the signed range of the field's width (Percent8's 256 in
// one byte). Other tables see the signed value.
bool tableReadsUnsigned(ValueTable table, int width);

// The number a field of width bytes stores for a row's value: a value one past the field's
// range (the last percent step, 256, in one byte) is stored as the largest that fits.
std::int64_t storedRowValue(std::int64_t value, int width);

}  // namespace vorn
