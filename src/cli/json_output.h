// The command line's output for programs (--json): one JSON document per command, in UTF-8.
// Game texts are code page 437 bytes: they are given as the Unicode characters of their
// glyphs, as the human output prints them, so that every byte of a name or value reads
// back as itself (see cp437FromTerminalText).
//
// A field is the object
//   {"path": "Units/Trike/Cost", "section": "Units", "item": "Trike", "index": 0,
//    "field": "Cost", "fieldIndex": 24, "type": "Word", "text": "150", "raw": "150"}
// where "path" names this field alone (as --get prints each field of a path with "*",
// whatever path was given), "item" is the item's name (trimmed; an
// item that its name would not find is still given by that name, the path says "#N"),
// "field" the label as paths show it, "type" the name of the field's data type, "text" the
// full value text and "raw" the stored value as --get --raw prints it (a string: what --set
// takes back).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "model/game.h"

namespace vorn {

// text (UTF-8) as a JSON string, quotes included: '"' and '\' escaped, control characters
// as \n, \t and the like or \u00XX. Bytes that are not UTF-8 are given as U+FFFD.
std::string jsonString(std::string_view text);

// A game text as a JSON string of its glyphs.
std::string jsonGameText(std::string_view cp437);

// The name of a data type, as the editor's code calls it ("Word", "Ownership").
std::string_view dataTypeName(int type);

// The objects of fields of one game, one line each (no line end). The item's names are
// made once for a run of fields of one item: finding whether a name leads back to its item
// looks at every name of the section.
struct JsonFields {
  explicit JsonFields(const Game& fieldsGame) : game(fieldsGame) {}

  const Game& game;
  int section = -1;
  int item = -1;
  std::string itemPath;  // "Section/ITEM/" as the paths give it, not yet JSON
  std::string itemName;  // the item's name as a JSON string

  // The field object that --get --json prints.
  std::string field(const FieldPath& path);
  // {"path", "item", "index", "text", "raw"}: one file's side of a difference.
  std::string side(const FieldPath& path);

 private:
  void useItem(int itemSection, int itemIndex);
};

// The document of --list --json for scope (see listPathNames): an array of
//   {"name": "Units", "kind": "section"}
//   {"name": "Trike", "kind": "item", "index": 0}
//   {"name": "Cost", "kind": "field", "index": 24, "type": "Word"}
// one a line; an item's name is the one --list prints ("#N" where the name would not find
// it). Empty, with error set, when scope names nothing.
struct JsonListing {
  std::string document;
  std::string error;
};
JsonListing listJson(const Game& game, std::string_view scope);

// Writes the document of --diff --json: an object
//   {"a": FILE_A, "b": FILE_B, "differences": [...]}
// whose differences are, in --diff's order, for a field whose value text differs
//   {"section": ..., "field": ..., "fieldIndex": ..., "type": ..., "a": SIDE, "b": SIDE}
// with SIDE {"path", "item", "index", "text", "raw"} of each file, and for an item found in
// one file only {"section": ..., "a": {"path", "item", "index"}, "b": null} (or "a" null).
// Returns the number of differences.
int writeDiffJson(const Game& a, const Game& b, const std::string& nameA, const std::string& nameB,
                  std::ostream& out);

}  // namespace vorn
