// The section catalogue: every section's record layout as a table of fields.
#include "model/catalogue.h"

#include <algorithm>
#include <initializer_list>

#include "model/value_names.h"

namespace vorn {
namespace {

// The empty entry has no type, no label and help index 0, which is exactly what labelsWellFormed
// demands of every entry that is not a field, so tables padded with it pass the check below.
constexpr FieldDef kNoField{NoType, "", 0};

// A field table with the given fields at 0, 1, 2, ... and empty entries after them.
constexpr FieldTable makeFieldTable(std::initializer_list<FieldDef> fields) {
  FieldTable table{};
  // Every entry is overwritten with kNoField, so the entries past the given list are empty
  // whatever FieldDef's own defaults are.
  for (FieldDef& entry : table) entry = kNoField;
  int index = 0;
  // Each field lands at its place in the braces, so inserting one in the middle shifts the index
  // of every field after it, and every index stored elsewhere for those fields.
  for (const FieldDef& field : fields) table[index++] = field;
  return table;
}

// The comments give each field's index and its byte offset in the record.
constexpr FieldTable kMovementFields = makeFieldTable({
    {StringRef, "Name string reference  ", 3},  // 0, offset 0
});

// The third value of each entry is the help index that labelsWellFormed checks. The eight entries
// from Bit1 to Bit8 starting at field 4 all sit at offset 12, and field 12 sits at 13, so one run
// of eight flags takes one byte. SignedByte and Ownership take one byte, most other types two, and
// StringRef and Prerequisites four, which adds up to the 90 bytes asserted below.
constexpr FieldTable kUnitsFields = makeFieldTable({
    {Word, "Short name ID          ", 2},            // 0, offset 0
    {StringRef, "Name string reference  ", 3},       // 1, offset 2
    {Word, "Long name ID           ", 2},            // 2, offset 6
    {StringRef, "MVX filename string ref", 3},       // 3, offset 8
    {Bit1, "Generate shadow        ", 0},            // 4, offset 12
    {Bit2, "Is factory            *", 37},           // 5, offset 12
    {Bit3, "(Unused bit flag 03)   ", 0},            // 6, offset 12
    {Bit4, "No concrete needed    *", 37},           // 7, offset 12
    {Bit5, "Can receive airdrops  *", 37},           // 8, offset 12
    {Bit6, "Worm camouflage        ", 0},            // 9, offset 12
    {Bit7, "Has a rotating turret  ", 0},            // 10, offset 12
    {Bit8, "Can be captured       *", 37},           // 11, offset 12
    {Bit1, "Pick up for repairs    ", 0},            // 12, offset 13
    {Bit2, "No death message       ", 0},            // 13, offset 13
    {Bit3, "TAB selects this       ", 0},            // 14, offset 13
    {Bit4, "Full CPU outside screen", 19},           // 15, offset 13
    {Bit5, "Can target air units   ", 0},            // 16, offset 13
    {Bit6, "Is a priority target   ", 32},           // 17, offset 13
    {Bit7, "(Unused bit flag 07)   ", 0},            // 18, offset 13
    {Bit8, "(Unused bit flag 08)   ", 0},            // 19, offset 13
    {Percent16, "Infantry spawn chance  ", 13},      // 20, offset 14
    {Word, "Hit points             ", 0},            // 21, offset 16
    {Word, "Sight                  ", 0},            // 22, offset 18
    {Graphics, "Sidebar icon           ", 24},       // 23, offset 20
    {Word, "Cost                   ", 0},            // 24, offset 22
    {Word, "Build Time             ", 0},            // 25, offset 24
    {Word, "Tech level             ", 0},            // 26, offset 26
    {Prerequisites, "Prerequisites          ", 10},  // 27, offset 28
    {SignedByte, "Build icon order       ", 17},     // 28, offset 32
    {SignedByte, "Upgrades needed        ", 0},      // 29, offset 33
    {UnitCommand, "Sidebar command #1     ", 5},     // 30, offset 34
    {UnitCommand, "Sidebar command #2     ", 5},     // 31, offset 36
    {UnitCommand, "Sidebar command #3     ", 5},     // 32, offset 38
    {UnitCommand, "Sidebar command #4     ", 5},     // 33, offset 40
    {SignedByte, "CHOAM status (unusable)", 39},     // 34, offset 42
    {Word, "Hint string ID         ", 2},            // 35, offset 43
    {Word, "AI build priority      ", 0},            // 36, offset 45
    {Word, "Threat level for AI    ", 33},           // 37, offset 47
    {Ownership, "Owner                  ", 4},       // 38, offset 49
    {Word, "Unit array range min   ", 34},           // 39, offset 50
    {Word, "Unit array range max   ", 34},           // 40, offset 52
    {Bit1, "(Unused bit flag 01)   ", -1},           // 41, offset 54
    {Bit2, "Is a bullet            ", 0},            // 42, offset 54
    {Bit3, "Explode when dying     ", 0},            // 43, offset 54
    {Bit4, "Sonic Immunity         ", 0},            // 44, offset 54
    {Bit5, "Bumpy Movement         ", 0},            // 45, offset 54
    {Bit6, "Tracked crushing       ", 0},            // 46, offset 54
    {Bit7, "Ground unit            ", 0},            // 47, offset 54
    {Bit8, "Stay on map (air units)", 0},            // 48, offset 54
    {Bit1, "(Unused bit flag 01)   ", -1},           // 49, offset 55
    {Bit2, "(Unused bit flag 02)   ", -1},           // 50, offset 55
    {Bit3, "Fires Twice            ", 0},            // 51, offset 55
    {Bit4, "Sand impact (bullet)   ", 18},           // 52, offset 55
    {Bit5, "Deviation immunity     ", 0},            // 53, offset 55
    {Bit6, "Has two anims (bullet) ", 0},            // 54, offset 55
    {Bit7, "Is inaccurate (bullet) ", 0},            // 55, offset 55
    {Bit8, "Is a normal unit       ", 0},            // 56, offset 55
    {Word, "Sprite dimensions      ", 0},            // 57, offset 56
    {Word, "Unknown 031 (unused?)  ", -1},           // 58, offset 58
    {MovementType, "Movement type          ", 6},    // 59, offset 60
    {Word, "Move animation speed   ", 0},            // 60, offset 62
    {Word, "Speed                  ", 0},            // 61, offset 64
    {Word, "Turning speed          ", 0},            // 62, offset 66
    {Graphics, "Unit graphics          ", 24},       // 63, offset 68
    {Graphics, "Turret graphics        ", 24},       // 64, offset 70
    {UnitCommand, "Default AI command     ", 0},     // 65, offset 72
    {DisplayMode, "Unit display mode      ", 25},    // 66, offset 74
    {Graphics, "Death animation        ", 16},       // 67, offset 76
    {Word, "Weapon rate of fire    ", 0},            // 68, offset 78
    {Word, "Weapon range           ", 0},            // 69, offset 80
    {Word, "Weapon damage          ", 0},            // 70, offset 82
    {Word, "Special animation      ", 35},           // 71, offset 84
    {UnitType, "Weapon type            ", 7},        // 72, offset 86
    {WeaponSound, "Weapon sound           ", 11},    // 73, offset 88
});

// Fields 0 to 38 have the same types and offsets as in Units, with some labels and help indexes
// changed. From field 39 on the layouts differ: AllowedUnits and AnimScript take four bytes each,
// and the last field, at offset 94, ends the record at the 96 bytes asserted below.
constexpr FieldTable kStructuresFields = makeFieldTable({
    {Word, "Short name ID          ", 2},                // 0, offset 0
    {StringRef, "Name string reference  ", 3},           // 1, offset 2
    {Word, "Long name ID           ", 2},                // 2, offset 6
    {StringRef, "MVX filename string ref", 3},           // 3, offset 8
    {Bit1, "Generate shadow       *", 38},               // 4, offset 12
    {Bit2, "Is factory             ", 0},                // 5, offset 12
    {Bit3, "(Unused bit flag 03)   ", 0},                // 6, offset 12
    {Bit4, "No concrete needed     ", 0},                // 7, offset 12
    {Bit5, "Can receive airdrops   ", 0},                // 8, offset 12
    {Bit6, "Worm camouflage       *", 38},               // 9, offset 12
    {Bit7, "Has a rotating turret *", 38},               // 10, offset 12
    {Bit8, "Can be captured        ", 0},                // 11, offset 12
    {Bit1, "Pick up for repairs   *", 38},               // 12, offset 13
    {Bit2, "No death message      *", 38},               // 13, offset 13
    {Bit3, "TAB selects this      *", 38},               // 14, offset 13
    {Bit4, "Full CPU outside scrn *", 38},               // 15, offset 13
    {Bit5, "Can target air units  *", 38},               // 16, offset 13
    {Bit6, "Is a priority target  *", 38},               // 17, offset 13
    {Bit7, "(Unused bit flag 07)   ", 0},                // 18, offset 13
    {Bit8, "(Unused bit flag 08)   ", 0},                // 19, offset 13
    {Percent16, "Inf spawn chance / cell", 13},          // 20, offset 14
    {Word, "Hit points             ", 0},                // 21, offset 16
    {Word, "Sight                  ", 0},                // 22, offset 18
    {Graphics, "Sidebar icon           ", 24},           // 23, offset 20
    {Word, "Cost                   ", 0},                // 24, offset 22
    {Word, "Build Time             ", 0},                // 25, offset 24
    {Word, "Tech level             ", 0},                // 26, offset 26
    {Prerequisites, "Prerequisites          ", 10},      // 27, offset 28
    {SignedByte, "Build icon order       ", 17},         // 28, offset 32
    {SignedByte, "CY upgrades needed     ", 0},          // 29, offset 33
    {UnitCommand, "Sidebar command #1    *", 38},        // 30, offset 34
    {UnitCommand, "Sidebar command #2    *", 38},        // 31, offset 36
    {UnitCommand, "Sidebar command #3    *", 38},        // 32, offset 38
    {UnitCommand, "Sidebar command #4    *", 38},        // 33, offset 40
    {SignedByte, "CHOAM status          *", 38},         // 34, offset 42
    {Word, "Hint string ID         ", 2},                // 35, offset 43
    {Word, "AI build priority      ", 0},                // 36, offset 45
    {Word, "Threat level for AI    ", 33},               // 37, offset 47
    {Ownership, "Owner                  ", 4},           // 38, offset 49
    {AllowedUnits, "Units allowed to enter ", 0},        // 39, offset 50
    {Word, "Spice storage          ", 0},                // 40, offset 54
    {Word, "Power consumed         ", 0},                // 41, offset 56
    {Foundation, "Foundation size        ", 8},          // 42, offset 58
    {StructureGraphics, "Structure graphics ID  ", 36},  // 43, offset 60
    {AnimScript, "Anim: Normal           ", 31},         // 44, offset 62
    {AnimScript, "Anim: Production busy  ", 31},         // 45, offset 66
    {AnimScript, "Anim: Production ended ", 31},         // 46, offset 70
    {UnitType, "Construction optn #1   ", 12},           // 47, offset 74
    {UnitType, "Construction optn #2   ", 12},           // 48, offset 76
    {UnitType, "Construction optn #3   ", 12},           // 49, offset 78
    {UnitType, "Construction optn #4   ", 12},           // 50, offset 80
    {UnitType, "Construction optn #5   ", 12},           // 51, offset 82
    {UnitType, "Construction optn #6   ", 12},           // 52, offset 84
    {UnitType, "Construction optn #7   ", 12},           // 53, offset 86
    {UnitType, "Construction optn #8   ", 12},           // 54, offset 88
    {Word, "1st upgrade tech level ", 15},               // 55, offset 90
    {Word, "2nd upgrade tech level ", 15},               // 56, offset 92
    {Word, "3rd upgrade tech level ", 15},               // 57, offset 94
});

// The StringRef at each end takes four bytes (0 to 4 and 26 to 30), while the Character field and
// every other typed field between them take two, making 30 bytes.
constexpr FieldTable kHousesFields = makeFieldTable({
    {StringRef, "Name string reference  ", 3},       // 0, offset 0
    {Percent16, "Weakness to deviation  ", 20},      // 1, offset 4
    {Word, "LemonFactor (?)        ", 0},            // 2, offset 6
    {DecayFactor, "Decay factor           ", 9},     // 3, offset 8
    {Word, "Radar color index      ", 14},           // 4, offset 10
    {Word, "Palace recharge time   ", 0},            // 5, offset 12
    {Word, "Frigate delay time     ", 0},            // 6, offset 14
    {Character, "Voice prefix letter    ", 22},      // 7, offset 16
    {PalaceAbility, "Palace special ability ", 23},  // 8, offset 18
    {MusicTrack, "Win music              ", 21},     // 9, offset 20
    {MusicTrack, "Lose music             ", 21},     // 10, offset 22
    {MusicTrack, "Mentat music           ", 21},     // 11, offset 24
    {StringRef, "House voice reference  ", 3},       // 12, offset 26
});

// The six Percent8 speeds take one byte each (offsets 4 to 9) and BoolWord takes two, so field 8
// starts at 10 and fields 0 to 16 fill 28 bytes.
constexpr FieldTable kTerrainFields = makeFieldTable({
    {Word, "Name ID                ", 2},        // 0, offset 0
    {Word, "Unknown 02             ", 0},        // 1, offset 2
    {Percent8, "Moving speed: Foot     ", 0},    // 2, offset 4
    {Percent8, "Moving speed: Tracked  ", 0},    // 3, offset 5
    {Percent8, "Moving speed: Harvester", 0},    // 4, offset 6
    {Percent8, "Moving speed: Wheeled  ", 0},    // 5, offset 7
    {Percent8, "Moving speed: Winged   ", 0},    // 6, offset 8
    {Percent8, "Moving speed: Slither  ", 0},    // 7, offset 9
    {BoolWord, "Let unit wobble        ", 0},    // 8, offset 10
    {BoolWord, "Valid for structure 1  ", 0},    // 9, offset 12
    {BoolWord, "is sand                ", 0},    // 10, offset 14
    {BoolWord, "Valid for structure 2  ", 0},    // 11, offset 16
    {Word, "Spice value            ", 40},       // 12, offset 18
    {CraterType, "Crater type            ", 0},  // 13, offset 20
    {Word, "Radar color index      ", 14},       // 14, offset 22
    {Word, "Sprite ID              ", 0},        // 15, offset 24
    {Word, "Hint ID                ", 41},       // 16, offset 26
});

// A four-byte StringRef at offset 2 is followed by three two-byte typed fields, giving 12 bytes.
constexpr FieldTable kActionsFields = makeFieldTable({
    {Word, "Name ID                ", 2},            // 0, offset 0
    {StringRef, "Name string reference  ", 3},       // 1, offset 2
    {InterruptMode, "Action interrupt mode  ", 26},  // 2, offset 6
    {SidebarMode, "Sidebar mode           ", 27},    // 3, offset 8
    {SoundClip, "Response sound         ", 28},      // 4, offset 10
});

// This is the same layout as Music's table: a four-byte StringRef and a Word, six bytes in all.
constexpr FieldTable kVoicesFields = makeFieldTable({
    {StringRef, "Filename string ref.   ", 3},  // 0, offset 0
    {Word, "Sound priority         ", 0},       // 1, offset 4
});

constexpr FieldTable kMusicFields = makeFieldTable({
    {StringRef, "Filename string ref.   ", 3},  // 0, offset 0
    {Word, "Track in this file     ", 0},       // 1, offset 4
});

// The two Dwords take four bytes each, ParentPak and SignedByte one each (at 16 and 17), and the
// eight flags at 18 share the last byte, making 19.
constexpr FieldTable kFilesFields = makeFieldTable({
    {StringRef, "Filename string ref.   ", 3},    // 0, offset 0
    {Dword, "File size              ", 0},        // 1, offset 4
    {Dword, "Buffer ptr   (unusable)", 39},       // 2, offset 8
    {Dword, "Fileread ptr (unusable)", 39},       // 3, offset 12
    {ParentPak, "Parent file            ", 29},   // 4, offset 16
    {SignedByte, "Unknown 011            ", -1},  // 5, offset 17
    {Bit1, "Is mapped in memory    ", 0},         // 6, offset 18
    {Bit2, "Is loaded in XMS memory", 0},         // 7, offset 18
    {Bit3, "(Unused bit flag 03)   ", 0},         // 8, offset 18
    {Bit4, "(Unused bit flag 04)   ", 0},         // 9, offset 18
    {Bit5, "Can be loaded from PAK ", 0},         // 10, offset 18
    {Bit6, "(Unused bit flag 06)   ", 0},         // 11, offset 18
    {Bit7, "(Unused bit flag 07)   ", 0},         // 12, offset 18
    {Bit8, "(Unused bit flag 08)   ", 0},         // 13, offset 18
});

// Entries stand in section order with Movement at index 0, while callers number sections one
// lower. The asserts below hold only if kMovement + 1 reaches this Movement entry, the only
// four-byte record, so every lookup by section number adds one. The fourth member points to a name
// list only for Terrain and Music.
constexpr std::array<SectionDef, kSectionCount> kSections = {{
    {"Movement", &kMovementFields, 0, nullptr},
    {"Units", &kUnitsFields, 1, nullptr},
    {"Structures", &kStructuresFields, 1, nullptr},
    {"Houses", &kHousesFields, 0, nullptr},
    {"Terrain", &kTerrainFields, -1, &terrainNames},
    {"Actions", &kActionsFields, 1, nullptr},
    {"Voices", &kVoicesFields, 0, nullptr},
    {"Music", &kMusicFields, -1, &musicNames},
    {"Files", &kFilesFields, 0, nullptr},
}};

// Scans down from entry 79 (entry 80 is never a field) while the entry is empty.
constexpr int findLastField(const FieldTable& fields) {
  // The scan starts one below the last entry, so that entry is never reported. It stops at 0 even
  // when entry 0 is empty, so Movement's one-field table gives 0, and so would an empty table.
  // Units gives 73.
  int i = kFieldTableSize - 2;
  while (i > 0 && fields[i].type == NoType) --i;
  return i;
}

// This runs once at compile time, and s here is the array index into kSections, not a caller's
// section number.
constexpr std::array<int, kSectionCount> kLastFieldIndexes = [] {
  std::array<int, kSectionCount> indexes{};
  for (int s = 0; s < kSectionCount; ++s) indexes[s] = findLastField(*kSections[s].fields);
  return indexes;
}();

constexpr int recordBytes(int section) {
  // This takes a caller's section number, hence the + 1.
  const FieldTable& fields = *kSections[section + 1].fields;
  int size = 0;
  // Only fields 0 to the last count, so the empty padding after them adds nothing. For Movement
  // this is one StringRef, 4 bytes.
  for (int f = 0; f <= kLastFieldIndexes[section + 1]; ++f) size += typeWidth(fields[f].type);
  return size;
}

// Where each field starts in its record: the widths of the fields before it, added up
// once here rather than at every value read. Entry kFieldTableSize is the end of the table.
constexpr auto kFieldStarts = [] {
  // Value-initialization makes starts[s][0] zero for every section. Each later entry adds the
  // width of the field before it, so for Units starts[1][2] = 2 + 4 = 6, the offset the comments
  // give field 2. Unlike recordBytes, the sum runs over all entries, the empty ones included.
  std::array<std::array<int, kFieldTableSize + 1>, kSectionCount> starts{};
  for (int s = 0; s < kSectionCount; ++s) {
    const FieldTable& fields = *kSections[s].fields;
    for (int f = 0; f < kFieldTableSize; ++f)
      starts[s][f + 1] = starts[s][f] + typeWidth(fields[f].type);
  }
  return starts;
}();

// Each assert pins one record size, so a type change that alters a total stops the build. For
// example, turning one Word in Units into a Dword makes that record 92 bytes.
static_assert(recordBytes(kMovement) == 4);
static_assert(recordBytes(kUnits) == 90);
static_assert(recordBytes(kStructures) == 96);
static_assert(recordBytes(kHouses) == 30);
static_assert(recordBytes(kTerrain) == 28);
static_assert(recordBytes(kActions) == 12);
static_assert(recordBytes(kVoices) == 6);
static_assert(recordBytes(kMusic) == 6);
static_assert(recordBytes(kFiles) == 19);

// Every field label is stored padded to 23 characters; empty entries have none.
constexpr bool labelsWellFormed(const FieldTable& fields) {
  // Every entry is checked, including those past the last field. An empty one must have no label
  // and help index 0, and a field must have a label of exactly 23 characters; "Cost", for example,
  // carries 19 trailing blanks.
  for (const FieldDef& field : fields) {
    if (field.type == NoType ? !field.label.empty() || field.helpIndex != 0
                             : field.label.size() != 23)
      return false;
  }
  return true;
}

// The lambda runs at compile time over every section, so a label one character short or long
// anywhere fails the build.
static_assert([] {
  for (const SectionDef& section : kSections)
    if (!labelsWellFormed(*section.fields)) return false;
  return true;
}());

}  // namespace

// Because of the one-step shift, kMovement reads kSections[0]. The section number is not
// range-checked, so section must be one of the catalogue's numbers.
const SectionDef& sectionDef(int section) {
  return kSections[section + 1];
}

// This uses the same shift. The result is the index of the last real field, 73 for kUnits and 0
// for kMovement.
int lastFieldIndex(int section) {
  return kLastFieldIndexes[section + 1];
}

// The field index is clamped to 0 through kFieldTableSize, so a negative one gives 0 and one past
// the table gives the end entry. Only the section is unchecked. For example,
// fieldStartInRecord(kUnits, 21) is 16, the offset of Hit points.
int fieldStartInRecord(int section, int field) {
  return kFieldStarts[section + 1][std::clamp(field, 0, kFieldTableSize)];
}

}  // namespace vorn
