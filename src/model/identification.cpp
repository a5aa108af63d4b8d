#include "model/identification.h"

#include "base/text.h"
#include "model/versions.h"
#include "platform/paths.h"

namespace vorn {

GameFileName gameFileName(const std::vector<std::string>& args) {
  GameFileName file{std::string(kDefaultGameFileName), fullPath(kDefaultGameFileName)};
  if (args.empty()) return file;
  const std::string name = fileNamePart(args.front());
  if (name.empty()) return file;
  return {upperCase(name), fullPath(args.front())};
}

std::string identificationError(const std::string& gameFileName) {
  return "ERROR: Cannot identify the Vorn 2 version of the file \"" + gameFileName + "\".";
}

std::string identifyGameFile(Game& game, const std::string& gameFileName) {
  game.versionIndex = identifyVersion(game.file, gameFileName);
  if (game.versionIndex < 0 && gameFileName != kDefaultGameFileName) {
    game.versionIndex = identifyVersion(game.file, kDefaultGameFileName);
  }
  if (game.versionIndex < 0) return identificationError(gameFileName);
  // The editor writes only inside the tables of the release; a file too short to hold
  // them is refused rather than written past its end.
  const std::uint32_t needed = requiredFileSize(game.version());
  if (game.file.size() < needed) {
    const std::string key(game.version().key);
    game.versionIndex = -1;
    return "ERROR: \"" + gameFileName + "\" is too short for version " + key + " (needs " +
           std::to_string(needed) + " bytes).";
  }
  game.file.setRequiredSize(needed);
  return {};
}

}  // namespace vorn
