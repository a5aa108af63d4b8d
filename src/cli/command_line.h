// The command line: the game file to edit, or one of the commands that run without a
// terminal (for modders who script their changes), --help and --version.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

enum class CommandKind {
  Edit,
  Help,
  Version,
  Usage,
  Identify,     // --identify FILE
  Dump,         // --dump FILE [--output PATH|-]
  SaveProfile,  // --save-profile FILE [--output PATH|-]
  LoadProfile,  // --load-profile FILE [--dry-run] [--profile PATH|-]
  Get,          // --get FILE [--raw] [--from SCRIPT|-] PATH...
  Set,          // --set FILE [--dry-run] [--from SCRIPT|-] PATH=VALUE... (or PATH+=N, ...)
  Diff,         // --diff FILE_A FILE_B
  List,         // --list FILE [SECTION[/ITEM]]
  LoadRules,    // --load-rules FILE [--rules DUMP|-] [--partial]
};

struct CommandLine {
  CommandKind kind = CommandKind::Edit;
  std::vector<std::string> operands;   // the game file(s), then the paths or assignments
  std::string error;                   // for Usage
  std::optional<std::string> output;   // --output: a path, or "-" for standard output
  std::optional<std::string> profile;  // --profile: a path, or "-" for standard input
  std::optional<std::string> script;   // --from: a path, or "-" for standard input
  bool raw = false;                    // --raw: --get prints stored numbers
  bool readOnly = false;               // --read-only, -R: the editor only views the game file
  std::optional<std::string> rules;    // --rules: a path, or "-" for standard input
  bool diffScript = false;             // --script: --diff prints a script for --set
  bool json = false;                   // --json: --get, --list or --diff print JSON
  bool partial = false;                // --partial: --load-rules skips lines it cannot place
  bool dryRun = false;                 // --dry-run: --set and --load-profile write nothing
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string helpText();
std::string usageText();

// Runs a command that needs no terminal and returns the exit status: 0 on success, 1 on a
// failure (2 for --diff, which answers 1 when the files differ).
int runCommand(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err);
// The same on the standard streams.
int runCommand(const CommandLine& command);

// Flushes standard output; when any of its text could not be written, says so on standard
// error and returns failureStatus instead of status. writeError is the errno of a write
// that failed before (0 for none): a text longer than stdout's buffer fails while it is
// written, and the flush then no longer knows why.
int standardOutputStatus(int status, int failureStatus, int writeError = 0);

}  // namespace vorn
