// Sections and their field tables (the record layouts); what each field's data type means is
// data_types.h's table.
#pragma once

#include <array>
#include <string_view>

#include "model/data_types.h"
#include "model/versions.h"

namespace vorn {

struct FieldDef {
  DataType type;           // NoType for no field
  std::string_view label;  // exactly 23 characters (empty for no field)
  int helpIndex;           // -1..41
};

inline constexpr int kFieldTableSize = 81;
using FieldTable = std::array<FieldDef, kFieldTableSize>;

struct SectionDef {
  std::string_view label;
  const FieldTable* fields;
  int nameField;               // field holding the name string reference, or -1
  const NameList* fixedNames;  // names of a section without a name field
};

// section -1..7
const SectionDef& sectionDef(int section);

// Index of each section's last field, found by scanning down from entry 79 while the
// entry is empty.
int lastFieldIndex(int section);

// The byte offset of field n in its section's record (n is clamped to 0..81; 81 gives the
// size of the whole table's fields).
int fieldStartInRecord(int section, int field);

}  // namespace vorn
