#include "cli/diff_script.h"

#include <ostream>

#include "cli/assignment.h"
#include "cli/field_path.h"
#include "cli/item_pairing.h"
#include "cli/value_forms.h"
#include "model/catalogue.h"
#include "model/data_types.h"
#include "platform/terminal_text.h"

namespace vorn {

namespace {

const DataTypeInfo& typeOf(const FieldPath& path) {
  return dataType((*sectionDef(path.section).fields)[path.field].type);
}

// A text in which an "=" or a closing relative operator could move the border that --set
// finds between path and value.
bool couldMoveTheBorder(std::string_view text) {
  return text.find('=') != std::string_view::npos ||
         (!text.empty() && std::string_view("+-*/").find(text.back()) != std::string_view::npos);
}

// "Section/#ITEM/#FIELD", which always names the field.
std::string indexPath(const FieldPath& path) {
  return std::string(sectionDef(path.section).label) + "/#" + std::to_string(path.item) + "/#" +
         std::to_string(path.field);
}

// The assignment of value to path in a, by names when --set reads them back as this field,
// else by indexes.
std::string assignmentLine(const Game& a, const FieldPath& path, const std::string& itemPart,
                           const std::string& value) {
  const std::string fieldName = fieldPathName(path.section, path.field);
  std::string line =
      std::string(sectionDef(path.section).label) + "/" + itemPart + "/" + fieldName + "=" + value;
  if (couldMoveTheBorder(itemPart) || couldMoveTheBorder(fieldName)) {
    const AssignmentSplit split = splitAssignment(a, line);
    const bool leadsBack = split.assignment && split.assignment->kind == ChangeKind::Set &&
                           split.assignment->pattern.item == path.item &&
                           split.assignment->pattern.field == path.field &&
                           split.assignment->value == value;
    if (!leadsBack) line = indexPath(path) + "=" + value;
  }
  return line;
}

struct ScriptWriter {
  const Game& a;
  const Game& b;
  std::ostream& out;
  int differences = 0;

  void item(int section, int itemA, int itemB) {
    std::string itemPart;  // made when the item has a difference: it looks at every name
    for (int field = 0; field <= lastFieldIndex(section); ++field) {
      const FieldPath pathA{section, itemA, field};
      const FieldPath pathB{section, itemB, field};
      // A string reference designates a place in its own file: across releases only the
      // strings can be compared, and B's place means nothing in A.
      const bool otherFilesString =
          typeOf(pathA).display == Display::Reference && a.versionIndex != b.versionIndex;
      if (otherFilesString ? fullValueText(a, pathA) == fullValueText(b, pathB)
                           : storedNumber(a, pathA) == storedNumber(b, pathB)) {
        continue;
      }
      if (itemPart.empty()) itemPart = gameTextForTerminal(itemPathName(a, section, itemA));
      ++differences;
      if (otherFilesString) {
        comment(pathA, itemPart,
                "is a string of the other file: " + gameTextForTerminal(fullValueText(a, pathA)) +
                    " -> " + gameTextForTerminal(fullValueText(b, pathB)));
      } else if (typeOf(pathA).editor == Editor::ScriptListing) {
        comment(pathA, itemPart,
                "is read-only: " + rawValueText(a, pathA) + " -> " + rawValueText(b, pathB));
      } else {
        out << assignmentLine(a, pathA, itemPart, rawValueText(b, pathB)) << "\n";
      }
    }
  }

  void comment(const FieldPath& path, const std::string& itemPart, const std::string& text) {
    out << "# " << sectionDef(path.section).label << "/" << itemPart << "/"
        << fieldPathName(path.section, path.field) << " " << text << "\n";
  }

  void onlyIn(const Game& game, int section, int item, const std::string& name) {
    ++differences;
    out << "# " << sectionDef(section).label << "/"
        << gameTextForTerminal(itemPathName(game, section, item)) << ": only in " << name << "\n";
  }
};

}  // namespace

int writeDiffScript(const Game& a, const Game& b, const std::string& nameA,
                    const std::string& nameB, std::ostream& out) {
  const ReadBatch batchA(a.file);
  const ReadBatch batchB(b.file);
  const std::string safeA = userTextForTerminal(nameA);
  const std::string safeB = userTextForTerminal(nameB);
  out << "# " << safeA << " -> " << safeB << " (vorn2edit --set FILE --from SCRIPT)\n";
  ScriptWriter writer{a, b, out};
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    const ItemPairing pairing = pairItems(a, b, section);
    for (int i = 0; i < a.itemCount(section); ++i) {
      if (pairing.partnerInB[i] < 0) {
        writer.onlyIn(a, section, i, safeA);
      } else {
        writer.item(section, i, pairing.partnerInB[i]);
      }
    }
    for (const int j : pairing.onlyInB) writer.onlyIn(b, section, j, safeB);
  }
  return writer.differences;
}

}  // namespace vorn
