// A rules dump, edited by hand or made from another release, applied to a game file: every
// field line whose value differs from the value text the file's own dump would write is
// read as --set reads a value, and the writes are checked against each other as one batch.
// Lines equal to what the file holds write nothing, so the file's own dump, loaded back,
// changes no byte.
//
// Lines are placed as the dump writes them: sections by their comment lines, in catalogue
// order; items by their names as the dump writes them, or failing that as the command line
// prints them (the k-th item of a name in the dump is the k-th item of that name in the
// section, so repeated names go by position); fields by
// label (trimmed, a..z without regard to case, a trailing "*" optional), a label that the
// table repeats taking the next of its fields in table order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/planned_values.h"
#include "ini/rules_reader.h"
#include "model/game.h"

namespace vorn {

struct RulesLineNote {
  int line = 0;  // counted from 1
  std::string text;
};

enum class RulesNoteKind {
  Refused,   // a value that cannot be written: nothing is
  Unplaced,  // a line that names nothing here: the rest is written only with --partial
};

// Told of each note as its line is read, so that no note is kept: a dump of any length
// takes memory for its writes only, which are at most one per field.
using RulesNoteHandler = std::function<void(RulesNoteKind, const RulesLineNote&)>;

struct RulesLoad {
  RulesLoad(const Game& loadedGame, RulesNoteHandler noteHandler)
      : game(loadedGame), onNote(std::move(noteHandler)) {}

  const Game& game;
  RulesNoteHandler onNote;
  RulesReader reader;
  PlannedValues planned;
  std::vector<FieldWrite> writes;
  int refused = 0;
  int unplaced = 0;
  int lineNumber = 0;

  // The current section's items by their names as the dump writes them, in index order,
  // and how many of each of those names the dump has given so far.
  std::unordered_map<std::string, std::vector<int>> itemsByName;
  std::unordered_map<std::string, std::size_t> namesSeen;
  int item = -1;                 // the current item; -1 before the first or when unplaced
  bool itemUnplaced = false;     // the current item's lines are skipped silently
  std::vector<bool> fieldsDone;  // the fields of the current item that a line has named

  // Reads the next line of the dump (without its line end).
  void readLine(std::string_view line);

 private:
  void startSection(int section);
  void startItem(std::string_view name);
  void fieldLine(std::string_view label, std::string_view value);
  int nextField(std::string_view label);
  void note(RulesNoteKind kind, std::string text);
};

}  // namespace vorn
