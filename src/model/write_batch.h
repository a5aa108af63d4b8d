// The writes of one command (a set of assignments, a profile), all or nothing even when the
// process dies at any instant. While a WriteBatch lives, the game file's reads and writes go
// to a copy of the file in its directory (the directory of the file itself when the name
// given is a symbolic link); commit() flushes the copy to disk and renames it over the game
// file, with the file's permissions and owner. Every value is still written by GameFile's
// own positioned write: the batch only changes which file that write reaches.
//
// A file with more than one name (hard links) cannot be replaced without parting its names,
// so it is changed in place; so is a file whose copy cannot be made beside it (a directory
// that does not take new files, a full disk) or could not keep its owner. Then a batch that
// is cut short by SIGKILL or a crash stays cut short.
//
// Signals that would end the program are held back from the start of the batch to its end,
// so that they take effect only after it: after the rename (or the removal of the copy when
// the batch fails or is not committed), or in place after the last write.
#pragma once

#include <string>

#include "model/game_file.h"
#include "platform/deferred_signals.h"
#include "platform/file_replacement.h"

namespace vorn {

class WriteBatch {
 public:
  // Throws IoError when the game file was removed or cut short since it was opened.
  explicit WriteBatch(GameFile& file);
  // Without commit() the game file stays as it was (except in place) and the copy is removed.
  ~WriteBatch();
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;

  // Makes every write of the batch the game file's content; throws IoError when that fails,
  // leaving the game file as it was.
  void commit();
  bool inPlace() const { return inPlace_; }

 private:
  bool makeCopy();
  void dropCopy();

  const DeferredSignals deferred_;  // first, so that it ends last
  GameFile& file_;
  TemporaryFile copy_;
  std::string target_;   // the game file's own name, links resolved
  int originalFd_ = -1;  // the game file, while the writes go to the copy
  bool inPlace_ = true;
  bool committed_ = false;
};

}  // namespace vorn
