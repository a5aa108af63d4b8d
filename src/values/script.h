// Decoding of the animation scripts that AnimScript fields point to.
#pragma once

#include <cstdint>
#include <string>

#include "model/game.h"

namespace vorn {

struct ScriptStep {
  int opcode;    // top 4 bits of the word
  int argument;  // low 12 bits, above 2048 taken as negative
};

inline constexpr std::uint16_t kScriptFillerWord = 0xF314;

std::uint32_t scriptParagraph(const Game& game, int section, int item, int field);
ScriptStep readScriptStep(const Game& game, std::uint32_t paragraph, int n);
std::uint16_t readScriptWord(const Game& game, std::uint32_t paragraph, int n);
// The index of the script's last step (the first that ends it, or one of an unknown
// opcode), looked for among the first stepLimit steps only: a script that none of them ends
// gives stepLimit - 1. Nothing the editor shows needs more, and a file padded with steps
// that never end would otherwise be read to its end at every display. -1 when paragraph is 0.
int lastScriptStep(const Game& game, std::uint32_t paragraph, int stepLimit);
std::string scriptStepText(const Game& game, std::uint32_t paragraph, int n, bool shortForm);
// The short texts of the steps up to the last, each followed by a blank, cut at 255
// characters; "None" when there are none. Reads no step beyond those it shows.
std::string scriptText(const Game& game, int section, int item, int field);

}  // namespace vorn
