/*
 * Reads of a planned batch come from the batch's own byte map first and the game file second, so
 * each planned write builds on those before it.
 */
#include "cli/planned_values.h"

namespace vorn {

namespace {

std::uint8_t plannedByte(const PlannedValues& planned, const Game& game, std::uint32_t offset) {
  const auto found = planned.bytes.find(offset);
  return found != planned.bytes.end() ? found->second : game.file.readByte(offset);
}

}  // namespace

void planWrite(PlannedValues& planned, const Game& game, const FieldWrite& write) {
  for (int k = 0; k < clampCount(write.count); ++k) {
    const std::uint32_t offset = write.address + static_cast<std::uint32_t>(k);
    const std::uint8_t keep = byteOf(write.keepMask, k);
    // Bits set in the keep mask take what is already planned or in the file: keep 0xF0 over 0xAB
    // with value byte 0x05 gives 0xA5. A zero mask reads nothing.
    const std::uint8_t kept = keep == 0 ? 0 : plannedByte(planned, game, offset) & keep;
    planned.bytes[offset] = static_cast<std::uint8_t>((byteOf(write.value, k) & ~keep) | kept);
  }
}

std::int64_t plannedNumber(const PlannedValues& planned, const Game& game, const FieldPath& path) {
  const int width = clampCount(fieldWidth(path.section, path.field));
  const std::uint32_t address = fieldAddress(game, path.section, path.item, path.field);
  std::uint32_t value = 0;
  // The highest offset is read first, so the byte at address ends lowest: bytes 0x96, 0x00 read as
  // 150.
  for (int k = width - 1; k >= 0; --k) {
    value = (value << 8) | plannedByte(planned, game, address + static_cast<std::uint32_t>(k));
  }
  if (dataType((*sectionDef(path.section).fields)[path.field].type).isSigned) {
    return signExtend(value, width);
  }
  return value;
}

}  // namespace vorn
