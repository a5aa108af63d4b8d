// Finding the game file from the command line and telling which release it is, as start-up
// and every command that opens the file do.
#pragma once

#include <string>
#include <vector>

#include "model/game.h"

namespace vorn {

struct GameFileName {
  std::string name;  // upper case, without directory
  std::string path;  // full path
};

// The game file the first argument names, or VORN2.EXE in the current directory when there
// is none (or it names a directory).
GameFileName gameFileName(const std::vector<std::string>& args);

std::string identificationError(const std::string& gameFileName);

// The checks after the open: the release must be known (by the file's own name, else by the
// name VORN2.EXE) and the file must hold its tables. Sets game.versionIndex; returns the
// error line, or an empty text when the file can be edited.
std::string identifyGameFile(Game& game, const std::string& gameFileName);

}  // namespace vorn
