#include "cli/rules_load.h"

#include "cli/assignment.h"
#include "cli/field_path.h"
#include "cli/value_forms.h"
#include "ini/ini_escape.h"
#include "model/catalogue.h"
#include "platform/terminal_text.h"
#include "values/value_text.h"

namespace vorn {

namespace {

// A label without its trailing "*" and blanks, in upper case: what a line's label and a
// table's label are compared by.
std::string labelKey(std::string_view label) {
  std::string key = trimText(label);
  if (!key.empty() && key.back() == '*') key = trimText(key.substr(0, key.size() - 1));
  return upperCase(key);
}

std::string dumpedName(const Game& game, int section, int item) {
  return upperCase(caretText(trimText(itemName(game, section, item))));
}

bool isReadOnly(int section, int field) {
  return dataType((*sectionDef(section).fields)[field].type).editor == Editor::ScriptListing;
}

}  // namespace

void RulesLoad::readLine(std::string_view line) {
  ++lineNumber;
  const RulesLine read = readRulesLine(reader, line);
  switch (read.kind) {
    case RulesLineKind::Blank:
    case RulesLineKind::Comment:
      return;
    case RulesLineKind::Section:
      return startSection(read.section);
    case RulesLineKind::Item:
      return startItem(read.name);
    case RulesLineKind::Field:
      return fieldLine(read.name, read.value);
    case RulesLineKind::Unreadable:
      return note(RulesNoteKind::Unplaced, "neither a section, an item nor a field line");
    case RulesLineKind::TooLong:
      return note(RulesNoteKind::Refused,
                  "longer than " + std::to_string(kMaxRulesLineLength) + " bytes");
  }
}

void RulesLoad::startSection(int section) {
  itemsByName.clear();
  namesSeen.clear();
  item = -1;
  itemUnplaced = false;
  for (int i = 0; i < game.itemCount(section); ++i) {
    itemsByName[dumpedName(game, section, i)].push_back(i);
  }
}

void RulesLoad::startItem(std::string_view name) {
  item = -1;
  itemUnplaced = true;
  if (!reader.section) return note(RulesNoteKind::Unplaced, "an item before the first section");
  std::string key = upperCase(name);
  auto found = itemsByName.find(key);
  if (found == itemsByName.end()) {
    // A name given as the command line prints it (code page 437 glyphs in UTF-8), as a
    // text editor may have saved it or a modder copied it from --get.
    key = upperCase(caretText(cp437FromTerminalText(caretUndone(name))));
    found = itemsByName.find(key);
  }
  // Only the names of the section are counted, so that a dump of made-up names takes no
  // memory for them.
  const std::size_t seen = found == itemsByName.end() ? 0 : namesSeen[key]++;
  const std::string label(sectionDef(*reader.section).label);
  if (found == itemsByName.end()) {
    return note(RulesNoteKind::Unplaced, "no item \"" + std::string(name) + "\" in " + label);
  }
  if (seen >= found->second.size()) {
    return note(RulesNoteKind::Unplaced, "no further item \"" + std::string(name) + "\" in " +
                                             label + " (it has " +
                                             std::to_string(found->second.size()) + ")");
  }
  item = found->second[seen];
  itemUnplaced = false;
  fieldsDone.assign(static_cast<std::size_t>(lastFieldIndex(*reader.section) + 1), false);
}

int RulesLoad::nextField(std::string_view label) {
  const std::string wanted = labelKey(label);
  const FieldTable& fields = *sectionDef(*reader.section).fields;
  for (int f = 0; f <= lastFieldIndex(*reader.section); ++f) {
    if (!fieldsDone[f] && labelKey(fields[f].label) == wanted) return f;
  }
  return -1;
}

void RulesLoad::fieldLine(std::string_view label, std::string_view value) {
  if (itemUnplaced) return;  // the item's line was reported
  if (item < 0) {
    return note(RulesNoteKind::Unplaced, "a field line before the first item of a section");
  }
  const int section = *reader.section;
  const int field = nextField(label);
  if (field < 0) {
    const bool known = findField(section, label) >= 0;
    return note(RulesNoteKind::Unplaced, (known ? "a further line for field \"" : "no field \"") +
                                             std::string(label) + "\" in " +
                                             std::string(sectionDef(section).label));
  }
  fieldsDone[field] = true;
  const FieldPath path{section, item, field};
  const std::string current = caretText(fullValueText(game, path));
  if (trimText(current) == value) return;
  // The path is made only for a message: finding whether a name leads back looks at every
  // name of the section.
  const auto where = [&] { return gameTextForTerminal(fieldPathText(game, path)); };
  if (isReadOnly(section, field)) return note(RulesNoteKind::Unplaced, where() + " is read-only");
  const ParsedValue parsed =
      checkFieldChange(game, planned, path, ChangeKind::Set, caretUndone(value));
  if (!parsed.write) return note(RulesNoteKind::Refused, where() + ": " + parsed.error);
  planWrite(planned, game, *parsed.write);
  writes.push_back(*parsed.write);
}

void RulesLoad::note(RulesNoteKind kind, std::string text) {
  ++(kind == RulesNoteKind::Refused ? refused : unplaced);
  onNote(kind, {lineNumber, std::move(text)});
}

}  // namespace vorn
