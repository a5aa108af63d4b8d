/*
 * Maps game data between the file and its records: string references to file offsets and back, and
 * section, item and field to a byte address. A field's address is its table's offset plus the
 * item's index times the record size plus the field's start, with widths taken from the field's
 * data type. Readers pick unsigned, sign-extended, single-bit or switch-set readings by type.
 * Writers build a FieldWrite first and pass it to writeField, the one place bytes change, which
 * reports each change to game.onFieldWrite.
 */
#include "model/game.h"

#include <algorithm>

namespace vorn {

// A reference is the file offset plus the release's referenceBase, so with base 0x10000 the
// reference 0x10020 gives offset 0x20. Zero maps to offset 0, other values below the base give -1,
// and offsets past the file's end give -1 as well.
std::int64_t referenceToOffset(const Game& game, std::uint32_t reference) {
  const std::uint32_t base = game.version().referenceBase;
  std::int64_t offset = -1;
  if (reference >= base) {
    offset = reference - base;
  } else if (reference == 0) {
    offset = 0;
  }
  if (offset < 0 || static_cast<std::uint64_t>(offset) >= game.file.size()) return -1;
  return offset;
}

std::uint32_t offsetToReference(const Game& game, std::int64_t offset) {
  // An offset outside 0..file size gives 0xFFFFFFFF, and offset 0 gives reference 0 rather than
  // base + 0.
  if (offset < 0 || offset > static_cast<std::int64_t>(game.file.size())) return 0xFFFFFFFFu;
  if (offset == 0) return 0;
  return game.version().referenceBase + static_cast<std::uint32_t>(offset);
}

std::int64_t lastReferableOffset(const Game& game) {
  const std::int64_t lastInFile = std::int64_t{game.file.size()} - 1;
  // The largest offset whose reference, base + offset, still fits in 32 bits.
  const std::int64_t lastInReference = std::int64_t{0xFFFFFFFF} - game.version().referenceBase;
  return std::min(lastInFile, lastInReference);
}

std::string referenceText(const Game& game, std::uint32_t reference) {
  // Zero is checked before the lookup, so it reads as no reference rather than as the string at
  // offset 0.
  if (reference == 0) return "<no reference>";
  const std::int64_t offset = referenceToOffset(game, reference);
  if (offset < 0) return "<invalid ref>";
  return game.file.readZeroTerminatedString(static_cast<std::uint32_t>(offset));
}

int fieldWidth(int section, int field) {
  // An index outside the field table, or an entry with NoType, gives width 0; so do Bit1..Bit7,
  // which share the byte of the Bit8 field after them.
  if (field < 0 || field >= kFieldTableSize) return 0;
  return typeWidth((*sectionDef(section).fields)[field].type);
}

int fieldStart(int section, int n) {
  return fieldStartInRecord(section, n);
}

int recordSize(int section) {
  // The record ends where the entry after its last field would start.
  return fieldStart(section, lastFieldIndex(section) + 1);
}

std::uint32_t fieldAddress(const Game& game, int section, int item, int field) {
  // For example, a table at 1000 with 20-byte records gives field start 6 of item 3 the address
  // 1000 + 60 + 6 = 1066.
  const std::uint32_t table = game.version().table(section).tableOffset;
  return table +
         static_cast<std::uint32_t>(item) * static_cast<std::uint32_t>(recordSize(section)) +
         static_cast<std::uint32_t>(fieldStart(section, field));
}

std::uint32_t readField(const Game& game, int section, int item, int field) {
  return game.file.readLittleEndian(fieldAddress(game, section, item, field),
                                    fieldWidth(section, field));
}

std::int32_t readFieldSigned(const Game& game, int section, int item, int field) {
  return game.file.readSignedLittleEndian(fieldAddress(game, section, item, field),
                                          fieldWidth(section, field));
}

std::int64_t readFieldNumber(const Game& game, int section, int item, int field) {
  // Signed types read sign-extended, so a Word holding 0xFFFF reads as -1 and not as 65535.
  if (dataType((*sectionDef(section).fields)[field].type).isSigned) {
    return readFieldSigned(game, section, item, field);
  }
  return readField(game, section, item, field);
}

std::uint32_t readFieldBytes(const Game& game, int section, int item, int field, int count) {
  return game.file.readLittleEndian(fieldAddress(game, section, item, field), count);
}

std::int64_t fieldReferenceOffset(const Game& game, int section, int item, int field) {
  return referenceToOffset(game, readFieldBytes(game, section, item, field, 4));
}

std::string fieldReferenceText(const Game& game, int section, int item, int field) {
  return referenceText(game, readFieldBytes(game, section, item, field, 4));
}

std::string fieldHexText(const Game& game, int section, int item, int field, bool spaced) {
  const int width = fieldWidth(section, field);
  return hexText(width, readField(game, section, item, field), spaced);
}

std::string fieldBinaryText(const Game& game, int section, int item, int field, bool spaced) {
  const int width = fieldWidth(section, field);
  return binaryText(width, readField(game, section, item, field), spaced);
}

std::int64_t storedNumber(const Game& game, const FieldPath& path) {
  const DataTypeInfo& type = dataType((*sectionDef(path.section).fields)[path.field].type);
  // Flags read only their own bit, 0 or 1, and not the whole byte they share.
  if (type.display == Display::FlagName) {
    return readBit(game, path.section, path.item, path.field, type.list.bit);
  }
  return readFieldNumber(game, path.section, path.item, path.field);
}

SwitchSet readSwitchSet(const Game& game, int section, int item, int field) {
  SwitchSet members{};
  // Width 0, as in a bit-flag field, still reads the one byte it shares. Member 8*j+k is bit k of
  // byte j, so the members follow the little-endian number.
  const int width = std::max(1, fieldWidth(section, field));
  const std::uint32_t address = fieldAddress(game, section, item, field);
  for (int j = 0; j < width; ++j) {
    const std::uint8_t byte = game.file.readByte(address + static_cast<std::uint32_t>(j));
    for (int k = 0; k < 8; ++k) members[8 * j + k] = ((byte >> k) & 1) != 0;
  }
  return members;
}

int readBit(const Game& game, int section, int item, int field, int bit) {
  const std::uint8_t byte = game.file.readByte(fieldAddress(game, section, item, field));
  return (byte >> bit) & 1;
}

FieldWrite fieldWrite(const Game& game, int section, int item, int field, std::int64_t value) {
  const int width = clampCount(fieldWidth(section, field));
  return {fieldAddress(game, section, item, field), width, toUnsigned(value, width)};
}

FieldWrite bitWrite(const Game& game, int section, int item, int field, int bit, bool set) {
  const auto mask = static_cast<std::uint32_t>(1u << bit);
  // keepMask keeps every other bit of the byte, so for bit 2 the mask is 0x04 and keepMask is
  // 0xFB.
  return {fieldAddress(game, section, item, field), 1, set ? mask : 0, 0xFFu & ~mask};
}

// The whole field goes out in one positioned write, so the file never holds half a set.
FieldWrite switchSetWrite(const Game& game, int section, int item, int field,
                          const SwitchSet& set) {
  const int width = clampCount(fieldWidth(section, field));
  std::uint32_t value = 0;
  for (int member = 0; member < 8 * width; ++member) {
    if (set[member]) value |= std::uint32_t{1} << member;
  }
  return {fieldAddress(game, section, item, field), width, value};
}

FieldChange writeField(Game& game, const FieldWrite& write) {
  const int count = clampCount(write.count);
  const std::uint32_t old = game.file.readLittleEndian(write.address, count);
  // Bits set in keepMask keep the file's old value; all other bits take the new value.
  const std::uint32_t value = (old & write.keepMask) | (write.value & ~write.keepMask);
  game.file.writeLittleEndian(write.address, value, count);
  // A write that leaves the bytes unchanged is still reported here; recordChange drops it from the
  // history.
  const FieldChange change{write.address, count, old, value & widthMask(count)};
  if (game.onFieldWrite) game.onFieldWrite(change);
  return change;
}

}  // namespace vorn
