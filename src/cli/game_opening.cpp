#include "cli/game_opening.h"

#include <unistd.h>

#include <ostream>

#include "model/identification.h"
#include "platform/paths.h"
#include "platform/terminal_text.h"

namespace vorn {

namespace {

// Standard output or standard error that leads to the game file itself (a shell's
// "1<>VORN2.EXE") would write the command's text into it: the command is refused before it
// writes anything. Standard error then takes no message either.
bool standardStreamsAvoid(Game& game, std::ostream& err) {
  const FileIdentity gameFile = game.file.identity();
  if (descriptorIdentity(STDERR_FILENO) == gameFile) {
    game.file.close();
    return false;
  }
  if (descriptorIdentity(STDOUT_FILENO) == gameFile) {
    err << "vorn2edit: standard output is the game file \"" << userTextForTerminal(game.file.path())
        << "\": nothing written\n";
    game.file.close();
    return false;
  }
  return true;
}

}  // namespace

bool openGame(Game& game, const std::string& argument, Access access, std::ostream& err,
              std::string* gameFilePath) {
  GameFileName name = gameFileName({argument});
  // A directory argument would make the editor fall back to VORN2.EXE here; a command
  // names its file, so that file or nothing.
  if (fileNamePart(argument).empty()) name.path = fullPath(argument);
  const bool opened =
      access == Access::ReadOnly ? game.file.openReadOnly(name.path) : game.file.open(name.path);
  if (!opened) {
    err << userTextForTerminal("Error opening \"" + name.path + "\".") << "\n";
    if (access == Access::ReadWrite && game.file.openReadOnly(name.path)) {
      game.file.close();
      err << "vorn2edit: the game file is write-protected; this command writes into it\n";
    }
    return false;
  }
  if (!standardStreamsAvoid(game, err)) return false;
  const std::string error = identifyGameFile(game, name.name);
  if (!error.empty()) {
    game.file.close();
    err << userTextForTerminal(error) << "\n";
    return false;
  }
  if (gameFilePath != nullptr) *gameFilePath = name.path;
  return true;
}

std::string plural(int n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace vorn
