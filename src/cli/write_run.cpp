/*
 * Makes a command's field writes either on the game file inside one WriteBatch or, for a dry run,
 * on a private temporary copy, and reports them. WriteCounter hooks the game's onFieldWrite
 * callback for as long as it lives and counts the values stored and the values changed. runWrites
 * hands the write function either the real game or the copy. After a dry run, changedFieldLines
 * compares the original with the copy field by field, and the lines are printed only once the copy
 * is gone. applyWrites turns a list of FieldWrites into such a function and prints the summary.
 */
#include "cli/write_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "cli/field_path.h"
#include "cli/game_diff.h"
#include "cli/game_opening.h"
#include "cli/value_forms.h"
#include "model/catalogue.h"
#include "model/write_batch.h"
#include "platform/deferred_signals.h"
#include "platform/file_replacement.h"
#include "platform/terminal_text.h"

namespace vorn {

namespace {

// Counts the values writeField stores into game while it lives.
class WriteCounter {
 public:
  explicit WriteCounter(Game& game) : game_(game) {
    // Assigning the hook replaces whatever onFieldWrite held before, so only one counter per game
    // counts at a time.
    game_.onFieldWrite = [this](const FieldChange& change) {
      ++count_.written;
      // A value stored over identical bytes counts as written but not as changed: storing 5 over 5
      // adds 1 to written only.
      if (change.oldValue != change.newValue) ++count_.changed;
    };
  }
  // Clears the hook so that the game never calls the lambda, which captured this, after the
  // counter is destroyed.
  ~WriteCounter() { game_.onFieldWrite = nullptr; }
  // Copying is deleted because the lambda captures this: a copy's destructor would clear the hook
  // that the original still relies on.
  WriteCounter(const WriteCounter&) = delete;
  WriteCounter& operator=(const WriteCounter&) = delete;

  const WriteCount& count() const { return count_; }

 private:
  Game& game_;
  WriteCount count_;
};

// A copy of the game file in the temporary directory, readable and writable by the user
// only, removed when the copy ends; opened as a game of the same release.
struct PrivateCopy {
  TemporaryFile file;
  // game is declared after file, so it is destroyed first, before the temporary file is removed.
  Game game;
};

// Every failure throws IoError carrying the errno text.
void makePrivateCopy(const Game& game, PrivateCopy& copy) {
  std::error_code ignored;
  // When the lookup fails, the error is ignored and the empty path falls back to /tmp below.
  const std::filesystem::path directory = std::filesystem::temp_directory_path(ignored);
  const std::string stem =
      (directory.empty() ? std::string("/tmp") : directory.string()) + "/vorn2edit-dry-run";
  if (const int error = createTemporaryBeside(stem, copy.file)) {
    throw IoError("temporary file: " + std::string(std::strerror(error)));
  }
  // Mode 0600 is set on the open descriptor, before any game bytes are copied in.
  if (::fchmod(copy.file.fd, 0600) != 0) {
    throw IoError("temporary file: " + std::string(std::strerror(errno)));
  }
  game.file.copyInto(copy.file.fd);
  if (!copy.game.file.open(copy.file.path)) {
    throw IoError("temporary file: " + std::string(std::strerror(errno)));
  }
  // The copy is read with the original's release, so that changedFieldLines compares matching
  // layouts.
  copy.game.versionIndex = game.versionIndex;
}

// Compares one field of two games. A flag is compared by its own bit only, since neighbouring
// flags share its byte. Any other field is compared by its bytes over its width.
bool sameBytes(const Game& a, const Game& b, int section, int item, int field) {
  const DataTypeInfo& type = dataType((*sectionDef(section).fields)[field].type);
  if (type.display == Display::FlagName) {
    return readBit(a, section, item, field, type.list.bit) ==
           readBit(b, section, item, field, type.list.bit);
  }
  const int width = clampCount(fieldWidth(section, field));
  return readFieldBytes(a, section, item, field, width) ==
         readFieldBytes(b, section, item, field, width);
}

}  // namespace

WriteCount runWrites(Game& game, const std::function<void(Game&)>& write, const WriteRun& run) {
  if (run.dryRun) {
    WriteCount count;
    std::vector<std::string> lines;
    {
      // A signal that would end the program waits until the copy is removed; the lines are
      // printed after that, since writing into a pipe may wait.
      const DeferredSignals deferred;
      // The copy is declared after deferred, so it is destroyed, and the file removed, before any
      // deferred signal is let through.
      PrivateCopy copy;
      makePrivateCopy(game, copy);
      {
        // The inner scope unhooks the counter before changedFieldLines reads the copy.
        const WriteCounter counter(copy.game);
        write(copy.game);
        count = counter.count();
      }
      // Lines are collected only when there is a stream to print them on.
      if (run.changes != nullptr) lines = changedFieldLines(game, copy.game);
    }
    for (const std::string& line : lines) *run.changes << line << '\n';
    return count;
  }
  // When write throws, commit is never reached. When nothing was written, commit is skipped.
  WriteBatch batch(game.file);
  const WriteCounter counter(game);
  write(game);
  if (counter.count().written > 0) batch.commit();
  return counter.count();
}

WriteCount applyWrites(Game& game, const std::vector<FieldWrite>& writes, const WriteRun& run) {
  WriteCount count;
  if (!writes.empty()) {
    // An empty list skips runWrites altogether, so no copy and no batch are made; the summary
    // still prints, with zero counts.
    count = runWrites(
        game,
        [&](Game& target) {
          // One ReadBatch spans all the writes, made on target, which is the private copy during a
          // dry run.
          const ReadBatch reads(target.file);
          for (const FieldWrite& write : writes) writeField(target, write);
        },
        run);
  }
  if (run.summary != nullptr)
    *run.summary << "vorn2edit: " << summaryText(count, run.dryRun) << '\n';
  return count;
}

std::string summaryText(const WriteCount& count, bool dryRun) {
  if (dryRun) {
    return plural(count.written, "value") + " would be written, " + std::to_string(count.changed) +
           " would change";
  }
  return plural(count.written, "value") + " written, " + std::to_string(count.changed) + " changed";
}

// Item counts are taken from before only. Non-data fields and fields with equal bytes are skipped.
std::vector<std::string> changedFieldLines(const Game& before, const Game& after) {
  const ReadBatch readsBefore(before.file);
  const ReadBatch readsAfter(after.file);
  std::vector<std::string> lines;
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    for (int item = 0; item < before.itemCount(section); ++item) {
      std::string itemPart;
      for (int field = 0; field <= lastFieldIndex(section); ++field) {
        if (!isDataType((*sectionDef(section).fields)[field].type) ||
            sameBytes(before, after, section, item, field)) {
          continue;
        }
        if (itemPart.empty()) {
          // The item's label is built once, at the first differing field of that item, and reused
          // for its later fields.
          itemPart = itemText(before, section, item) + " / ";
        }
        std::string a = gameTextForTerminal(fullValueText(before, {section, item, field}));
        std::string b = gameTextForTerminal(fullValueText(after, {section, item, field}));
        // Different bytes can give the same text, for example a name that differs only in trailing
        // blanks, which the trim removes. The raw forms are then shown, so a line never reads A ->
        // A.
        if (a == b) {
          a = rawValueText(before, {section, item, field});
          b = rawValueText(after, {section, item, field});
        }
        lines.push_back(itemPart + fieldPathLabel(section, field) + ": " + a + " -> " + b);
      }
    }
  }
  return lines;
}

}  // namespace vorn
