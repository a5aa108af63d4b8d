// The open game file together with the release it was identified as, and the
// field-level access built on the record layouts: every field is read with readField and its
// kin and written with writeField.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "model/catalogue.h"
#include "model/game_file.h"
#include "model/versions.h"

namespace vorn {

// One value stored into the game file: the low count bytes (1..4) of value at address,
// except the bits set in keepMask, which keep what the file holds when the write is made
// (the other flags of a flag byte, the members of a switch set that name no item).
struct FieldWrite {
  std::uint32_t address;
  int count;
  std::uint32_t value;
  std::uint32_t keepMask = 0;
};

// What a write changed: the count bytes at address, before and after (little-endian values).
struct FieldChange {
  std::uint32_t address;
  int count;
  std::uint32_t oldValue;
  std::uint32_t newValue;
};

// The first item of each name in one section, as finding items by name compares names
// (values/item_names.cpp): made once while the file's batch serial stays the same, so that a
// long run of paths finds each item in constant time.
struct ItemNameIndex {
  std::uint64_t serial = 0;                      // GameFile::batchSerial when made; 0: not made
  std::unordered_map<std::string, int> exact;    // the name, a..z upper-cased
  std::unordered_map<std::string, int> trimmed;  // the same, trimmed
};

struct Game {
  GameFile file;
  // By section (+1); see ItemNameIndex.
  mutable std::array<ItemNameIndex, kSectionCount> nameIndexes;
  int versionIndex = -1;
  // Told of every change writeField makes, when set; undo and redo unset it while they write
  // (see edit_history.h), so that what they write is no new change.
  std::function<void(const FieldChange&)> onFieldWrite;

  const GameVersion& version() const { return versionCatalogue()[versionIndex]; }
  int itemCount(int section) const { return version().table(section).itemCount; }
};

// String references: a 4-byte value designating a zero-terminated string; 0 means none.
// -1 when the reference designates nothing inside the file.
std::int64_t referenceToOffset(const Game& game, std::uint32_t reference);
// 0xFFFFFFFF when offset is larger than the file size.
std::uint32_t offsetToReference(const Game& game, std::int64_t offset);
// The largest offset a reference can be pointed at: inside the file, and small enough that
// the reference (the release's base plus the offset) fits its 4 bytes. The string reference
// entry and the command line accept 0 to this.
std::int64_t lastReferableOffset(const Game& game);
std::string referenceText(const Game& game, std::uint32_t reference);

int fieldWidth(int section, int field);
int fieldStart(int section, int n);
int recordSize(int section);
std::uint32_t fieldAddress(const Game& game, int section, int item, int field);

// One field of one item: what a path of the command line names and what the edit popup edits.
struct FieldPath {
  int section;
  int item;
  int field;
};

std::uint32_t readField(const Game& game, int section, int item, int field);
std::int32_t readFieldSigned(const Game& game, int section, int item, int field);
// The stored number in the signedness of the field's data type.
std::int64_t readFieldNumber(const Game& game, int section, int item, int field);
std::uint32_t readFieldBytes(const Game& game, int section, int item, int field, int count);
std::int64_t fieldReferenceOffset(const Game& game, int section, int item, int field);
std::string fieldReferenceText(const Game& game, int section, int item, int field);
std::string fieldHexText(const Game& game, int section, int item, int field, bool spaced);
std::string fieldBinaryText(const Game& game, int section, int item, int field, bool spaced);

// The number the field stores, as the decimal entry shows it as old value: sign-extended
// for signed numbers, names and indexes; unsigned for UnsignedByte, percentages, switch
// sets, characters and references; the bit (0 or 1) of a flag.
std::int64_t storedNumber(const Game& game, const FieldPath& path);

// The 32 members of an ownership, prerequisites or allowed-units field, one bit each, and
// the Bit1..Bit8 flags that share one byte (bit 0 for Bit1 up to 7 for Bit8).
using SwitchSet = std::array<bool, 32>;
SwitchSet readSwitchSet(const Game& game, int section, int item, int field);
int readBit(const Game& game, int section, int item, int field, int bit);

// The write of value (as the bit pattern of the field's width) into the whole field; a flag
// field, which has no width of its own, gets its byte.
FieldWrite fieldWrite(const Game& game, int section, int item, int field, std::int64_t value);
// The write that sets or clears one bit of the byte at the field's address, keeping the others.
FieldWrite bitWrite(const Game& game, int section, int item, int field, int bit, bool set);
// The write of a switch set into the field's bytes.
FieldWrite switchSetWrite(const Game& game, int section, int item, int field, const SwitchSet& set);

// Stores one value with one positioned write (GameFile::writeLittleEndian, which refuses a
// file that was removed or cut short), tells game.onFieldWrite, and returns the change. Every
// change the editor and the commands make to the game file is made here.
FieldChange writeField(Game& game, const FieldWrite& write);

}  // namespace vorn
