/*
 * Produces hard game images for tests: oddImage starts from the release's sample, randomizes every
 * non-reference field through randomizeFields with a predicate that accepts all, then gives items
 * of several sections awkward names. The random values come from a seeded mt19937, so one seed
 * always yields the same image.
 */
#include "support/odd_games.h"

#include <array>
#include <random>
#include <string_view>

#include "model/catalogue.h"
#include "model/data_types.h"
#include "model/versions.h"

namespace vorn::testing {

void giveAwkwardNames(builder::GameImage& image) {
  static constexpr std::array<std::string_view, 16> kNames{"Trike/Quad",
                                                           "Cost=5",
                                                           "Hit points+",
                                                           "*",
                                                           "#3",
                                                           "Twin",
                                                           "Twin",
                                                           "",
                                                           "Line\r\nBreak",
                                                           "\x1b[31mRed",
                                                           "Ctrl\x1aZ",
                                                           "Caret^M",
                                                           "Caret^^",
                                                           "\x8e\xff\x01",
                                                           "  Padded  ",
                                                           "Units/Trike/Cost=1"};
  for (const int section : {kUnits, kStructures, kHouses, kFiles}) {
    // A section gets only as many names as it has items: with 10 items, names 0 to 9 are set and
    // the last six are not used.
    const int count = versionCatalogue()[image.versionIndex()].table(section).itemCount;
    for (std::size_t i = 0; i < kNames.size() && static_cast<int>(i) < count; ++i) {
      image.setName(section, static_cast<int>(i), kNames[i]);
    }
  }
}

void randomizeFields(builder::GameImage& image, std::uint32_t seed,
                     const std::function<bool(int section, int field)>& change,
                     int percentChanged) {
  std::mt19937 random(seed);
  const GameVersion& version = versionCatalogue()[image.versionIndex()];
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    const FieldTable& fields = *sectionDef(section).fields;
    for (int item = 0; item < version.table(section).itemCount; ++item) {
      for (int field = 0; field <= lastFieldIndex(section); ++field) {
        // Reference fields are skipped before any draw, so they keep their sample values and use
        // up no random numbers.
        if (dataType(fields[field].type).display == Display::Reference) continue;
        if (!change(section, field)) continue;
        // A draw is taken for this test only when change holds, and a second one for the value;
        // with percentChanged 100 every field changes, since the draw modulo 100 is at most 99,
        // and with 0 none does.
        if (static_cast<int>(random() % 100) >= percentChanged) continue;
        image.setField(section, item, field, static_cast<std::uint32_t>(random()));
      }
    }
  }
}

builder::GameImage oddImage(int versionIndex, std::uint32_t seed) {
  builder::GameImage image = builder::makeSampleImage(versionIndex);
  randomizeFields(image, seed, [](int, int) { return true; });
  giveAwkwardNames(image);
  return image;
}

}  // namespace vorn::testing
