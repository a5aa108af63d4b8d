#include "cli/commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "cli/assignment.h"
#include "cli/assignment_script.h"
#include "cli/diff_script.h"
#include "cli/field_path.h"
#include "cli/game_diff.h"
#include "cli/game_opening.h"
#include "cli/held_output.h"
#include "cli/json_output.h"
#include "cli/listing.h"
#include "cli/planned_values.h"
#include "cli/rules_load.h"
#include "cli/value_forms.h"
#include "cli/write_run.h"
#include "ini/line_reader.h"
#include "ini/profile.h"
#include "ini/profile_reader.h"
#include "ini/rules_dump.h"
#include "model/catalogue.h"
#include "model/game.h"
#include "model/identification.h"
#include "model/write_batch.h"
#include "platform/paths.h"
#include "platform/terminal_text.h"
#include "values/value_parser.h"
#include "values/value_text.h"

namespace vorn {

namespace {

// A path given with --output is the user's to choose; the default name beside the game file
// is replaced whatever stands there.
AtName outputTreatment(const std::optional<std::string>& output) {
  return output ? AtName::Follow : AtName::ReplaceWhatIsThere;
}

// One assignment (see assignment.h): each field it names checked in order as if the
// assignment named it alone, after the writes planned before it, and its write planned and
// kept. Returns the refusals: the reason, or for a path with "*" "Section/Item/Field: reason"
// for each field that refuses.
std::vector<std::string> checkAssignment(const Game& game, PlannedValues& planned,
                                         const std::string& text, std::vector<FieldWrite>& writes) {
  const AssignmentSplit split = splitAssignment(game, text);
  if (!split.assignment) return {split.error};
  const Assignment& assignment = *split.assignment;
  std::vector<std::string> refusals;
  for (const FieldPath& path : expandPattern(game, assignment.pattern)) {
    const ParsedValue value =
        checkFieldChange(game, planned, path, assignment.kind, assignment.value);
    if (value.write) {
      planWrite(planned, game, *value.write);
      writes.push_back(*value.write);
    } else if (assignment.pattern.isOneField()) {
      refusals.push_back(value.error);
    } else {
      refusals.push_back(gameTextForTerminal(fieldPathText(game, path)) + ": " + value.error);
    }
  }
  return refusals;
}

// The assignments of one --set, checked one by one: the accepted ones kept in order, each
// refused one named on err.
struct AssignmentChecks {
  Game& game;
  std::ostream& err;
  std::vector<FieldWrite> writes;
  PlannedValues planned;
  int bad = 0;

  // where: empty for an assignment of the command line, "SCRIPT:LINE: " for one of a script.
  void check(const std::string& where, const std::string& text) {
    const std::vector<std::string> refusals = checkAssignment(game, planned, text, writes);
    for (const std::string& refusal : refusals) {
      err << "vorn2edit: " << userTextForTerminal(where + text + ": " + refusal) << "\n";
    }
    if (!refusals.empty()) ++bad;
  }
};

// The fields a path of --get names. A bad path is named on err and counted in bad; after
// one, no path gives fields, since no value will be printed.
std::optional<PathPattern> checkedPattern(const Game& game, std::ostream& err,
                                          const std::string& where, const std::string& text,
                                          int& bad) {
  const PatternResolution resolution = resolvePathPattern(game, text);
  if (!resolution.pattern) {
    err << "vorn2edit: " << userTextForTerminal(where + text + ": " + resolution.error) << "\n";
    ++bad;
    return std::nullopt;
  }
  if (bad > 0) return std::nullopt;
  return resolution.pattern;
}

// The paths of one --get, checked one by one; the lines of their values held back until
// every path is checked, so that a bad path anywhere prints no value.
struct PathReads {
  const Game& game;
  std::ostream& err;
  bool raw;
  HeldOutput values;
  int bad = 0;

  // where: as for AssignmentChecks. A path of one field is printed as given; each field of
  // a path with "*" by its own path.
  void check(const std::string& where, const std::string& text) {
    const std::optional<PathPattern> resolved = checkedPattern(game, err, where, text, bad);
    if (!resolved) return;
    const PathPattern& pattern = *resolved;
    if (pattern.isOneField()) {
      const FieldPath path{pattern.section, *pattern.item, *pattern.field};
      values.append(userTextForTerminal(text) + " = " + valueOf(path) + "\n");
      return;
    }
    // The item's part of the paths is made once per item: finding whether its name leads
    // back looks at the names of the section.
    int shownItem = -1;
    std::string itemPart;
    for (const FieldPath& path : expandPattern(game, pattern)) {
      if (path.item != shownItem) {
        shownItem = path.item;
        itemPart = std::string(sectionDef(path.section).label) + "/" +
                   gameTextForTerminal(itemPathName(game, path.section, path.item)) + "/";
      }
      values.append(itemPart + fieldPathName(path.section, path.field) + " = " + valueOf(path) +
                    "\n");
    }
  }

  std::string valueOf(const FieldPath& f) const {
    if (raw) return rawValueText(game, f);
    return gameTextForTerminal(fullValueText(game, f));
  }
};

// Checks every line of the script with checks (AssignmentChecks or PathReads); false (said
// on err, followed by outcome) when it cannot be read.
template <typename Checks>
bool checkScript(Checks& checks, const std::string& script, std::istream& in,
                 std::string_view outcome) {
  const std::string name = scriptName(script);
  const std::string failure = readAssignmentScript(script, in, [&](const ScriptLine& line) {
    const std::string where = name + ":" + std::to_string(line.number) + ": ";
    if (line.tooLong) {
      checks.err << "vorn2edit: " << userTextForTerminal(where) << "longer than "
                 << kMaxScriptLineLength << " bytes\n";
      ++checks.bad;
    } else {
      checks.check(where, std::string(line.text));
    }
  });
  if (failure.empty()) return true;
  checks.err << "vorn2edit: " << userTextForTerminal(failure) << "; " << outcome << "\n";
  return false;
}

// Standard input copied to an unnamed temporary file, a piece at a time, so that reading it
// (a pipe may take its time, and an interrupt meanwhile must end the command with nothing
// written) happens before the batch holds signals back, in memory that does not grow with it.
struct SpooledInput {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{std::tmpfile(), &std::fclose};
};

SpooledInput spool(std::istream& in) {
  SpooledInput spooled;
  if (!spooled.file) throw IoError(std::string("temporary file: ") + std::strerror(errno));
  std::vector<char> piece(kLineReadPiece);
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    const auto got = static_cast<std::size_t>(in.gcount());
    if (std::fwrite(piece.data(), 1, got, spooled.file.get()) != got) {
      throw IoError(std::string("temporary file: ") + std::strerror(errno));
    }
  }
  if (in.bad()) throw IoError("standard input: read error");
  if (std::fflush(spooled.file.get()) != 0 || std::fseek(spooled.file.get(), 0, SEEK_SET) != 0) {
    throw IoError(std::string("temporary file: ") + std::strerror(errno));
  }
  return spooled;
}

// Reads the profile at path ("-": in) into the game file as one batch (see runWrites), which
// ends (and lets a held-back signal take effect) before anything is reported. A profile that
// sets nothing leaves the file as it was, to the last bit of its inode.
ProfileLoadReport loadProfileBatch(Game& game, const std::string& path, std::istream& in,
                                   const WriteRun& run, WriteCount& count) {
  ProfileLoadReport report;
  if (path == kStandardStream) {
    const SpooledInput spooled = spool(in);
    count = runWrites(
        game,
        [&](Game& target) {
          report = readProfileDescriptor(target, ::fileno(spooled.file.get()), "standard input");
        },
        run);
  } else {
    count = runWrites(
        game, [&](Game& target) { report = readProfileFile(target, path); }, run);
  }
  return report;
}

}  // namespace

int identifyCommand(const std::string& file, std::ostream& out, std::ostream& err) {
  Game game;
  if (!openGame(game, file, Access::ReadOnly, err)) return 1;
  out << game.version().key << '\t' << game.version().name << '\n';
  return 0;
}

int dumpCommand(const std::string& file, const std::optional<std::string>& output,
                std::ostream& out, std::ostream& err) {
  Game game;
  std::string gameFilePath;
  if (!openGame(game, file, Access::ReadOnly, err, &gameFilePath)) return 1;
  const std::string path = output.value_or(rulesDumpPath(game, gameFilePath));
  if (path == kStandardStream) {
    out << rulesDumpText(game);
  } else {
    writeRulesDump(game, path, outputTreatment(output));
  }
  return 0;
}

int saveProfileCommand(const std::string& file, const std::optional<std::string>& output,
                       std::ostream& out, std::ostream& err) {
  Game game;
  std::string gameFilePath;
  if (!openGame(game, file, Access::ReadOnly, err, &gameFilePath)) return 1;
  const std::string path = output.value_or(profilePath(gameFilePath));
  if (path == kStandardStream) {
    out << profileText(game);
  } else {
    writeProfile(game, path, outputTreatment(output));
  }
  return 0;
}

int loadProfileCommand(const std::string& file, const std::optional<std::string>& profile,
                       bool dryRun, std::istream& in, std::ostream& out, std::ostream& err) {
  Game game;
  std::string gameFilePath;
  const Access access = dryRun ? Access::ReadOnly : Access::ReadWrite;
  if (!openGame(game, file, access, err, &gameFilePath)) return 1;
  const std::string path = profile.value_or(profilePath(gameFilePath));
  WriteCount count;
  const ProfileLoadReport report =
      loadProfileBatch(game, path, in, {.dryRun = dryRun, .changes = &out}, count);
  if (report.file != TextFileRead::Done) {
    err << "vorn2edit: profile \"" << userTextForTerminal(path) << "\" "
        << (report.file == TextFileRead::Missing ? "not found" : "is not a regular file") << "\n";
    return 1;
  }
  // The report's first line has always been "N values written"; it names the values that
  // changed only when some of them already held what the profile gives them.
  if (dryRun) {
    err << summaryText(count, true) << "\n";
  } else if (count.changed != report.valuesWritten) {
    err << summaryText({report.valuesWritten, count.changed}, false) << "\n";
  } else {
    err << plural(report.valuesWritten, "value") << " written\n";
  }
  for (const SkippedProfileLine& line : report.skipped) {
    err << "line " << line.lineNumber << " skipped: " << skipReasonText(line.reason) << "\n";
  }
  return 0;
}

int getCommand(const std::string& file, const std::vector<std::string>& paths, bool raw,
               const std::optional<std::string>& script, std::istream& in, std::ostream& out,
               std::ostream& err) {
  Game game;
  if (!openGame(game, file, Access::ReadOnly, err)) return 1;
  PathReads reads{game, err, raw, {}, 0};
  {
    const ReadBatch batch(game.file);
    if (script && !checkScript(reads, *script, in, "nothing printed")) return 1;
    for (const std::string& text : paths) reads.check({}, text);
  }
  if (reads.bad > 0) return 1;
  reads.values.release(out);
  return 0;
}

int setCommand(const std::string& file, const std::vector<std::string>& assignments,
               const std::optional<std::string>& script, bool dryRun, std::istream& in,
               std::ostream& out, std::ostream& err) {
  Game game;
  if (!openGame(game, file, dryRun ? Access::ReadOnly : Access::ReadWrite, err)) return 1;
  AssignmentChecks checks{game, err, {}, {}, 0};
  {
    // Every check reads the file as it was opened: no write has been made yet.
    const ReadBatch reads(game.file);
    if (script && !checkScript(checks, *script, in, "nothing written")) return 1;
    // After the script's, so that the command line has the last word on a field.
    for (const std::string& text : assignments) checks.check({}, text);
  }
  if (checks.bad > 0) {
    err << "vorn2edit: nothing written (" << plural(checks.bad, "bad assignment") << ")\n";
    return 1;
  }
  applyWrites(game, checks.writes, {.dryRun = dryRun, .changes = &out, .summary = &err});
  return 0;
}

int diffCommand(const std::string& fileA, const std::string& fileB, std::ostream& out,
                std::ostream& err) {
  Game a;
  Game b;
  if (!openGame(a, fileA, Access::ReadOnly, err) || !openGame(b, fileB, Access::ReadOnly, err)) {
    return 2;
  }
  const std::vector<std::string> lines =
      diffGames(a, b, userTextForTerminal(fileA), userTextForTerminal(fileB));
  for (const std::string& line : lines) out << line << '\n';
  return lines.empty() ? 0 : 1;
}

int listCommand(const std::string& file, const std::string& scope, std::ostream& out,
                std::ostream& err) {
  Game game;
  if (!openGame(game, file, Access::ReadOnly, err)) return 1;
  const ReadBatch batch(game.file);
  const PathNames listing = listPathNames(game, scope);
  if (!listing.error.empty()) {
    err << "vorn2edit: " << userTextForTerminal(listing.error) << "\n";
    return 1;
  }
  for (const std::string& name : listing.names) out << name << '\n';
  return 0;
}

namespace {

// The paths of one --get --json, checked as PathReads checks them; each field's object held
// back until every path is checked.
struct JsonPathReads {
  const Game& game;
  std::ostream& err;
  JsonFields fields;
  HeldOutput values;
  int bad = 0;
  int count = 0;

  void check(const std::string& where, const std::string& text) {
    const std::optional<PathPattern> resolved = checkedPattern(game, err, where, text, bad);
    if (!resolved) return;
    for (const FieldPath& path : expandPattern(game, *resolved)) {
      values.append((count++ == 0 ? "[\n  " : ",\n  ") + fields.field(path));
    }
  }
};

// Opens both files of a --diff; false (said on err) when one cannot be opened.
bool openBoth(Game& a, const std::string& fileA, Game& b, const std::string& fileB,
              std::ostream& err) {
  return openGame(a, fileA, Access::ReadOnly, err) && openGame(b, fileB, Access::ReadOnly, err);
}

// The lines of the rules dump at path ("-": in, spooled first) handed to load; what the
// file read gives (a missing file or one that is not regular is not read).
TextFileRead readRulesDump(RulesLoad& load, const std::string& path, std::istream& in) {
  const LineHandler onLine = [&load](std::string_view line) { load.readLine(line); };
  const ReadBatch batch(load.game.file);
  if (path != kStandardStream) return forEachLineOfFile(path, kRulesLineRules, onLine);
  const SpooledInput spooled = spool(in);
  forEachLineOf(::fileno(spooled.file.get()), "standard input", kRulesLineRules, onLine);
  return TextFileRead::Done;
}

}  // namespace

int diffScriptCommand(const std::string& fileA, const std::string& fileB, std::ostream& out,
                      std::ostream& err) {
  Game a;
  Game b;
  if (!openBoth(a, fileA, b, fileB, err)) return 2;
  return writeDiffScript(a, b, fileA, fileB, out) == 0 ? 0 : 1;
}

int diffJsonCommand(const std::string& fileA, const std::string& fileB, std::ostream& out,
                    std::ostream& err) {
  Game a;
  Game b;
  if (!openBoth(a, fileA, b, fileB, err)) return 2;
  return writeDiffJson(a, b, fileA, fileB, out) == 0 ? 0 : 1;
}

int getJsonCommand(const std::string& file, const std::vector<std::string>& paths,
                   const std::optional<std::string>& script, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  Game game;
  if (!openGame(game, file, Access::ReadOnly, err)) return 1;
  JsonPathReads reads{game, err, JsonFields(game), {}, 0, 0};
  {
    const ReadBatch batch(game.file);
    if (script && !checkScript(reads, *script, in, "nothing printed")) return 1;
    for (const std::string& text : paths) reads.check({}, text);
  }
  if (reads.bad > 0) return 1;
  reads.values.append(reads.count == 0 ? "[]\n" : "\n]\n");
  reads.values.release(out);
  return 0;
}

int listJsonCommand(const std::string& file, const std::string& scope, std::ostream& out,
                    std::ostream& err) {
  Game game;
  if (!openGame(game, file, Access::ReadOnly, err)) return 1;
  const ReadBatch batch(game.file);
  const JsonListing listing = listJson(game, scope);
  if (!listing.error.empty()) {
    err << "vorn2edit: " << userTextForTerminal(listing.error) << "\n";
    return 1;
  }
  out << listing.document;
  return 0;
}

int loadRulesCommand(const std::string& file, const std::optional<std::string>& dump, bool partial,
                     bool dryRun, std::istream& in, std::ostream& out, std::ostream& err) {
  Game game;
  std::string gameFilePath;
  const Access access = dryRun ? Access::ReadOnly : Access::ReadWrite;
  if (!openGame(game, file, access, err, &gameFilePath)) return 1;
  const std::string path = dump.value_or(rulesDumpPath(game, gameFilePath));
  const std::string name = scriptName(path);
  RulesLoad load(game, [&](RulesNoteKind kind, const RulesLineNote& note) {
    const bool skipped = partial && kind == RulesNoteKind::Unplaced;
    err << "vorn2edit: "
        << userTextForTerminal(name + ":" + std::to_string(note.line) + ": " + note.text)
        << (skipped ? " (skipped)" : "") << "\n";
  });
  const TextFileRead read = readRulesDump(load, path, in);
  if (read != TextFileRead::Done) {
    err << "vorn2edit: rules dump \"" << userTextForTerminal(path) << "\" "
        << (read == TextFileRead::Missing ? "not found" : "is not a regular file") << "\n";
    return 1;
  }
  const int blocking = partial ? 0 : load.unplaced;
  if (load.refused > 0 || blocking > 0) {
    err << "vorn2edit: nothing written (";
    if (load.refused > 0) err << plural(load.refused, "bad value");
    if (load.refused > 0 && blocking > 0) err << ", ";
    if (blocking > 0) err << plural(blocking, "line") << " not placed; --partial writes the rest";
    err << ")\n";
    return 1;
  }
  applyWrites(game, load.writes, {.dryRun = dryRun, .changes = &out, .summary = &err});
  return 0;
}

}  // namespace vorn
