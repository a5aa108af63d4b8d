// A rules dump of any text read into a sample game with --load-rules: it writes all or
// nothing, only bytes of the fields of the tables, and what it leaves is a fixed point: the
// game's own dump, read back, changes no byte.
#include <sstream>
#include <string>
#include <vector>

#include "builder/game_file_builder.h"
#include "cli/commands.h"
#include "fuzz/scratch_game.h"
#include "fuzz/targets.h"
#include "model/catalogue.h"
#include "model/game_file.h"

namespace vorn::fuzz {

namespace {

constexpr int kSampleRelease = 3;

ScratchGame& sampleGame() {
  static ScratchGame scratch(builder::makeSampleImage(kSampleRelease));
  return scratch;
}

// The bytes of every field of every item of the release's tables.
const std::vector<bool>& fieldBytes() {
  static const std::vector<bool> bytes = [] {
    const Game& game = sampleGame().game;
    std::vector<bool> inField(sampleGame().original().size(), false);
    for (int section = kFirstSection; section <= kLastSection; ++section) {
      for (int item = 0; item < game.itemCount(section); ++item) {
        for (int field = 0; field <= lastFieldIndex(section); ++field) {
          const std::uint32_t first = fieldAddress(game, section, item, field);
          const int width = std::max(1, fieldWidth(section, field));
          for (int b = 0; b < width; ++b) inField.at(first + b) = true;
        }
      }
    }
    return inField;
  }();
  return bytes;
}

int loadRules(const std::string& text, bool partial) {
  std::istringstream in(text);
  std::ostringstream out;
  std::ostringstream err;
  return loadRulesCommand(sampleGame().path(), std::string("-"), partial, false, in, out, err);
}

}  // namespace

void checkRulesLoad(Input input) {
  ScratchGame& scratch = sampleGame();
  scratch.restore();
  const bool partial = !input.empty() && input[0] % 2 == 1;
  const std::string text(reinterpret_cast<const char*>(input.data()), input.size());
  const int status = loadRules(text, partial);
  const std::vector<std::uint32_t> changed = changedOffsets(scratch.original(), scratch.read());
  if (status != 0 && status != 1) {
    throw PropertyViolation("--load-rules ended with status " + std::to_string(status));
  }
  if (status == 1 && !changed.empty()) {
    throw PropertyViolation("a refused --load-rules changed the game file");
  }
  for (const std::uint32_t offset : changed) {
    if (!fieldBytes().at(offset)) {
      throw PropertyViolation("--load-rules changed byte " + std::to_string(offset) +
                              ", which is in no field");
    }
  }
  // The sample's own dump is a fixed point (the tests show it); a changed file must be one.
  if (changed.empty()) return;
  // The file under the name is the one the load left (a batch renames a new file over it).
  const std::vector<std::uint8_t> loaded = scratch.read();
  std::ostringstream dump;
  std::ostringstream err;
  if (dumpCommand(scratch.path(), std::string("-"), dump, err) != 0 ||
      loadRules(dump.str(), false) != 0) {
    throw PropertyViolation("the game's own dump was refused: " + err.str());
  }
  if (!changedOffsets(loaded, scratch.read()).empty()) {
    throw PropertyViolation("the game's own dump, read back, changed the game file");
  }
}

}  // namespace vorn::fuzz
