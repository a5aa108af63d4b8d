// The commands of the command line that run without a terminal. Each opens the game file as
// the editor does (read-only unless it writes into it), reports errors on err and returns
// the exit status.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

// "KEY<tab>NAME" of the release.
int identifyCommand(const std::string& file, std::ostream& out, std::ostream& err);
// The rules dump of F10, to F10's place, to output, or to out for "-".
int dumpCommand(const std::string& file, const std::optional<std::string>& output,
                std::ostream& out, std::ostream& err);
// The profile of F7, to F7's place, to output, or to out for "-".
int saveProfileCommand(const std::string& file, const std::optional<std::string>& output,
                       std::ostream& out, std::ostream& err);
// F8 with a report: the values written and every skipped line on err. The values are
// written as one batch (see WriteBatch); with dryRun nothing is written and the fields that
// would change are listed on out (see WriteRun).
int loadProfileCommand(const std::string& file, const std::optional<std::string>& profile,
                       bool dryRun, std::istream& in, std::ostream& out, std::ostream& err);
// "PATH = value text" per field that the paths of the script (a path, or "-" for in) and
// then paths name (the stored number with raw); nothing when a path is bad.
int getCommand(const std::string& file, const std::vector<std::string>& paths, bool raw,
               const std::optional<std::string>& script, std::istream& in, std::ostream& out,
               std::ostream& err);
// Checks every assignment of the script (a path, or "-" for in), then of assignments (see
// cli/assignment.h), and writes them all as one batch (see WriteBatch), or none when one
// is bad; then says on err how many values were written and how many changed. With dryRun
// nothing is written and the fields that would change are listed on out (see WriteRun).
int setCommand(const std::string& file, const std::vector<std::string>& assignments,
               const std::optional<std::string>& script, bool dryRun, std::istream& in,
               std::ostream& out, std::ostream& err);
// 0 when no value text differs, 1 when some do (listed on out), 2 on an error.
int diffCommand(const std::string& fileA, const std::string& fileB, std::ostream& out,
                std::ostream& err);
// The names of scope ("", "SECTION" or "SECTION/ITEM"), one a line: sections, items or
// fields.
int listCommand(const std::string& file, const std::string& scope, std::ostream& out,
                std::ostream& err);

// --diff --script: the script that --set --from applies to the first file to make it the
// second (see writeDiffScript) on out; 0 when no stored value differs, 1 when some do, 2 on
// an error.
int diffScriptCommand(const std::string& fileA, const std::string& fileB, std::ostream& out,
                      std::ostream& err);
// --diff --json: the differences of --diff as one JSON document (see writeDiffJson); the
// same exit status.
int diffJsonCommand(const std::string& fileA, const std::string& fileB, std::ostream& out,
                    std::ostream& err);
// --get --json: the fields of --get as one JSON array of field objects (see fieldJson);
// nothing when a path is bad.
int getJsonCommand(const std::string& file, const std::vector<std::string>& paths,
                   const std::optional<std::string>& script, std::istream& in, std::ostream& out,
                   std::ostream& err);
// --list --json: the names of scope as one JSON array (see listJson).
int listJsonCommand(const std::string& file, const std::string& scope, std::ostream& out,
                    std::ostream& err);
// Reads the rules dump at dump (the default dump path beside the game file when empty, "-"
// for in) into the game file (see RulesLoad) and writes its values as one batch. Nothing is
// written when a value is refused or, unless partial, when a line cannot be placed; every
// such line is named on err with its line number. A dry run prints on out what the writes
// would change and writes nothing; a real run ends with the summary line on err.
int loadRulesCommand(const std::string& file, const std::optional<std::string>& dump, bool partial,
                     bool dryRun, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vorn
