/*
 * Turns a text given for a field into the write it makes, or an error naming the accepted forms.
 * parseFieldValue picks a parser by the field's editor type, after refusing script listings and
 * routing any "raw:" text to parseRaw. Each parser tries names first, then numbers, then the full
 * texts --get prints, and builds a FieldWrite at the field's address. rawValueText runs the
 * opposite way: it prints a field's stored number and adds the raw prefix unless parsing that
 * number back leaves the field's bytes as they are. ListFacts lets several calls share one PAK
 * file count.
 */
#include "values/value_parser.h"

#include <limits>

#include "base/text.h"
#include "model/catalogue.h"
#include "values/choice_list.h"
#include "values/decimal_range.h"
#include "values/value_text.h"

namespace vorn {

namespace {

// The field's row in its section's definition names the data type that chooses the parser.
const DataTypeInfo& typeOf(const FieldPath& path) {
  return dataType((*sectionDef(path.section).fields)[path.field].type);
}

// Bytes that the entry editors write: a flag field without a width of its own has one.
int entryWidth(const FieldPath& path) {
  // clampCount bounds the width that fieldWidth reports before it is used as a byte count.
  return clampCount(fieldWidth(path.section, path.field));
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// A refusal carries no write, only the error text the caller shows.
ParsedValue refuse(std::string error) {
  return {std::nullopt, std::move(error)};
}

// The value is masked to count bytes, so the write never touches bytes beyond the field.
ParsedValue accept(const Game& game, const FieldPath& path, int count, std::int64_t value) {
  return {FieldWrite{fieldAddress(game, path.section, path.item, path.field), count,
                     toUnsigned(value, count) & widthMask(count)},
          {}};
}

// The digits after "0x", "0X" or "$", as a bit pattern; nothing when text has no such
// prefix or a character that is not a hexadecimal digit. Values beyond 32 bits saturate.
std::optional<std::uint64_t> hexNumber(std::string_view text) {
  // Both "0x" and "$" prefixes are accepted; a bare prefix with no digits is not a number.
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
  } else if (text.starts_with("$")) {
    text.remove_prefix(1);
  } else {
    return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    // Once the value passes 32 bits it stops growing, so it stays above every width mask and
    // cannot overflow.
    if (value <= 0xFFFFFFFFu) value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

// A number naming a list entry: decimal, or a bit pattern of the field's width in
// hexadecimal, read with the sign the list reads the field with.
std::optional<std::int64_t> listNumber(std::string_view text, int width, bool isSigned) {
  if (const std::optional<std::uint64_t> hex = hexNumber(text)) {
    // A pattern wider than the field is refused: "0x1FF" in a one-byte field gives nothing.
    if (*hex > widthMask(width)) return std::nullopt;
    const auto pattern = static_cast<std::uint32_t>(*hex);
    // Signed lists read the pattern as the field would: "0xFF" in one byte gives -1.
    return isSigned ? std::int64_t{signExtend(pattern, width)} : std::int64_t{pattern};
  }
  // With the full 64-bit range only the form is checked; the caller decides which numbers the list
  // holds.
  const DecimalCheck check = checkDecimal(
      text, {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()});
  if (!check.isNumber) return std::nullopt;
  return check.value;
}

// The number and name of a numbered name as --get prints it, "N - NAME" ("N -" when the
// name is empty, the line's blanks trimmed); nothing when text is not of that form.
struct NumberedName {
  std::int64_t number;
  std::string name;
};

std::optional<NumberedName> numberedName(std::string_view text) {
  // The first " -" separates number and name: "-3 - FOO" splits after "-3", because the leading
  // minus has no blank before it.
  const std::size_t dash = text.find(" -");
  if (dash == std::string_view::npos) return std::nullopt;
  const DecimalCheck check = checkDecimal(
      text.substr(0, dash),
      {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()});
  const std::string_view name = text.substr(dash + 2);
  // The name part must be empty or start with a blank, so "3 -X" is not a numbered name.
  if (!check.isNumber || (!name.empty() && name.front() != ' ')) return std::nullopt;
  return NumberedName{check.value, trimText(name)};
}

bool fitsSigned(std::int64_t number, int width) {
  const DecimalRange range = decimalRange(width, true);
  return number >= range.min && number <= range.max;
}

// A percentage as --get prints it: "N/256", then optionally its "(P%)", which must be
// the one N gives. Nothing when text is not of that form or N does not fit the field.
std::optional<std::int64_t> percentFraction(std::string_view text, int width) {
  const std::size_t slash = text.find("/256");
  if (slash == std::string_view::npos) return std::nullopt;
  // N may be 0..255 in one byte; a message means it does not fit, so the text is refused.
  const DecimalCheck check = checkDecimal(text.substr(0, slash), {0, widthMask(width)});
  if (!check.isNumber || !check.message.empty()) return std::nullopt;
  const std::string percent = trimText(text.substr(slash + 4));
  // The percentage is rounded the way the printed form shows it: N=128 gives 12849/256 = 50, so
  // "(50%)".
  const std::int64_t rounded = (check.value * 100 + 49) / 256;
  if (!percent.empty() && percent != "(" + std::to_string(rounded) + "%)") return std::nullopt;
  return check.value;
}

// "raw:N": the whole field gets N (a flag its bit), bits that the entry would keep included.
ParsedValue parseRaw(const Game& game, const FieldPath& path, const DataTypeInfo& type,
                     std::string_view text) {
  const std::string number = trimText(text.substr(kRawPrefix.size()));
  // A flag field's raw value is its single bit, so only 0 and 1 make sense.
  if (type.editor == Editor::FlagList) {
    if (number != "0" && number != "1") {
      return refuse(quoted(text) + " is not a stored bit (raw:0 or raw:1)");
    }
    return {bitWrite(game, path.section, path.item, path.field, type.list.bit, number == "1"), {}};
  }
  const int width = entryWidth(path);
  if (const std::optional<std::uint64_t> hex = hexNumber(number)) {
    if (*hex > widthMask(width)) {
      return refuse(std::string(kValueTooLarge) + " (" + std::to_string(width) +
                    " bytes: at most " + std::to_string(2 * width) + " hexadecimal digits)");
    }
    return accept(game, path, width, static_cast<std::int64_t>(*hex));
  }
  // Raw numbers span both readings of the field's bytes: one byte takes -128..255.
  const DecimalRange range{decimalRange(width, true).min, decimalRange(width, false).max};
  const DecimalCheck check = checkDecimal(number, range);
  if (!check.isNumber) {
    return refuse(quoted(text) + " is not a stored number (raw:N, " + dataRangeText(range) +
                  ", or a bit pattern after 0x)");
  }
  if (!check.message.empty()) {
    return refuse(std::string(check.message) + " (" + dataRangeText(range) + ")");
  }
  return accept(game, path, width, check.value);
}

ParsedValue parseDecimal(const Game& game, const FieldPath& path, std::string_view text,
                         bool isSigned) {
  const int width = entryWidth(path);
  const DecimalRange range = decimalRange(width, isSigned);
  if (const std::optional<std::uint64_t> hex = hexNumber(text)) {
    if (*hex > widthMask(width)) {
      return refuse(std::string(kValueTooLarge) + " (" + std::to_string(width) +
                    " bytes: at most " + std::to_string(2 * width) + " hexadecimal digits)");
    }
    return accept(game, path, width, static_cast<std::int64_t>(*hex));
  }
  const DecimalCheck check = checkDecimal(text, range);
  if (!check.isNumber) {
    return refuse(quoted(text) + " is not a number (" + dataRangeText(range) + ")");
  }
  if (!check.message.empty()) {
    return refuse(std::string(check.message) + " (" + dataRangeText(range) + ")");
  }
  return accept(game, path, width, check.value);
}

// The string reference entry takes a decimal offset of the game file; the reference the
// game stores for it is written.
ParsedValue parseStringOffset(const Game& game, const FieldPath& path, std::string_view text) {
  // "<no reference>" clears all four bytes.
  if (sameTrimmedName(text, "<no reference>")) return accept(game, path, 4, 0);
  // Offsets run from 0 to the last offset the game can refer to; the stored reference is derived
  // from the chosen offset.
  const DecimalRange range{0, lastReferableOffset(game)};
  const DecimalCheck check = checkDecimal(text, range);
  if (!check.isNumber) {
    return refuse(quoted(text) + " is not a decimal file offset (" + dataRangeText(range) + ")");
  }
  if (!check.message.empty()) {
    return refuse(std::string(check.message) + " (" + dataRangeText(range) + ")");
  }
  return accept(game, path, 4, offsetToReference(game, check.value));
}

// Members that name no item keep their bits, as the popup's toggles leave them.
ParsedValue parseSwitchSet(const Game& game, const FieldPath& path, std::string_view text,
                           int target) {
  const int width = entryWidth(path);
  // Only as many members as the target has items, and no more than the field has bits: 5 items in
  // one byte give mask 0x1F and keep mask 0xE0.
  const int members = std::min(game.itemCount(target), 8 * width);
  // Shifting a 32-bit value by 32 is not defined, hence the separate all-ones case.
  const std::uint32_t memberMask = members >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << members) - 1;
  const std::uint32_t keepMask = widthMask(width) & ~memberMask;
  std::uint32_t value = 0;
  if (!sameTrimmedName(text, "(none)")) {
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = text.find(',', start);
      // With no comma left, comma - start exceeds the rest and substr takes everything to the end.
      const std::string name = trimText(text.substr(start, comma - start));
      // An empty name, as from "A,,B" or a trailing comma, is refused rather than skipped.
      const int member = name.empty() ? -1 : findItem(game, target, name, members);
      if (member < 0) {
        return refuse("no member " + quoted(name) + " among the " +
                      std::string(sectionDef(target).label) + " (names separated by \",\", or " +
                      "\"(none)\")");
      }
      // Naming a member twice sets the same bit again and is harmless.
      value |= std::uint32_t{1} << member;
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  return {
      FieldWrite{fieldAddress(game, path.section, path.item, path.field), width, value, keepMask},
      {}};
}

ParsedValue notInList(std::string_view text) {
  return refuse(quoted(text) + " is neither a name nor a number of the field's list");
}

ParsedValue parseItem(const Game& game, const FieldPath& path, std::string_view text, int target,
                      bool withNone, int count) {
  const int width = entryWidth(path);
  // With withNone, "None" stores -1.
  if (withNone && sameTrimmedName(text, "None")) return accept(game, path, width, -1);
  const int item = findItem(game, target, text, count);
  if (item >= 0) return accept(game, path, width, item);
  // Names, including "#N", come first; a plain or hexadecimal number must then lie in -1 (only
  // with None) .. count-1.
  const std::optional<std::int64_t> number = listNumber(text, width, true);
  if (number && *number >= (withNone ? -1 : 0) && *number < count) {
    return accept(game, path, width, *number);
  }
  return refuse(quoted(text) + " is neither a name nor a number of the " +
                std::string(sectionDef(target).label) + " list (items #0..#" +
                std::to_string(count - 1) + (withNone ? ", or None" : "") + ")");
}

// The row values as the list stores them (storedRowValue); besides the names and numbers
// of the rows, the full texts --get prints: a numbered name, a percentage, or the number of
// a value without a name where the table shows it so.
ParsedValue parseTable(const Game& game, const FieldPath& path, std::string_view text,
                       const DataTypeInfo& type) {
  const ValueTable names = *type.list.table;
  const int width = entryWidth(path);
  // Rows are written as storedRowValue makes them, so a value one past the field's range is stored
  // as the largest that fits.
  const auto stored = [&](std::int64_t value) { return storedRowValue(value, width); };
  for (const ValueName& row : names) {
    if (sameTrimmedName(row.name, text)) return accept(game, path, width, stored(row.value));
  }
  if (type.form.numberPrefix) {
    if (const std::optional<NumberedName> numbered = numberedName(text)) {
      // A number outside the field's signed range is not looked up, since the 32-bit cast could
      // land it on another row.
      const int row = fitsSigned(numbered->number, width)
                          ? findValueName(names, static_cast<std::int32_t>(numbered->number))
                          : -1;
      // Unnamed values are printed as "<Unknown>", so that name must be given back for them.
      const std::string_view name = row >= 0 ? names[row].name : "<Unknown>";
      if (fitsSigned(numbered->number, width) && sameTrimmedName(numbered->name, name)) {
        return accept(game, path, width, numbered->number);
      }
    }
  }
  if (type.display == Display::Percent) {
    if (const std::optional<std::int64_t> fraction = percentFraction(text, width)) {
      return accept(game, path, width, *fraction);
    }
  }
  if (const std::optional<std::int64_t> number =
          listNumber(text, width, !tableReadsUnsigned(names, width))) {
    for (const ValueName& row : names) {
      // A number matches a row by its value or by its stored value: in one byte, both 256 and 255
      // choose the 256 row.
      if (row.value == *number || stored(row.value) == *number) {
        return accept(game, path, width, stored(row.value));
      }
    }
    // Types that print unnamed values as numbers also accept any number that fits the field.
    if (type.form.numberIfMissing && fitsSigned(*number, width)) {
      return accept(game, path, width, *number);
    }
  }
  return notInList(text);
}

ParsedValue parseGraphics(const Game& game, const FieldPath& path, std::string_view text) {
  const int width = entryWidth(path);
  const auto& graphics = game.version().graphicsNames->names;
  const int last = lastGraphicsName(game);
  if (sameTrimmedName(text, "None")) return accept(game, path, width, -1);
  // Only names up to the last non-empty one are offered, as in the popup's list.
  for (int k = 0; k <= last; ++k) {
    if (sameTrimmedName(graphics[k], text)) return accept(game, path, width, k);
  }
  const std::optional<std::int64_t> number = listNumber(text, width, true);
  // Numbers from -1 (None) to the last listed name are accepted.
  if (number && *number >= -1 && *number <= last) return accept(game, path, width, *number);
  // "N - NAME" as --get prints a value other than None: the name of N, or "<Unknown>".
  if (const std::optional<NumberedName> numbered = numberedName(text)) {
    const std::int64_t n = numbered->number;
    // Here the whole name table is consulted, so the name of a number beyond the listed ones is
    // still recognised.
    const bool named = n >= 0 && n < static_cast<std::int64_t>(graphics.size());
    const std::string_view name = named ? graphics[static_cast<std::size_t>(n)] : "<Unknown>";
    if (n != -1 && fitsSigned(n, width) && sameTrimmedName(numbered->name, name)) {
      return accept(game, path, width, n);
    }
  }
  return notInList(text);
}

ParsedValue parseFlag(const Game& game, const FieldPath& path, std::string_view text, int bit) {
  for (const ValueName& row : noYesNames) {
    // Each row matches by its name or by its number read as one unsigned byte, so "1" and "0x01"
    // mean the same row.
    if (sameTrimmedName(row.name, text) ||
        listNumber(text, 1, false) == std::optional<std::int64_t>{row.value}) {
      return {bitWrite(game, path.section, path.item, path.field, bit, row.value != 0), {}};
    }
  }
  return refuse(quoted(text) + " is neither No nor Yes (nor 0 or 1)");
}

// The character entry takes letters only and changes the field's first byte.
ParsedValue parseLetter(const Game& game, const FieldPath& path, std::string_view text) {
  // One ASCII letter only; any other byte, including non-ASCII text, is refused.
  const bool letter = text.size() == 1 &&
                      ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  if (!letter) return refuse(quoted(text) + " is not one letter (A..Z or a..z)");
  // Only the field's first byte is written, as the letter's code.
  return accept(game, path, 1, static_cast<unsigned char>(text[0]));
}

// Whether write leaves the field's bytes as they are.
bool keepsBytes(const Game& game, const FieldWrite& write) {
  const int count = clampCount(write.count);
  const std::uint32_t old = game.file.readLittleEndian(write.address, count);
  // Bits under keepMask keep their old values; the rest come from the write, as the file would get
  // them.
  const std::uint32_t made = (old & write.keepMask) | (write.value & ~write.keepMask);
  return (made & widthMask(count)) == old;
}

ParsedValue readOnly(const FieldPath& path) {
  return refuse(quoted(trimText((*sectionDef(path.section).fields)[path.field].label)) +
                " cannot be set: animation scripts are read-only");
}

// Without facts the PAK count is worked out at every call; with facts it is worked out once and
// reused.
int pakFiles(const Game& game, ListFacts* facts) {
  if (facts == nullptr) return pakFileCount(game);
  if (!facts->pakFiles) facts->pakFiles = pakFileCount(game);
  return *facts->pakFiles;
}

}  // namespace

ParsedValue parseFieldValue(const Game& game, const FieldPath& path, std::string_view text,
                            ListFacts* facts) {
  const DataTypeInfo& type = typeOf(path);
  const ChoiceList& list = type.list;
  // Scripts are refused before the raw prefix is seen, so "raw:" cannot write them either.
  if (type.editor == Editor::ScriptListing) return readOnly(path);
  if (text.starts_with(kRawPrefix)) return parseRaw(game, path, type, text);
  switch (type.editor) {
    case Editor::DecimalEntry:
      return parseDecimal(game, path, text, type.isSigned);
    case Editor::ReferenceEntry:
      return parseStringOffset(game, path, text);
    case Editor::CharacterEntry:
      return parseLetter(game, path, text);
    case Editor::ItemList:
      return parseItem(game, path, text, list.target, list.withNone, game.itemCount(list.target));
    case Editor::ValueList:
      return parseTable(game, path, text, type);
    case Editor::FlagList:
      return parseFlag(game, path, text, list.bit);
    case Editor::GraphicsList:
      return parseGraphics(game, path, text);
    case Editor::PakList:
      return parseItem(game, path, text, list.target, false, pakFiles(game, facts));
    case Editor::SwitchSet:
      return parseSwitchSet(game, path, text, list.target);
    // Listed only to make the switch exhaustive; it is refused above.
    case Editor::ScriptListing:
      break;
  }
  return readOnly(path);
}

std::string rawValueText(const Game& game, const FieldPath& path) {
  const DataTypeInfo& type = typeOf(path);
  // The field's stored number, in decimal.
  const std::string number = std::to_string(storedNumber(game, path));
  if (type.raw == RawForm::Plain) return number;
  // A listed field prints its bare number only when parsing that number back names the same value;
  // otherwise the number would mean something else, for example a value not in the list.
  if (type.raw == RawForm::Listed) {
    const ParsedValue plain = parseFieldValue(game, path, number);
    if (plain.write && keepsBytes(game, *plain.write)) return number;
  }
  return std::string(kRawPrefix) + number;
}

}  // namespace vorn
