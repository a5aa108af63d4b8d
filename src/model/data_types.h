// What each data type of a field means, in one table with one row per type: its name, the
// bytes it takes in a record, how its stored number reads, how its value is shown, which
// editor the edit popup opens for it (and so what the command line accepts for it, since the
// command line takes what that editor takes), its choice list, the description lines of the
// popup and how --get --raw prints it. Every part of the editor that treats types
// differently looks the type up here; a new type is one enumerator and one row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/value_names.h"
#include "model/versions.h"

namespace vorn {

// Data type codes; -1 marks an empty field table entry.
enum DataType : int {
  NoType = -1,
  Dword = 0,
  SignedByte = 1,
  Word = 2,
  StringRef = 3,
  Ownership = 4,
  UnitCommand = 5,
  MovementType = 6,
  UnitType = 7,
  Foundation = 8,
  DecayFactor = 9,
  Prerequisites = 10,
  WeaponSound = 11,
  Bit1 = 12,
  Bit2 = 13,
  Bit3 = 14,
  Bit4 = 15,
  Bit5 = 16,
  Bit6 = 17,
  Bit7 = 18,
  Bit8 = 19,
  Percent16 = 20,
  MusicTrack = 21,
  Character = 22,
  PalaceAbility = 23,
  Graphics = 24,
  DisplayMode = 25,
  InterruptMode = 26,
  SidebarMode = 27,
  SoundClip = 28,
  ParentPak = 29,
  AllowedUnits = 30,
  AnimScript = 31,
  StructureGraphics = 32,
  UnsignedByte = 33,
  BoolWord = 34,
  Percent8 = 35,
  CraterType = 36,
};

inline constexpr int kDataTypeCount = CraterType + 1;

// How a value is shown (valueText). The list column names what the names come from.
enum class Display : std::uint8_t {
  Number,        // the stored number in decimal
  Reference,     // the zero-terminated string the reference designates
  MemberNames,   // the names of the switch set's members, items of list.target
  ItemName,      // the name of the item of list.target that the value indexes
  TableName,     // the name list.table gives the value
  FlagName,      // No or Yes of bit list.bit (0 or 1 in research mode)
  Percent,       // the fraction of 256 the value stores, and its percentage
  Letter,        // the first byte as a character
  GraphicsName,  // the name the release's graphics list gives the value
  ScriptSteps,   // the steps of the animation script the value points to
};

// How the text of a table name or of a switch set is formed.
struct TextForm {
  bool numberIfMissing = false;  // TableName: a value without a row shows its number
  bool numberPrefix = false;     // TableName: the full form puts the value and " - " first
  // TableName: the compact form cut to this many characters. MemberNames: each member's short
  // form is its first cut characters; 0 abbreviates it.
  std::size_t cut = 0;
};

// The editor the edit popup opens (Enter or Space) for a type.
enum class Editor : std::uint8_t {
  DecimalEntry,    // a number in the type's signedness, checked against the width's range
  ReferenceEntry,  // a decimal file offset, confirmed with the string it designates
  CharacterEntry,  // one letter
  ItemList,        // the items of list.target, "None" (-1) first when list.withNone
  ValueList,       // the rows of list.table
  FlagList,        // No and Yes of bit list.bit
  GraphicsList,    // the release's graphics names, "None" (-1) first
  PakList,         // the PAK files at the start of the list.target (Files) table
  SwitchSet,       // the items of list.target, each toggled on its own
  ScriptListing,   // the script's steps, read-only
};

// How the command line prints a field's stored number (--get --raw) so that --set reads the
// text back as that very number: the number itself, or "raw:N", which --set takes for any
// field that can be written as the number to store, whatever the field's list or entry reads.
enum class RawForm : std::uint8_t {
  Plain,   // the number: --set reads numbers as stored numbers (or the field is read-only)
  Listed,  // the number when the field's list reads it as the same value, else "raw:N"
  Marked,  // always "raw:N": --set reads a number as something else (a file offset, a
           // member's name, a letter)
};

// What a type's names come from: its choice list, and the names its value shows.
struct ChoiceList {
  int target = 0;                     // the section whose items the value names
  bool withNone = false;              // ItemList: "None" (-1) before item 0
  const ValueTable* table = nullptr;  // the value table that names the values
  int bit = 0;                        // the bit of the shared flag byte
};

// Description lines of a data type, each padded to 36 characters (an empty second line
// stays empty).
struct TypeDescription {
  std::string_view line1;
  std::string_view line2;
};

struct DataTypeInfo {
  DataType type;  // the row's own code: the rows stand in code order
  // The type's name as the code calls it (its enumerator), for programs that read what the
  // command line prints (--json).
  std::string_view name;
  // Bytes in the record: 1, 2 or 4; 0 for Bit1..Bit7, which share the byte that the Bit8
  // field after them occupies.
  int width;
  bool isSigned;  // the stored number reads sign-extended (two's complement of its width)
  Display display;
  TextForm form;
  Editor editor;
  ChoiceList list;
  TypeDescription description;
  RawForm raw;
};

namespace data_type_rows {

inline constexpr bool kSigned = true;
inline constexpr bool kUnsigned = false;
inline constexpr bool kWithNone = true;
inline constexpr TextForm kPrefixed{.numberPrefix = true};

constexpr ChoiceList items(int target, bool withNone = false) {
  return {.target = target, .withNone = withNone};
}
constexpr ChoiceList names(const ValueTable& table) {
  return {.table = &table};
}
constexpr ChoiceList flagBit(int bit) {
  return {.bit = bit};
}
constexpr TextForm cutTo(std::size_t characters) {
  return {.cut = characters};
}

// One row: what the type is (width, signedness), how its value is shown, which editor opens
// it with what choice list, its description lines, and the form of its names. The raw form
// follows from the editor: typed numbers and flags read a number as the number, lists as one
// of their entries (markedRaw overrides it).
constexpr DataTypeInfo row(DataType type, std::string_view name, int width, bool isSigned,
                           Display display, Editor editor, ChoiceList list,
                           TypeDescription description, TextForm form = {}) {
  const bool plain = editor == Editor::DecimalEntry || editor == Editor::FlagList ||
                     editor == Editor::ScriptListing;
  const RawForm raw = plain ? RawForm::Plain : RawForm::Listed;
  return {type, name, width, isSigned, display, form, editor, list, description, raw};
}

// A type whose entry reads a number as something other than the stored number.
constexpr DataTypeInfo markedRaw(DataTypeInfo info) {
  info.raw = RawForm::Marked;
  return info;
}

constexpr DataTypeInfo flag(DataType type, std::string_view name, int bit,
                            std::string_view description) {
  return row(type, name, bit == 7 ? 1 : 0, kUnsigned, Display::FlagName, Editor::FlagList,
             flagBit(bit), {description, ""});
}

}  // namespace data_type_rows

// Indexed by data type code.
inline constexpr std::array<DataTypeInfo, kDataTypeCount> kDataTypes = [] {
  using namespace data_type_rows;
  using enum Display;
  using enum Editor;
  return std::array<DataTypeInfo, kDataTypeCount>{{
      row(Dword, "Dword", 4, kSigned, Number, DecimalEntry, {},
          {"Quadruple byte                      ", "(-2147483648,2147483647)            "}),
      row(SignedByte, "SignedByte", 1, kSigned, Number, DecimalEntry, {},
          {"Single byte (-128,127)              ", ""}),
      row(Word, "Word", 2, kSigned, Number, DecimalEntry, {},
          {"Double byte (-32768,32767)          ", ""}),
      markedRaw(
          row(StringRef, "StringRef", 4, kUnsigned, Reference, ReferenceEntry, {},
              {"Reference to 0-terminated string.   ", "Give decimal offset in the EXE.     "})),
      markedRaw(
          row(Ownership, "Ownership", 1, kUnsigned, MemberNames, SwitchSet, items(kHouses),
              {"Ownership. Press space to select or ", "deselect a side.                    "},
              cutTo(2))),
      row(UnitCommand, "UnitCommand", 2, kSigned, ItemName, ItemList, items(kActions, kWithNone),
          {"Unit command. Select one from the   ", "list.                               "}),
      row(MovementType, "MovementType", 2, kSigned, ItemName, ItemList, items(kMovement),
          {"Movement type.  Select one from the ", "list.                               "}),
      row(UnitType, "UnitType", 2, kSigned, ItemName, ItemList, items(kUnits, kWithNone),
          {"Unit. Select one from the list.     ", ""}),
      row(Foundation, "Foundation", 2, kSigned, TableName, ValueList, names(foundationNames),
          {"Foundation dimensions. Select one   ", "from the list.                      "},
          kPrefixed),
      row(DecayFactor, "DecayFactor", 2, kSigned, TableName, ValueList, names(decayFactorNames),
          {"Decay factor. Indicates decay damage", "dealt to structures of this house.  "},
          {.numberIfMissing = true}),
      markedRaw(row(
          Prerequisites, "Prerequisites", 4, kUnsigned, MemberNames, SwitchSet, items(kStructures),
          {"Prerquisite structures. Press space ", "to select or deselect a structure.  "})),
      row(WeaponSound, "WeaponSound", 2, kSigned, TableName, ValueList, names(weaponSoundNames),
          {"Weapon Sounds. Select one from the  ", "list.                               "},
          kPrefixed),
      flag(Bit1, "Bit1", 0, "Boolean (Yes/No) - bit 1            "),
      flag(Bit2, "Bit2", 1, "Boolean (Yes/No) - bit 2            "),
      flag(Bit3, "Bit3", 2, "Boolean (Yes/No) - bit 3            "),
      flag(Bit4, "Bit4", 3, "Boolean (Yes/No) - bit 4            "),
      flag(Bit5, "Bit5", 4, "Boolean (Yes/No) - bit 5            "),
      flag(Bit6, "Bit6", 5, "Boolean (Yes/No) - bit 6            "),
      flag(Bit7, "Bit7", 6, "Boolean (Yes/No) - bit 7            "),
      flag(Bit8, "Bit8", 7, "Boolean (Yes/No) - bit 8            "),
      row(Percent16, "Percent16", 2, kUnsigned, Percent, ValueList, names(percentSteps),
          {"Percentage. Select a value from the ", "list or use [F5] for full editing.  "}),
      row(MusicTrack, "MusicTrack", 2, kSigned, ItemName, ItemList, items(kMusic, kWithNone),
          {"Music. Select a track from the list.", ""}),
      markedRaw(
          row(Character, "Character", 2, kUnsigned, Letter, CharacterEntry, {},
              {"Character. Type a character and     ", "press [ENTER] to confirm.           "})),
      row(PalaceAbility, "PalaceAbility", 2, kSigned, TableName, ValueList,
          names(palaceAbilityNames),
          {"Palace Special Ability for this     ", "House. Select one from the list.    "}),
      row(Graphics, "Graphics", 2, kSigned, GraphicsName, GraphicsList, {},
          {"Graphics. Select one from the list. ", "000 is sometimes used as \"None\" too."}),
      row(DisplayMode, "DisplayMode", 2, kSigned, TableName, ValueList, names(displayModeNames),
          {"Graphics display mode. Determines   ", "how this unit's frames are shown.   "}),
      row(InterruptMode, "InterruptMode", 2, kSigned, TableName, ValueList,
          names(interruptModeNames),
          {"Action interrupt mode. Determines   ", "how this action is executed.        "},
          kPrefixed),
      // The crash warning of value 2 lies beyond the 17 columns; the rules dump keeps it.
      row(SidebarMode, "SidebarMode", 2, kSigned, TableName, ValueList, names(sidebarModeNames),
          {"Sidebar mode. Determines which      ", "sidebar to use to give this command."},
          cutTo(17)),
      row(SoundClip, "SoundClip", 2, kSigned, ItemName, ItemList, items(kVoices, kWithNone),
          {"Sound clip. These are SB sound      ", "files.                              "}),
      row(ParentPak, "ParentPak", 1, kSigned, ItemName, PakList, items(kFiles),
          {"Parent PAK file. The .PAK archive   ", "in which this file needs to be.     "}),
      markedRaw(
          row(AllowedUnits, "AllowedUnits", 4, kUnsigned, MemberNames, SwitchSet, items(kUnits),
              {"Allowed units. Press space to select", "or deselect a unit.                 "})),
      row(AnimScript, "AnimScript", 4, kUnsigned, ScriptSteps, ScriptListing, {},
          {"Animation scripts can't be edited,  ", "but you can look at the actions.    "}),
      row(StructureGraphics, "StructureGraphics", 2, kSigned, TableName, ValueList,
          names(structureGraphicsNames),
          {"Structure graphics ID. Represents   ", "an index in the ICON.MAP file.      "},
          kPrefixed),
      row(UnsignedByte, "UnsignedByte", 1, kUnsigned, Number, DecimalEntry, {},
          {"Single byte (0,255)                 ", ""}),
      row(BoolWord, "BoolWord", 2, kSigned, TableName, ValueList, names(noYesNames),
          {"Boolean (Yes/No) as two bytes       ", ""}),
      row(Percent8, "Percent8", 1, kUnsigned, Percent, ValueList, names(percentSteps),
          {"Percentage. Select a value from the ", "list or use [F4] for full editing.  "}),
      row(CraterType, "CraterType", 2, kSigned, TableName, ValueList, names(craterNames),
          {"Crater type that appears when a     ", "missile explodes on this terrain.   "}),
  }};
}();

// A row is complete when it stands at its own code, its description lines have their width,
// and the sections its display and its editor name are sections. (Whether the rows that
// name values have their value table is a test's: under the sanitizers GCC does not take
// the address of a table defined elsewhere as a constant.)
constexpr bool isCompleteRow(const DataTypeInfo& row, int code) {
  const bool namesSection = row.list.target >= kFirstSection && row.list.target <= kLastSection;
  const bool namesItems = row.display == Display::ItemName || row.display == Display::MemberNames ||
                          row.editor == Editor::ItemList || row.editor == Editor::SwitchSet ||
                          row.editor == Editor::PakList;
  const bool typedEntry = row.editor == Editor::DecimalEntry;
  return row.type == code && !row.name.empty() &&
         (row.width == 0 || row.width == 1 || row.width == 2 || row.width == 4) &&
         row.description.line1.size() == 36 &&
         (row.description.line2.empty() || row.description.line2.size() == 36) &&
         (!namesItems || namesSection) && (!typedEntry || row.display == Display::Number) &&
         (row.width > 0 || row.editor == Editor::FlagList);
}

static_assert(
    [] {
      for (int code = 0; code < kDataTypeCount; ++code)
        if (!isCompleteRow(kDataTypes[code], code)) return false;
      return true;
    }(),
    "every data type has its row, in code order, with the columns its display and editor read");

constexpr bool isDataType(int code) {
  return code >= 0 && code < kDataTypeCount;
}

// The row of a data type (code 0..36).
constexpr const DataTypeInfo& dataType(int code) {
  return kDataTypes[code];
}

// Bytes a field of this type occupies: 0, 1, 2 or 4 (0 for NoType and unknown codes).
constexpr int typeWidth(int code) {
  return isDataType(code) ? kDataTypes[code].width : 0;
}

// code 0..36
constexpr const TypeDescription& typeDescription(int code) {
  return kDataTypes[code].description;
}

constexpr bool isBitFlag(int type) {
  return type >= Bit1 && type <= Bit8;
}

}  // namespace vorn
