// Profile text of any bytes read into a game whose unit and structure names may be any
// bytes too: the reader may only write the fields that a key of the Construct or Combat
// section names, and the profile the game's own names make reads back into the same bytes.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "builder/game_file_builder.h"
#include "fuzz/scratch_game.h"
#include "fuzz/targets.h"
#include "ini/profile.h"
#include "ini/profile_reader.h"
#include "model/catalogue.h"
#include "model/game_file.h"
#include "values/value_text.h"

namespace vorn::fuzz {

namespace {

constexpr int kSampleRelease = 3;         // 1.07-US: 27 units, 19 structures, all named
constexpr std::uint32_t kNameSlot = 101;  // a name of at most 100 bytes and its zero
constexpr std::uint32_t kNameSlots = 27 + 19;

void allowKeySet(std::vector<bool>& allowed, const Game& game, int section,
                 const ProfileKeySet& keys) {
  for (int item = 0; item < game.itemCount(section); ++item) {
    for (int k = 0; k < keys.fieldCount; ++k) {
      const int field = keys.fields[k];
      const std::uint32_t address = fieldAddress(game, section, item, field);
      for (int b = 0; b < fieldWidth(section, field); ++b) allowed.at(address + b) = true;
    }
  }
}

// Construct lines name units or structures; Combat lines only units.
std::vector<bool> profileFieldBytes(const Game& game, std::size_t fileSize) {
  std::vector<bool> allowed(fileSize, false);
  allowKeySet(allowed, game, kUnits, constructKeySet);
  allowKeySet(allowed, game, kUnits, combatKeySet);
  allowKeySet(allowed, game, kStructures, constructKeySet);
  return allowed;
}

struct ProfileTarget {
  ScratchGame scratch{builder::makeSampleImage(kSampleRelease), kNameSlot* kNameSlots};
  std::vector<bool> allowed = profileFieldBytes(scratch.game, scratch.original().size());
};

ProfileTarget& profileTarget() {
  static ProfileTarget target;
  return target;
}

// An input that begins with a zero byte gives names first: a count, then per name a length
// (up to 100) and its bytes; the names go to units 0, 1, ... and then structures, in slots
// behind the tables. The rest of the input is the profile text.
std::vector<std::uint8_t> renamedImage(const ProfileTarget& target, Input& input) {
  std::vector<std::uint8_t> bytes = target.scratch.original();
  if (input.empty() || input[0] != 0) return bytes;
  input = input.subspan(1);
  const Game& game = target.scratch.game;
  const std::uint32_t slots = static_cast<std::uint32_t>(bytes.size()) - kNameSlot * kNameSlots;
  std::uint32_t count = input.empty() ? 0 : input[0] % (kNameSlots + 1);
  input = input.subspan(input.empty() ? 0 : 1);
  for (std::uint32_t n = 0; n < count && !input.empty(); ++n) {
    const std::size_t length = std::min<std::size_t>(input[0] % kNameSlot, input.size() - 1);
    const std::uint32_t at = slots + n * kNameSlot;
    std::copy_n(input.begin() + 1, length, bytes.begin() + at);
    input = input.subspan(length + 1);
    const int section = n < 27 ? kUnits : kStructures;
    const int item = static_cast<int>(n < 27 ? n : n - 27);
    const std::uint32_t reference = offsetToReference(game, at);
    const std::uint32_t field = fieldAddress(game, section, item, sectionDef(section).nameField);
    for (int b = 0; b < 4; ++b) bytes[field + b] = byteOf(reference, b);
  }
  return bytes;
}

// True when no two units or structures share a name, also once trimmed and with a..z
// folded (items that share a name share its profile lines).
bool namesAreDistinct(const Game& game) {
  std::set<std::string> taken;
  for (int section : {kUnits, kStructures}) {
    for (int item = 0; item < game.itemCount(section); ++item) {
      const std::string name = itemName(game, section, item);
      if (!taken.insert(upperCase(name)).second) return false;
      if (trimText(name) != name && !taken.insert(upperCase(trimText(name))).second) return false;
    }
  }
  return true;
}

void checkOwnProfileReadsBack(ProfileTarget& target, const std::vector<std::uint8_t>& before) {
  const std::string text = profileText(target.scratch.game);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    const bool lineEnd = c == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
    if (lineEnd) {
      ++at;
    } else if (c < 32 || c == 127) {
      throw PropertyViolation("the profile holds byte " + std::to_string(c) + " at " +
                              std::to_string(at));
    }
  }
  if (!namesAreDistinct(target.scratch.game)) return;
  readProfile(target.scratch.game, text);
  if (!changedOffsets(before, target.scratch.read()).empty()) {
    throw PropertyViolation("saving and loading the profile changed the game file");
  }
}

}  // namespace

void checkProfileReader(Input input) {
  ProfileTarget& target = profileTarget();
  const std::vector<std::uint8_t> before = renamedImage(target, input);
  target.scratch.write(before);
  checkOwnProfileReadsBack(target, before);

  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const ProfileLoadReport report = readProfile(target.scratch.game, text);
  const std::vector<std::uint8_t> after = target.scratch.read();
  for (std::uint32_t offset : changedOffsets(before, after)) {
    if (offset >= target.allowed.size() || !target.allowed[offset]) {
      throw PropertyViolation("the profile changed byte " + hexText(4, offset, false) +
                              ", which no profile key names");
    }
  }
  int previous = 0;
  for (const SkippedProfileLine& line : report.skipped) {
    if (line.lineNumber <= previous) {
      throw PropertyViolation("skipped line " + std::to_string(line.lineNumber) +
                              " reported after line " + std::to_string(previous));
    }
    previous = line.lineNumber;
  }
}

}  // namespace vorn::fuzz
