// The text of a field value by its data type: compact for the 19 columns of the field pane,
// full (uncut, some types with the stored number in front) for the rules dump.
#include "values/value_text.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "model/catalogue.h"
#include "values/script.h"

namespace vorn {

namespace {

// The width of the field pane. valueText cuts every compact text to it, and switchSetText uses it
// to decide when a set of names gets cut short.
constexpr std::size_t kCompactWidth = 19;
// A compact switch set that does not fit the field pane ends in "..".
constexpr std::size_t kCompactSetWidth = 17;
// The number of entries that names.names is indexed by. Any value from 0 to 354 has a name, -1 is
// handled before the lookup, and every other value shows "<Unknown>".
constexpr std::size_t kGraphicsNameCount = 355;

// Starts from the fallback text and replaces it with the table's name when findValueName finds a
// row (row >= 0). For example, with numberIfMissing and numberPrefix set, an unnamed 7 shows "7 -
// 7" in full form and "7" in compact form.
std::string tableValueText(ValueTable table, std::int32_t value, bool compact, TextForm form) {
  std::string text = form.numberIfMissing ? std::to_string(value) : "<Unknown>";
  const int row = findValueName(table, value);
  if (row >= 0) text = std::string(table[row].name);
  if (form.numberPrefix && !compact) {
    std::string prefixed = std::to_string(value) + " - ";
    // appendText is used so that the prefixed text still stops at 255 characters.
    appendText(prefixed, text);
    text = prefixed;
  }
  // The cut applies only to the compact form, so the rules dump always gets the whole name.
  if (form.cut > 0 && compact) text = text.substr(0, form.cut);
  return text;
}

std::string graphicsText(const Game& game, std::int32_t value, bool compact) {
  // -1 is checked before the bounds test, so it reads "None" rather than "<Unknown>", and in both
  // forms it has no number in front.
  if (value == -1) return "None";
  const GraphicsNameList& names = *game.version().graphicsNames;
  std::string text = "<Unknown>";
  if (value >= 0 && value < static_cast<std::int32_t>(kGraphicsNameCount))
    text = std::string(names.names[value]);
  if (compact) return text;
  std::string prefixed = std::to_string(value) + " - ";
  appendText(prefixed, text);
  return prefixed;
}

// The game stores fractions of 256; the percentage is rounded and, like the game, not capped.
std::string percentText(std::uint32_t value) {
  std::string text = std::to_string(value) + "/256";
  // Padding to 7 characters lines up the percentages of shorter fractions. For example, 64 gives
  // "64/256" plus one blank, then " (25%)", because (6400 + 49) / 256 = 25.
  if (text.size() < 7) text.resize(7, ' ');
  text += " (" + std::to_string((value * 100 + 49) / 256) + "%)";
  return text;
}

std::string bitText(const Game& game, int section, int item, int field, int bit,
                    bool researchMode) {
  const int set = readBit(game, section, item, field, bit);
  // readBit yields 0 or 1, which serves both as the printed number and as the index into
  // noYesNames.
  if (researchMode) return std::to_string(set);
  return std::string(noYesNames[set].name);
}

// memberCut > 0: the short form of a member is its first memberCut characters (house names);
// 0: its abbreviation (structure and unit names).
std::string switchSetText(const Game& game, int section, int item, int field, int target,
                          std::size_t memberCut, bool compact) {
  const SwitchSet members = readSwitchSet(game, section, item, field);
  // Bits past the end of the target section, or past the end of the set, are never shown.
  const int count = std::min<int>(game.itemCount(target), static_cast<int>(members.size()));
  std::string full;
  std::string shortened;
  int chosen = 0;
  for (int member = 0; member < count; ++member) {
    if (!members[member]) continue;
    const std::string name = itemName(game, target, member);
    if (chosen > 0) {
      appendText(full, ",");
      appendText(shortened, ",");
    }
    appendText(full, name);
    appendText(shortened, memberCut > 0 ? name.substr(0, memberCut) : abbreviateName(name));
    ++chosen;
  }
  if (chosen == 0) return "(none)";
  // A single member stays at full length even in the compact form, and valueText cuts it later.
  // Several members whose short forms pass 19 characters become their first 17 characters plus
  // "..", which is again 19.
  if (!compact || chosen == 1) return full;
  if (shortened.size() > kCompactWidth) return shortened.substr(0, kCompactSetWidth) + "..";
  return shortened;
}

std::string characterText(const Game& game, int section, int item, int field) {
  // Only the low byte of the field is used, and it becomes a one-character string whatever its
  // value.
  const auto code = static_cast<char>(readFieldBytes(game, section, item, field, 1) & 0xFF);
  return std::string(1, code);
}

std::string fullOrCompactText(const Game& game, int s, int i, int f, const DataTypeInfo& type,
                              bool compact, bool researchMode) {
  const ChoiceList& list = type.list;
  switch (type.display) {
    case Display::Number:
      return std::to_string(readFieldNumber(game, s, i, f));
    case Display::Reference:
      return fieldReferenceText(game, s, i, f);
    case Display::MemberNames:
      return switchSetText(game, s, i, f, list.target, type.form.cut, compact);
    case Display::ItemName:
      return itemName(game, list.target, readFieldSigned(game, s, i, f));
    case Display::TableName:
      return tableValueText(*list.table, readFieldSigned(game, s, i, f), compact, type.form);
    case Display::FlagName:
      return bitText(game, s, i, f, list.bit, researchMode);
    case Display::Percent:
      return percentText(readField(game, s, i, f));
    case Display::Letter:
      return characterText(game, s, i, f);
    case Display::GraphicsName:
      return graphicsText(game, readFieldSigned(game, s, i, f), compact);
    case Display::ScriptSteps:
      return scriptText(game, s, i, f);
  }
  // Reached only for a display value that no case handles; the result is empty text.
  return std::string();
}

}  // namespace

std::string valueText(const Game& game, int section, int item, int field, bool compact,
                      bool researchMode) {
  // A field index outside the table, or a field type that is not a data type, gives empty text
  // instead of failing.
  if (field < 0 || field >= kFieldTableSize) return std::string();
  const DataType type = (*sectionDef(section).fields)[field].type;
  if (!isDataType(type)) return std::string();
  std::string text =
      fullOrCompactText(game, section, item, field, dataType(type), compact, researchMode);
  // This cut comes after any shortening the type does itself, so no compact text is ever longer
  // than the pane.
  if (compact && text.size() > kCompactWidth) text.resize(kCompactWidth);
  return text;
}

}  // namespace vorn
