/*
 * Reads a profile into the game. Each public reader passes readProfileLines a function that
 * delivers the lines from text, a file or a descriptor; readProfileLines holds a ReadBatch on the
 * game file for the whole read and numbers the lines from 1. handleLine drops blanks and remarks,
 * follows section headers in ReaderState, and gives value lines to handleValueLine, which finds
 * the item with findProfileItem and writes the numbers with applyProfileValues. Every line that
 * cannot be used goes into the report with its number and reason.
 */
#include "ini/profile_reader.h"

#include "ini/ini_escape.h"
#include "ini/number_syntax.h"
#include "values/value_text.h"

namespace vorn {

namespace {

// One state is shared by all lines, so a section header stays in force until the next one.
struct ReaderState {
  Game& game;
  std::string section;  // the current section name; empty before the first header
  ProfileLoadReport report;
  int lineNumber = 0;
};

bool sameName(std::string_view a, std::string_view b) {
  return upperCase(a) == upperCase(b);
}

void skip(ReaderState& state, int lineNumber, ProfileSkip reason) {
  state.report.skipped.push_back({lineNumber, reason});
}

void handleValueLine(ReaderState& state, int lineNumber, std::string_view line) {
  const std::size_t equals = line.find('=');
  // handleLine passes only lines holding "=", so equals is never npos here: "Tank = 100, 20" gives
  // key "Tank" and values "100, 20".
  const std::string key = trimText(line.substr(0, equals));
  const std::string values = trimText(line.substr(equals + 1));
  const bool construct = sameName(state.section, constructKeySet.sectionName);
  const bool combat = sameName(state.section, combatKeySet.sectionName);
  if (!construct && !combat) return skip(state, lineNumber, ProfileSkip::OtherSection);
  int section = kUnits;
  int item = findProfileItem(state.game, kUnits, key);
  // Structures have build values but no combat values; a unit of the same name wins.
  if (item < 0 && construct) {
    section = kStructures;
    item = findProfileItem(state.game, kStructures, key);
  }
  if (item < 0) return skip(state, lineNumber, ProfileSkip::UnknownName);
  const int written = applyProfileValues(state.game, section, item, values,
                                         construct ? constructKeySet : combatKeySet);
  // A line that wrote nothing was of no use, as surely as one with a misspelt name.
  if (written == 0) return skip(state, lineNumber, ProfileSkip::NoNumber);
  // written is at least 1 here, so valuesWritten counts fields actually stored.
  state.report.valuesWritten += written;
}

void handleLine(ReaderState& state, int lineNumber, std::string_view raw) {
  std::string line = trimText(raw);
  // A remark starting after text is cut off as well: "Tank=5 ; cheap" becomes "Tank=5". Written
  // names cannot be cut this way, since profileName escapes ";".
  if (line.empty() || line.front() == ';') return;
  const std::size_t remark = line.find(';');
  if (remark != std::string::npos) {
    line = trimText(std::string_view(line).substr(0, remark));
    if (line.empty()) return;
  }
  const std::size_t close = line.find(']');
  if (line.front() == '[' && close != std::string::npos) {
    state.section = trimText(std::string_view(line).substr(1, close - 1));
    return;
  }
  if (line.find('=') == std::string::npos) return skip(state, lineNumber, ProfileSkip::NoEquals);
  if (state.section.empty()) return skip(state, lineNumber, ProfileSkip::NoSection);
  handleValueLine(state, lineNumber, line);
}

// Runs read with a handler that feeds each line it gives to the profile's line handling.
template <typename Read>
ProfileLoadReport readProfileLines(Game& game, Read read) {
  const ReadBatch batch(game.file);
  ReaderState state{game, {}, {}};
  // For a missing or non-regular file read hands over no lines, so the report holds only that
  // result.
  state.report.file = read([&state](std::string_view line) {
    ++state.lineNumber;
    handleLine(state, state.lineNumber, line);
  });
  return std::move(state.report);
}

}  // namespace

std::string_view skipReasonText(ProfileSkip reason) {
  switch (reason) {
    case ProfileSkip::NoSection:
      return "no section header before it";
    case ProfileSkip::NoEquals:
      return "no \"=\"";
    case ProfileSkip::OtherSection:
      return "section is neither Construct nor Combat";
    case ProfileSkip::UnknownName:
      return "no unit or structure has that name";
    case ProfileSkip::NoNumber:
      return "no value is a number";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

ProfileLoadReport readProfile(Game& game, std::string_view text) {
  return readProfileLines(game, [&](const LineHandler& onLine) {
    forEachLine(text, kProfileLineRules, onLine);
    return TextFileRead::Done;
  });
}

ProfileLoadReport readProfileFile(Game& game, const std::string& path) {
  return readProfileLines(game, [&](const LineHandler& onLine) {
    return forEachLineOfFile(path, kProfileLineRules, onLine);
  });
}

ProfileLoadReport readProfileDescriptor(Game& game, int fd, const std::string& name) {
  return readProfileLines(game, [&](const LineHandler& onLine) {
    forEachLineOf(fd, name, kProfileLineRules, onLine);
    return TextFileRead::Done;
  });
}

int findProfileItem(const Game& game, int section, std::string_view key) {
  const std::string wanted = upperCase(key);
  const int count = game.itemCount(section);
  for (int item = 0; item < count; ++item) {
    // key is compared with the escaped form of each name, as the writer produced it; with
    // duplicate names the lowest index wins.
    if (upperCase(profileName(itemName(game, section, item))) == wanted) return item;
  }
  return -1;
}

int applyProfileValues(Game& game, int section, int item, std::string_view text,
                       const ProfileKeySet& keys) {
  int written = 0;
  std::size_t at = 0;
  const auto isSeparator = [](char c) { return c == ' ' || c == ','; };
  // k advances once per word, numeric or not, so positions count: "100,x,30" writes fields 0 and 2
  // and returns 2. Runs of separators collapse, so "100,,30" writes fields 0 and 1; words beyond
  // fieldCount are ignored.
  for (int k = 0; k < keys.fieldCount; ++k) {
    while (at < text.size() && isSeparator(text[at])) ++at;
    if (at >= text.size()) break;
    const std::size_t start = at;
    while (at < text.size() && !isSeparator(text[at])) ++at;
    const std::optional<std::int32_t> number = parseProfileNumber(text.substr(start, at - start));
    if (!number) continue;
    writeField(game, fieldWrite(game, section, item, keys.fields[k], *number));
    ++written;
  }
  return written;
}

}  // namespace vorn
