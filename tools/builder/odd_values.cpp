// Game files whose values are everything but plausible: what a damaged or hand-patched
// executable may hold, for the properties that must hold whatever the file holds.
#include <random>

#include "builder/game_file_builder.h"
#include "model/catalogue.h"
#include "model/game.h"
#include "model/versions.h"

namespace vorn::builder {

namespace {

// References the game cannot resolve: below the release's base, beyond the end of the
// file, and the largest there is.
std::uint32_t oddReference(const GameImage& image, std::uint32_t k) {
  const std::uint32_t base = versionCatalogue()[image.versionIndex()].referenceBase;
  switch (k % 3) {
    case 0:
      return base - 1 - k;
    case 1:
      return base + image.size() + k;
    default:
      return 0xFFFFFFFFu - k;
  }
}

}  // namespace

GameImage makeOddImage(int versionIndex, std::uint32_t seed) {
  GameImage image = makeSampleImage(versionIndex);
  std::mt19937 random(seed);
  const GameVersion& version = versionCatalogue()[versionIndex];
  // Every byte of every record at random (numbers of any size, bits beyond a switch set's
  // members, percentages off the steps, characters of any code, indexes outside their lists,
  // references that lead nowhere), except the names of every other item, so that names
  // still lead somewhere.
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    const int nameField = sectionDef(section).nameField;
    for (int item = 0; item < version.table(section).itemCount; ++item) {
      const std::uint32_t start = image.fieldOffset(section, item, 0);
      const bool keepName = nameField >= 0 && item % 2 == 0;
      const std::uint32_t name = keepName ? image.field(section, item, nameField) : 0;
      for (int byte = 0; byte < recordSize(section); ++byte) {
        image.bytes()[start + static_cast<std::uint32_t>(byte)] =
            static_cast<std::uint8_t>(random() & 0xFF);
      }
      if (keepName) image.setField(section, item, nameField, name);
      for (int field = 0; field <= lastFieldIndex(section); ++field) {
        if ((*sectionDef(section).fields)[field].type != StringRef || field == nameField) continue;
        if (item % 3 == 0) {
          image.setField(section, item, field,
                         oddReference(image, static_cast<std::uint32_t>(item + field)));
        }
      }
    }
  }
  // Names that make a text name more than one item: a name repeated, a name with the
  // separator of member names, and a name that reads as a number.
  if (version.table(kUnits).itemCount > 4) {
    image.setName(kUnits, 1, "Trike");
    image.setName(kUnits, 3, "Trike");
    image.setName(kUnits, 4, "Quad, Raider");
  }
  if (version.table(kHouses).itemCount > 2) image.setName(kHouses, 2, "3");
  return image;
}

}  // namespace vorn::builder
