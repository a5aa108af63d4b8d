// Opening the game file for a command of the command line: found and identified as the
// editor does at start-up, with the editor's error lines on the command's error stream.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "model/game.h"

namespace vorn {

// The name that stands for standard input or output where a command takes a file.
inline constexpr std::string_view kStandardStream = "-";

enum class Access { ReadOnly, ReadWrite };

// Opens and identifies the game file named by argument as start-up does (the file's own
// name first, then "VORN2.EXE", and the check that the file holds the release's tables).
// Prints the editor's error line on err and returns false when that fails. gameFilePath
// receives the full path, beside which the rules dump and the profile are placed.
bool openGame(Game& game, const std::string& argument, Access access, std::ostream& err,
              std::string* gameFilePath = nullptr);

// "1 value", "2 values".
std::string plural(int n, std::string_view word);

}  // namespace vorn
