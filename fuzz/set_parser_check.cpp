// Command line assignments of any text: the set command writes all of them or none, and
// an accepted assignment writes only the fields that its path names. A path with "*" does
// what its fields named one by one do, and a relative change undone by its opposite
// changes nothing. The same text read as a
// script (--from) does what its assignment lines do on the command line. A dry run ends as
// the set does and changes nothing; and every field the set writes prints its stored number
// (--get --raw) as a value that reads back as the bytes it holds.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "builder/game_file_builder.h"
#include "cli/assignment.h"
#include "cli/commands.h"
#include "cli/field_path.h"
#include "cli/relative_change.h"
#include "fuzz/scratch_game.h"
#include "fuzz/targets.h"
#include "model/catalogue.h"
#include "model/game_file.h"
#include "platform/terminal_text.h"
#include "values/value_parser.h"

namespace vorn::fuzz {

namespace {

constexpr int kSampleRelease = 3;
constexpr std::size_t kMaxAssignments = 4;

ScratchGame& sampleGame() {
  static ScratchGame scratch(builder::makeSampleImage(kSampleRelease));
  return scratch;
}

std::vector<std::string> assignmentLines(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (lines.size() < kMaxAssignments) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// Every field that some reading of an assignment could address: the fields of the path left
// of each "=", and of the path left of an operator character before it. A set may change
// only these, whichever reading it takes.
std::vector<FieldPath> addressedFields(const Game& game, std::string_view text) {
  std::vector<FieldPath> fields;
  const auto add = [&](std::string_view path) {
    const PatternResolution resolution = resolvePathPattern(game, path);
    if (!resolution.pattern) return;
    const std::vector<FieldPath> named = expandPattern(game, *resolution.pattern);
    fields.insert(fields.end(), named.begin(), named.end());
  };
  for (std::size_t equals = text.find('='); equals != std::string_view::npos;
       equals = text.find('=', equals + 1)) {
    add(text.substr(0, equals));
    if (equals > 0 && relativeOperator(text[equals - 1])) add(text.substr(0, equals - 1));
  }
  return fields;
}

struct ByteRange {
  std::uint32_t first;
  std::uint32_t end;
};

struct SetOutcome {
  int status = 0;
  std::vector<std::uint32_t> changed;  // offsets of the game file
  bool allResolve = true;              // every assignment's path names a field
  std::vector<ByteRange> fields;       // the fields the paths name
};

// The lines of a script that are assignments: lines end at LF, a CR before it is dropped,
// blank lines and lines whose first character above code 32 is "#" or ";" are comments.
std::vector<std::string> scriptAssignments(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = std::find_if(line.begin(), line.end(),
                                    [](char c) { return static_cast<unsigned char>(c) > 32; });
    if (first != line.end() && *first != '#' && *first != ';') lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Runs the set command on the restored sample game with the assignments on the command line
// and, when script is given, the script on standard input before them.
SetOutcome runSet(const std::vector<std::string>& assignments,
                  const std::optional<std::string>& script = std::nullopt, bool dryRun = false) {
  ScratchGame& scratch = sampleGame();
  scratch.restore();
  SetOutcome outcome;
  const auto address = [&](const std::string& text) {
    const std::vector<FieldPath> paths = addressedFields(scratch.game, text);
    outcome.allResolve = outcome.allResolve && !paths.empty();
    for (const FieldPath& path : paths) {
      const std::uint32_t first = fieldAddress(scratch.game, path.section, path.item, path.field);
      const auto width =
          static_cast<std::uint32_t>(std::max(1, fieldWidth(path.section, path.field)));
      outcome.fields.push_back({first, first + width});
    }
  };
  if (script) {
    for (const std::string& text : scriptAssignments(*script)) address(text);
  }
  for (const std::string& text : assignments) address(text);
  std::istringstream in(script.value_or(""));
  std::ostringstream out;
  std::ostringstream err;
  outcome.status =
      setCommand(scratch.path(), assignments,
                 script ? std::optional<std::string>("-") : std::nullopt, dryRun, in, out, err);
  outcome.changed = changedOffsets(scratch.original(), scratch.read());
  return outcome;
}

// Nothing changes when the set is refused, and only the bytes of the addressed fields when
// it is accepted.
void checkOutcome(const SetOutcome& outcome) {
  if (outcome.status != 0 && outcome.status != 1) {
    throw PropertyViolation("set ended with status " + std::to_string(outcome.status));
  }
  if (outcome.status == 1) {
    if (!outcome.changed.empty()) {
      throw PropertyViolation("a refused set changed byte " +
                              hexText(4, outcome.changed.front(), false));
    }
    return;
  }
  if (!outcome.allResolve) {
    throw PropertyViolation("set accepted an assignment whose path names no field");
  }
  for (std::uint32_t offset : outcome.changed) {
    bool inside = false;
    for (const ByteRange& range : outcome.fields)
      inside = inside || (offset >= range.first && offset < range.end);
    if (!inside) {
      throw PropertyViolation("set changed byte " + hexText(4, offset, false) +
                              ", outside the fields its paths name");
    }
  }
}

// The most fields a path with "*" may name for checkStarsAndRelativeChanges to spell its
// fields out one by one (Files/*/* names thousands; the fuzzer would crawl).
constexpr std::size_t kMaxSpelledFields = 500;

// The assignment that the same path with kind and value makes; "" for the operator of Set.
std::string assignmentText(const std::string& path, ChangeKind kind, const std::string& value) {
  const std::string operation =
      kind == ChangeKind::Set ? "=" : std::string{operatorSymbol(kind), '='};
  return path + operation + value;
}

// Each assignment line with "*" does what the assignments of each field it names, spelled
// out with the paths --get prints for them, do in that order: the same status and the same
// bytes. And a relative change by a whole number, followed by its opposite, changes no byte
// whether the pair is accepted or refused.
void checkStarsAndRelativeChanges(const std::vector<std::string>& lines) {
  Game& game = sampleGame().game;
  for (const std::string& line : lines) {
    // A set that was accepted replaced the file the game had open.
    sampleGame().restore();
    std::optional<Assignment> assignment;
    {
      const ReadBatch batch(game.file);
      assignment = splitAssignment(game, line).assignment;
    }
    if (!assignment) continue;
    if (!assignment->pattern.isOneField()) {
      std::vector<std::string> spelled;
      {
        const ReadBatch batch(game.file);
        const std::vector<FieldPath> fields = expandPattern(game, assignment->pattern);
        if (fields.size() > kMaxSpelledFields) continue;
        for (const FieldPath& path : fields) {
          spelled.push_back(assignmentText(gameTextForTerminal(fieldPathText(game, path)),
                                           assignment->kind, assignment->value));
        }
      }
      const SetOutcome starred = runSet({line});
      const SetOutcome spelledOut = runSet(spelled);
      if (starred.status != spelledOut.status || starred.changed != spelledOut.changed) {
        throw PropertyViolation("\"" + line + "\" ended with status " +
                                std::to_string(starred.status) + ", its fields one by one with " +
                                std::to_string(spelledOut.status));
      }
    }
    const bool adds = assignment->kind == ChangeKind::Add;
    if (adds || assignment->kind == ChangeKind::Subtract) {
      // The sample's names hold neither "+=" nor "-=": the first is the operator.
      const std::size_t at = line.find(adds ? "+=" : "-=");
      std::string opposite = line;
      opposite[at] = adds ? '-' : '+';
      const SetOutcome pair = runSet({line, opposite});
      if (!pair.changed.empty()) {
        throw PropertyViolation("\"" + line + "\" and \"" + opposite + "\" changed byte " +
                                hexText(4, pair.changed.front(), false));
      }
    }
  }
}

// The fields the lines name, once an accepted set has left after in the file: each one's
// raw text reads back as a write that leaves the bytes as they are (read-only fields are
// refused).
void checkRawTexts(const std::vector<std::string>& lines, const std::vector<std::uint8_t>& after) {
  ScratchGame& scratch = sampleGame();
  scratch.restore();
  scratch.write(after);
  const Game& game = scratch.game;
  const ReadBatch batch(game.file);
  for (const std::string& line : lines) {
    const std::optional<Assignment> assignment = splitAssignment(game, line).assignment;
    if (!assignment) continue;
    const std::vector<FieldPath> fields = expandPattern(game, assignment->pattern);
    if (fields.size() > kMaxSpelledFields) continue;
    for (const FieldPath& path : fields) {
      const std::string raw = rawValueText(game, path);
      const ParsedValue parsed = parseFieldValue(game, path, raw);
      const bool readOnly = dataType((*sectionDef(path.section).fields)[path.field].type).editor ==
                            Editor::ScriptListing;
      if (!parsed.write) {
        if (readOnly) continue;
        throw PropertyViolation("raw text \"" + raw + "\" is refused: " + parsed.error);
      }
      const FieldWrite& write = *parsed.write;
      const std::uint32_t old = game.file.readLittleEndian(write.address, write.count);
      const std::uint32_t made = (old & write.keepMask) | (write.value & ~write.keepMask);
      if ((made & widthMask(write.count)) != old) {
        throw PropertyViolation("raw text \"" + raw + "\" writes other bytes");
      }
    }
  }
}

}  // namespace

void checkSetParser(Input input) {
  const std::vector<std::string> lines = assignmentLines(input);
  const SetOutcome real = runSet(lines);
  checkOutcome(real);
  const std::vector<std::uint8_t> after = sampleGame().read();
  // A dry run refuses what the set refuses and writes nothing either way.
  const SetOutcome dry = runSet(lines, std::nullopt, true);
  if (dry.status != real.status || !dry.changed.empty()) {
    throw PropertyViolation("the dry run ended with status " + std::to_string(dry.status) +
                            " and " + std::to_string(dry.changed.size()) +
                            " changed bytes, the set with " + std::to_string(real.status));
  }
  if (real.status == 0) checkRawTexts(lines, after);
  checkStarsAndRelativeChanges(lines);

  // The input as a script: it must do exactly what its assignment lines do on the command
  // line.
  const std::string text(reinterpret_cast<const char*>(input.data()), input.size());
  const SetOutcome scripted = runSet({}, text);
  checkOutcome(scripted);
  const SetOutcome given = runSet(scriptAssignments(text));
  if (scripted.status != given.status || scripted.changed != given.changed) {
    throw PropertyViolation("the script ended with status " + std::to_string(scripted.status) +
                            " and " + std::to_string(scripted.changed.size()) +
                            " changed bytes, its lines on the command line with " +
                            std::to_string(given.status) + " and " +
                            std::to_string(given.changed.size()));
  }
}

}  // namespace vorn::fuzz
