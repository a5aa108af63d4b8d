// The values a batch of checked writes gives the game file before any of them is made, so
// that an assignment checked after others sees what they leave: "Cost=100" then "Cost*=2"
// in one batch writes 200. The file itself is only read.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "model/game.h"
#include "values/value_parser.h"

namespace vorn {

struct PlannedValues {
  // The bytes the checked writes leave, by file offset; other bytes are the file's.
  std::unordered_map<std::uint32_t, std::uint8_t> bytes;
  // What the file's lists give the values checked (read from the file, which the planned
  // writes do not reach before they are made).
  ListFacts lists;
};

// Adds write to the plan, as writeField will make it after the writes planned before it
// (the bits of its keep mask keep what those leave).
void planWrite(PlannedValues& planned, const Game& game, const FieldWrite& write);

// The number the field holds once the planned writes are made, read in the signedness of
// the field's data type (as readFieldNumber reads it).
std::int64_t plannedNumber(const PlannedValues& planned, const Game& game, const FieldPath& path);

}  // namespace vorn
