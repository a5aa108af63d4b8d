#include "values/script_list.h"

#include <cstdint>

#include "values/script.h"

namespace vorn {

namespace {

constexpr const char* kNoScript = "[No script actions]";
constexpr const char* kFreeSpace = "[Available script space]";

}  // namespace

// A script or a run of free words that would need more lines than the limit ends at the
// last line that fits.
std::vector<std::string> scriptListing(const Game& game, int section, int item, int field,
                                       int limit) {
  std::vector<std::string> lines;
  const std::uint32_t paragraph = scriptParagraph(game, section, item, field);
  if (paragraph != 0) {
    const int last = lastScriptStep(game, paragraph, limit);
    for (int n = 0; n <= last; ++n) lines.push_back(scriptStepText(game, paragraph, n, false));
    // Filler words right behind the last step are free space for a longer script.
    for (int n = last + 1; n < limit && readScriptWord(game, paragraph, n) == kScriptFillerWord;
         ++n) {
      lines.push_back(kFreeSpace);
    }
  }
  if (lines.empty()) lines.push_back(kNoScript);
  return lines;
}

}  // namespace vorn
