/*
 * Builds the JSON of --get, --list and --diff as strings, passing every text through jsonString
 * and game texts through their terminal glyphs first. JsonFields turns field paths into objects
 * and keeps one item's path and name between calls. writeDiffJson pairs items section by section
 * with pairItems and hands each differing field, or each one-sided item, to DiffJson. DiffJson's
 * JsonArray writes straight to the stream and counts what it wrote.
 */
#include "cli/json_output.h"

#include <ostream>

#include "cli/field_path.h"
#include "cli/item_pairing.h"
#include "cli/listing.h"
#include "cli/value_forms.h"
#include "model/catalogue.h"
#include "platform/terminal_text.h"
#include "values/value_text.h"

namespace vorn {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  static constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\u00";
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 0xF]);
}

// "path", "item" and "index" of an item.
std::string itemJson(const Game& game, int section, int item) {
  return "\"path\": " +
         jsonGameText(std::string(sectionDef(section).label) + "/" +
                      itemPathName(game, section, item)) +
         ", \"item\": " + jsonGameText(trimText(itemName(game, section, item))) +
         ", \"index\": " + std::to_string(item);
}

// Writes the elements of an array, one a line, with the commas between them.
struct JsonArray {
  std::ostream& out;
  int count = 0;

  // The first element opens the array's first line and each later one is preceded by a comma;
  // count ends as the number of elements, which writeDiffJson returns.
  void add(const std::string& element) { out << (count++ == 0 ? "\n  " : ",\n  ") << element; }
  // An empty array closes right after its "[", giving [].
  void close() { out << (count == 0 ? "]" : "\n]"); }
};

struct DiffJson {
  JsonFields a;
  JsonFields b;
  JsonArray differences;

  // Both items are of one section, so the same field index is read on each side; only fields whose
  // full value texts differ become elements.
  void items(int section, int itemA, int itemB) {
    const std::string sectionMember = "{\"section\": " + jsonString(sectionDef(section).label);
    for (int field = 0; field <= lastFieldIndex(section); ++field) {
      const FieldPath pathA{section, itemA, field};
      const FieldPath pathB{section, itemB, field};
      if (fullValueText(a.game, pathA) == fullValueText(b.game, pathB)) continue;
      const int type = (*sectionDef(section).fields)[field].type;
      differences.add(sectionMember + ", \"field\": " + jsonString(fieldPathLabel(section, field)) +
                      ", \"fieldIndex\": " + std::to_string(field) +
                      ", \"type\": " + jsonString(dataTypeName(type)) +
                      ", \"a\": " + a.side(pathA) + ", \"b\": " + b.side(pathB) + "}");
    }
  }

  // An item with no partner in the other file: its side has path, item and index only, and the
  // other side is null.
  void onlyIn(const Game& game, int section, int item, bool inA) {
    const std::string side = "{" + itemJson(game, section, item) + "}";
    differences.add("{\"section\": " + jsonString(sectionDef(section).label) + ", \"a\": " +
                    (inA ? side : "null") + ", \"b\": " + (inA ? "null" : side) + "}");
  }
};

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    // ASCII control bytes, the quote, the backslash and 0x7F are escaped; all other bytes are
    // copied only as whole UTF-8 sequences.
    if (c < 0x20 || c == '"' || c == '\\' || c == 0x7F) {
      appendEscape(out, c);
      ++at;
      continue;
    }
    const std::size_t length = utf8Length(text.substr(at));
    // A length of 0 marks a byte that starts no valid sequence: that byte alone becomes U+FFFD and
    // the scan moves on by one, so each such byte gives one replacement.
    if (length == 0) {
      appendUtf8(out, kReplacement);
      ++at;
      continue;
    }
    out.append(text.substr(at, length));
    at += length;
  }
  out += "\"";
  return out;
}

std::string jsonGameText(std::string_view cp437) {
  return jsonString(gameTextForTerminal(cp437));
}

std::string_view dataTypeName(int type) {
  return isDataType(type) ? dataType(type).name : std::string_view("None");
}

void JsonFields::useItem(int itemSection, int itemIndex) {
  // Names are rebuilt only when the item changes, so a run of fields of one item builds them once.
  if (itemSection == section && itemIndex == item) return;
  section = itemSection;
  item = itemIndex;
  itemPath = std::string(sectionDef(section).label) + "/" + itemPathName(game, section, item) + "/";
  itemName = jsonGameText(trimText(vorn::itemName(game, section, item)));
}

std::string JsonFields::field(const FieldPath& path) {
  useItem(path.section, path.item);
  const int type = (*sectionDef(path.section).fields)[path.field].type;
  return "{\"path\": " + jsonGameText(itemPath + fieldPathName(path.section, path.field)) +
         ", \"section\": " + jsonString(sectionDef(path.section).label) +
         ", \"item\": " + itemName + ", \"index\": " + std::to_string(path.item) +
         ", \"field\": " + jsonString(fieldPathLabel(path.section, path.field)) +
         ", \"fieldIndex\": " + std::to_string(path.field) +
         ", \"type\": " + jsonString(dataTypeName(type)) +
         ", \"text\": " + jsonGameText(fullValueText(game, path)) +
         ", \"raw\": " + jsonString(rawValueText(game, path)) + "}";
}

std::string JsonFields::side(const FieldPath& path) {
  useItem(path.section, path.item);
  return "{\"path\": " + jsonGameText(itemPath + fieldPathName(path.section, path.field)) +
         ", \"item\": " + itemName + ", \"index\": " + std::to_string(path.item) +
         ", \"text\": " + jsonGameText(fullValueText(game, path)) +
         ", \"raw\": " + jsonString(rawValueText(game, path)) + "}";
}

JsonListing listJson(const Game& game, std::string_view scope) {
  const PathNames listing = listPathNames(game, scope);
  if (!listing.error.empty()) return {{}, listing.error};
  const std::size_t slash = scope.find('/');
  // Once listPathNames reports no error, a non-empty scope names a known section, so section is
  // set wherever it is read below.
  const std::optional<int> section = findSection(scope.substr(0, slash));
  std::string document = "[";
  for (std::size_t i = 0; i < listing.names.size(); ++i) {
    document += i == 0 ? "\n  " : ",\n  ";
    document += "{\"name\": " + jsonGameText(listing.names[i]) + ", \"kind\": ";
    const std::string index = std::to_string(i);
    if (scope.empty()) {
      document += "\"section\"}";
    } else if (slash == std::string_view::npos) {
      document += "\"item\", \"index\": " + index + "}";
    } else {
      // Field names are listed for each field index from 0 in order, so position i is the field
      // index whose type is looked up.
      const int type = (*sectionDef(*section).fields)[static_cast<int>(i)].type;
      document +=
          "\"field\", \"index\": " + index + ", \"type\": " + jsonString(dataTypeName(type)) + "}";
    }
  }
  document += listing.names.empty() ? "]\n" : "\n]\n";
  return {document, {}};
}

int writeDiffJson(const Game& a, const Game& b, const std::string& nameA, const std::string& nameB,
                  std::ostream& out) {
  const ReadBatch batchA(a.file);
  const ReadBatch batchB(b.file);
  out << "{\"a\": " << jsonString(nameA) << ", \"b\": " << jsonString(nameB)
      << ", \"differences\": [";
  DiffJson diff{JsonFields(a), JsonFields(b), {out}};
  // Within each section, A's items come in index order, each compared with its partner or reported
  // alone, and then B's unpaired items.
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    const ItemPairing pairing = pairItems(a, b, section);
    for (int i = 0; i < a.itemCount(section); ++i) {
      if (pairing.partnerInB[i] < 0) {
        diff.onlyIn(a, section, i, true);
      } else {
        diff.items(section, i, pairing.partnerInB[i]);
      }
    }
    for (const int j : pairing.onlyInB) diff.onlyIn(b, section, j, false);
  }
  diff.differences.close();
  out << "}\n";
  return diff.differences.count;
}

}  // namespace vorn
