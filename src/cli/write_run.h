// The end of every command that changes the game file: its checked writes made as one
// batch (see WriteBatch), all or nothing, and reported; or, for a dry run, only shown.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "model/game.h"

namespace vorn {

// How a command's writes are made and reported.
struct WriteRun {
  // Nothing is written: the game file (which may be open read-only) stays as it is, and
  // no copy of it is made beside it. The writes are made to a private temporary copy, and
  // every field whose bytes they change is printed on changes.
  bool dryRun = false;
  std::ostream* changes = nullptr;  // the dry run's lines (standard output)
  std::ostream* summary = nullptr;  // when set, the summary line (standard error)
};

// How many values the writes stored, and how many of those changed a byte of the file.
struct WriteCount {
  int written = 0;
  int changed = 0;
};

// Makes writes, in order, as one batch (nothing at all when there are none), or for a dry
// run shows them; then prints "vorn2edit: " and summaryText on run.summary.
WriteCount applyWrites(Game& game, const std::vector<FieldWrite>& writes, const WriteRun& run = {});

// The same for a command that makes its writes as it goes (a profile read line by line):
// write makes them with writeField into the game it is given, which is game or, for a dry
// run, the private copy. Nothing is printed; the batch is kept when a value was written.
WriteCount runWrites(Game& game, const std::function<void(Game&)>& write, const WriteRun& run);

// "27 values written, 26 changed", or for a dry run "27 values would be written, 26 would
// change".
std::string summaryText(const WriteCount& count, bool dryRun);

// One line per field whose bytes differ between before and after (the same release, one
// the other's copy): "Section / Item / Field: A -> B" as --diff prints it, with the full
// value texts, or the raw forms (rawValueText) when the texts are the same.
std::vector<std::string> changedFieldLines(const Game& before, const Game& after);

}  // namespace vorn
