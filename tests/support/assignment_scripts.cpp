/*
 * Builds batch assignment scripts and predicts the image they leave; both functions walk the same
 * list from numberFields in the same order and with the same value formula, so assignment k of the
 * script and step k of afterScript set the same field to the same value.
 */
#include "support/assignment_scripts.h"

#include <vector>

#include "model/catalogue.h"
#include "model/versions.h"

namespace vorn::testing {

namespace {

constexpr int kFirstValue = 70;

struct NumberField {
  int section;
  int item;
  int field;
};

std::vector<NumberField> numberFields(int versionIndex) {
  const GameVersion& version = versionCatalogue()[versionIndex];
  std::vector<NumberField> found;
  // The order is section, then item, then field, so the script lists the items of one section
  // before moving to the next.
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    const FieldTable& fields = *sectionDef(section).fields;
    for (int item = 0; item < version.table(section).itemCount; ++item) {
      for (int field = 0; field <= lastFieldIndex(section); ++field) {
        const int type = fields[field].type;
        // Only these four integer types are kept; fields of any other type are left out of the
        // cycle.
        if (type == Dword || type == Word || type == SignedByte || type == UnsignedByte) {
          found.push_back({section, item, field});
        }
      }
    }
  }
  return found;
}

}  // namespace

std::string assignmentScript(int versionIndex, int count) {
  const std::vector<NumberField> fields = numberFields(versionIndex);
  std::string script;
  for (int k = 0; k < count; ++k) {
    const NumberField& f = fields[static_cast<std::size_t>(k) % fields.size()];
    // k / size counts completed rounds over the list; with 500 fields, k = 0 and k = 500 both land
    // on the first field, with 70 and 71.
    const int value = kFirstValue + k / static_cast<int>(fields.size());
    script += std::string(sectionDef(f.section).label) + "/#" + std::to_string(f.item) + "/#" +
              std::to_string(f.field) + "=" + std::to_string(value) + "\n";
  }
  return script;
}

builder::GameImage afterScript(builder::GameImage image, int count) {
  const std::vector<NumberField> fields = numberFields(image.versionIndex());
  for (int k = 0; k < count; ++k) {
    const NumberField& f = fields[static_cast<std::size_t>(k) % fields.size()];
    const int value = kFirstValue + k / static_cast<int>(fields.size());
    image.setField(f.section, f.item, f.field, static_cast<std::uint32_t>(value));
  }
  return image;
}

}  // namespace vorn::testing
