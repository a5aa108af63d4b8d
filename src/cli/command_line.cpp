/*
 * Turns the program's arguments into a CommandLine and runs the commands that need no terminal.
 * parseCommandLine walks the arguments once, collecting operands, flags and path options, and
 * stops early for help, version or a usage error; modifierError then checks that each modifier
 * fits the chosen command, and the operand count is checked against that command's row in the
 * option table. runCommand dispatches on the kind, turns input/output errors into one message and
 * a failure status, and its stream-less overload finally checks that standard output was really
 * written.
 */
#include "cli/command_line.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

#include "base/io_error.h"
#include "cli/commands.h"
#include "platform/terminal_text.h"

namespace vorn {

namespace {

// One row per command option: the kind it selects and the operand count it accepts, minOperands to
// maxOperands inclusive, checked once all arguments are read.
struct CommandOption {
  std::string_view name;
  CommandKind kind;
  std::size_t minOperands;
  std::size_t maxOperands;
  std::string_view operandsText;  // for the message when the count is wrong
};

// Upper bound for commands that take any number of operands: the largest size_t, so no count
// exceeds it.
constexpr std::size_t kMany = static_cast<std::size_t>(-1);

// Only one of these may be chosen, though repeating the same one is accepted; FILE counts among
// the operands, so --get and --set need two and --list takes FILE plus an optional section path.
constexpr std::array<CommandOption, 9> kCommandOptions{{
    {"--identify", CommandKind::Identify, 1, 1, "one FILE"},
    {"--dump", CommandKind::Dump, 1, 1, "one FILE"},
    {"--save-profile", CommandKind::SaveProfile, 1, 1, "one FILE"},
    {"--load-profile", CommandKind::LoadProfile, 1, 1, "one FILE"},
    {"--get", CommandKind::Get, 2, kMany, "FILE and at least one PATH (or --from SCRIPT)"},
    {"--set", CommandKind::Set, 2, kMany, "FILE and at least one PATH=VALUE (or --from SCRIPT)"},
    {"--diff", CommandKind::Diff, 2, 2, "FILE_A and FILE_B"},
    {"--list", CommandKind::List, 1, 2, "FILE and at most one SECTION or SECTION/ITEM"},
    {"--load-rules", CommandKind::LoadRules, 1, 1, "one FILE"},
}};

// Exact match only, so "--dump=x" is no command option and ends, after the other checks, as an
// unknown option.
const CommandOption* findCommandOption(std::string_view arg) {
  for (const CommandOption& option : kCommandOptions) {
    if (option.name == arg) return &option;
  }
  return nullptr;
}

// The options that take a path, as "--name PATH" or "--name=PATH".
struct PathOption {
  std::string_view name;
  // Pointer to the CommandLine member that receives the path, so one parsing branch serves all
  // four options.
  std::optional<std::string> CommandLine::*member;
  std::string_view missingText;
};

const std::array<PathOption, 4> kPathOptions{{
    {"--output", &CommandLine::output, "--output needs a PATH (or - for standard output)"},
    {"--profile", &CommandLine::profile, "--profile needs a PATH (or - for standard input)"},
    {"--from", &CommandLine::script, "--from needs a SCRIPT (or - for standard input)"},
    {"--rules", &CommandLine::rules, "--rules needs a DUMP (or - for standard input)"},
}};

// Matches the bare name or the name followed by "=": "--output=x" matches, "--outputx" does not,
// and "--output=" matches and is then refused for its empty value.
const PathOption* findPathOption(std::string_view arg) {
  for (const PathOption& option : kPathOptions) {
    if (arg == option.name || (arg.starts_with(option.name) && arg.size() > option.name.size() &&
                               arg[option.name.size()] == '=')) {
      return &option;
    }
  }
  return nullptr;
}

// A usage error carries only its message; every other field keeps its default.
CommandLine usageError(std::string message) {
  CommandLine command;
  command.kind = CommandKind::Usage;
  command.error = std::move(message);
  return command;
}

// Checks that the modifiers given belong to the command.
std::string modifierError(const CommandLine& command) {
  // Only the two commands that write a file of their own take --output.
  const bool writesFile =
      command.kind == CommandKind::Dump || command.kind == CommandKind::SaveProfile;
  if (command.output && !writesFile) return "--output goes with --dump or --save-profile";
  if (command.profile && command.kind != CommandKind::LoadProfile) {
    return "--profile goes with --load-profile";
  }
  if (command.raw && command.kind != CommandKind::Get) return "--raw goes with --get";
  if (command.readOnly && command.kind != CommandKind::Edit) {
    return "--read-only goes with the editor, not with a command";
  }
  // --dry-run goes with the three commands that write into the game file.
  if (command.dryRun && command.kind != CommandKind::Set &&
      command.kind != CommandKind::LoadProfile && command.kind != CommandKind::LoadRules) {
    return "--dry-run goes with --set, --load-profile or --load-rules";
  }
  if (command.script && command.kind != CommandKind::Get && command.kind != CommandKind::Set) {
    return "--from goes with --get or --set";
  }
  if (command.rules && command.kind != CommandKind::LoadRules) {
    return "--rules goes with --load-rules";
  }
  if (command.partial && command.kind != CommandKind::LoadRules) {
    return "--partial goes with --load-rules";
  }
  if (command.diffScript && command.kind != CommandKind::Diff) return "--script goes with --diff";
  if (command.json && command.kind != CommandKind::Get && command.kind != CommandKind::List &&
      command.kind != CommandKind::Diff) {
    return "--json goes with --get, --list or --diff";
  }
  // Reached only after the per-command rules, so --raw here implies --get and --script implies
  // --diff; each of those also allows --json, and this catches the pair.
  if (command.json && (command.raw || command.diffScript)) {
    return std::string(command.raw ? "--raw" : "--script") + " and --json cannot be combined";
  }
  return {};
}

}  // namespace

// Options and operands may come in any order, and operands keep their order. Without a command
// option the kind stays at CommandLine's default. The first --help, -h or --version reached ends
// parsing, so arguments after it are not checked.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine command;
  const CommandOption* chosen = nullptr;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and every argument after "--" are operands, so "-" and names starting with "-"
    // can be passed as files.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      command.operands.push_back(arg);
      continue;
    }
    // Only the first "--" matters; a later one is taken as an operand.
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      CommandLine help;
      help.kind = CommandKind::Help;
      return help;
    } else if (arg == "--version") {
      CommandLine version;
      version.kind = CommandKind::Version;
      return version;
    } else if (const CommandOption* option = findCommandOption(arg)) {
      // The same command option twice is accepted; two different ones give an error naming both,
      // e.g. "--get and --set cannot be combined".
      if (chosen != nullptr && chosen != option) {
        return usageError(std::string(chosen->name) + " and " + std::string(option->name) +
                          " cannot be combined");
      }
      chosen = option;
      command.kind = option->kind;
    } else if (arg == "--raw") {
      command.raw = true;
    } else if (arg == "--read-only" || arg == "-R") {
      command.readOnly = true;
    } else if (arg == "--script") {
      command.diffScript = true;
    } else if (arg == "--json") {
      command.json = true;
    } else if (arg == "--partial") {
      command.partial = true;
    } else if (arg == "--dry-run") {
      command.dryRun = true;
    } else if (const PathOption* option = findPathOption(arg)) {
      // With "--name=PATH" the value is all after the first "="; otherwise the next argument is
      // taken whatever it is, even one starting with "-", and the loop skips it.
      const std::size_t equals = arg.find('=');
      std::string value;
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      }
      // An empty value, whether from "--output=", an empty next argument or no next argument at
      // all, is refused.
      if (value.empty()) return usageError(std::string(option->missingText));
      // Writes through the member pointer; repeating --output, --profile or --rules keeps the last
      // value.
      std::optional<std::string>& slot = command.*(option->member);
      // A second script would silently take the place of the first.
      if (slot && option->member == &CommandLine::script) {
        return usageError("--from goes once");
      }
      slot = value;
    } else {
      return usageError("unknown option '" + arg + "'");
    }
  }
  // Modifiers are checked before operand counts, so a misplaced modifier is reported even when the
  // operands are also wrong.
  if (const std::string error = modifierError(command); !error.empty()) return usageError(error);
  // Without a command option (the editor) operands are not counted here.
  if (chosen != nullptr) {
    const std::size_t count = command.operands.size();
    // With a script, the command line's paths or assignments are optional.
    const std::size_t minimum = command.script ? 1 : chosen->minOperands;
    // Example: "--diff A" has one operand, below the minimum of two, and gets "--diff takes FILE_A
    // and FILE_B".
    if (count < minimum || count > chosen->maxOperands) {
      return usageError(std::string(chosen->name) + " takes " + std::string(chosen->operandsText));
    }
  }
  return command;
}

// The synopsis, one form per line; helpText starts with it and adds the key, command and PATH
// descriptions.
std::string usageText() {
  return "usage: vorn2edit [-R|--read-only] [--] [GAMEFILE]\n"
         "       vorn2edit --identify FILE\n"
         "       vorn2edit --dump FILE [--output PATH|-]\n"
         "       vorn2edit --save-profile FILE [--output PATH|-]\n"
         "       vorn2edit --load-profile FILE [--dry-run] [--profile PATH|-]\n"
         "       vorn2edit --get FILE [--raw|--json] [--from SCRIPT|-] [PATH...]\n"
         "       vorn2edit --set FILE [--dry-run] [--from SCRIPT|-] [PATH=VALUE...]\n"
         "       vorn2edit --diff FILE_A FILE_B [--script|--json]\n"
         "       vorn2edit --list FILE [--json] [SECTION[/ITEM]]\n"
         "       vorn2edit --load-rules FILE [--dry-run] [--rules DUMP|-] [--partial]\n"
         "       vorn2edit --help | --version\n";
}

std::string helpText() {
  return usageText() +
         "\n"
         "A full-screen editor for the data tables of the Vorn II executable.\n"
         "Without GAMEFILE it opens VORN2.EXE in the current directory. Every change is\n"
         "written into the game file at once; there is no save step, but u undoes the\n"
         "changes made since the editor started, last first, and U redoes them.\n"
         "--read-only (-R) opens the game file for viewing: every key that would change\n"
         "it is refused.\n"
         "\n"
         "Keys: arrows, Page Up/Down, Home, End move; Left/Right change panes; Enter or\n"
         "Space edits; F1/h help; F2/b, F3/x, F4/d, F5/D bare binary, hex, signed and\n"
         "unsigned entry; F7/s, F8/l save and load profile.ini; F9/v release info;\n"
         "F10/n rules dump; F11/r research mode; F12/i about; Escape closes a popup or\n"
         "ends the editor; Ctrl-L repaints the screen. Each letter (case matters) does\n"
         "what its function key does. / finds a text in the focused pane or popup list\n"
         "(section labels, item names, field labels, list entries; any case; Enter finds,\n"
         "Escape cancels) and Ctrl-N finds the next match, wrapping around; the game\n"
         "file never changes. In an entry line every key counts and pasted text is typed;\n"
         "elsewhere a paste does nothing. On the main screen u undoes the last change and\n"
         "U redoes it. The terminal must be 80x25 or larger; ESCDELAY sets the wait after\n"
         "Escape in milliseconds (25 by default).\n"
         "\n"
         "Commands (no terminal needed):\n"
         "  --identify FILE        print the release's key and name, separated by a tab\n"
         "                           vorn2edit --identify VORN2.EXE\n"
         "  --dump FILE            write the rules dump, as F10 does (rules-KEY.ini beside\n"
         "                         FILE, or --output PATH, or - for standard output)\n"
         "                           vorn2edit --dump VORN2.EXE --output - | less\n"
         "  --save-profile FILE    write profile.ini, as F7 does (or --output PATH|-)\n"
         "                           vorn2edit --save-profile VORN2.EXE --output mine.ini\n"
         "  --load-profile FILE    read profile.ini into FILE, as F8 does (or --profile\n"
         "                         PATH, or - for standard input); reports on stderr\n"
         "                         (--dry-run: print what would change, write nothing)\n"
         "                           vorn2edit --load-profile VORN2.EXE --profile mine.ini\n"
         "  --get FILE PATH...     print PATH = value for each field (--raw: the number,\n"
         "                         or raw:N where --set would read the number otherwise;\n"
         "                         --from SCRIPT: one PATH a line, - for standard input;\n"
         "                         --json: one JSON array of the fields)\n"
         "                           vorn2edit --get VORN2.EXE 'Units/*/Cost'\n"
         "  --set FILE PATH=VALUE...  write values; nothing is written unless all are good\n"
         "                         (--from SCRIPT: one PATH=VALUE a line, - for standard\n"
         "                         input; # or ; starts a comment line); PATH+=N, PATH-=N,\n"
         "                         PATH*=X and PATH/=X change numbers (X may be 1.1; the\n"
         "                         result is rounded, halves away from zero); says on\n"
         "                         stderr how many values it wrote and how many changed\n"
         "                         (--dry-run: print what would change, write nothing)\n"
         "                           vorn2edit --set VORN2.EXE 'Units/Trike/Cost=150'\n"
         "                           vorn2edit --set VORN2.EXE 'Units/*/Cost*=1.1'\n"
         "                           vorn2edit --set VORN2.EXE --from raise.txt\n"
         "  --diff FILE_A FILE_B   list the fields whose values differ (exit 0: none,\n"
         "                         1: some, 2: error); --script: print the assignments\n"
         "                         that make FILE_A FILE_B, for --set --from; --json: JSON\n"
         "                           vorn2edit --diff VORN2.EXE VORN2.BAK\n"
         "                           vorn2edit --diff VORN2.BAK VORN2.EXE --script >m.txt\n"
         "  --list FILE [SECTION[/ITEM]]\n"
         "                         print the section labels, the items of SECTION or the\n"
         "                         fields of ITEM, one a line, as PATH takes them (--json:\n"
         "                         one JSON array, with their kinds)\n"
         "                           vorn2edit --list VORN2.EXE Units\n"
         "  --load-rules FILE      write the values of an edited rules dump (rules-KEY.ini\n"
         "                         beside FILE, or --rules DUMP, or - for standard input)\n"
         "                         that differ from FILE's; all or nothing (--partial:\n"
         "                         skip the items and fields FILE does not have)\n"
         "                           vorn2edit --load-rules VORN2.EXE --rules mod.ini\n"
         "\n"
         "PATH is Section/Item/Field: the section label, the item's name or #N, the\n"
         "field's label (any case, trailing * optional) or #N; * as the item or the field\n"
         "stands for every item or field. VALUE is what the editor accepts: a number\n"
         "(decimal, or hexadecimal after 0x or $), a name from the field's list, member\n"
         "names separated by \",\" or (none), one letter, or a decimal file offset for a\n"
         "string reference; or what --get prints: its text, or raw:N, the stored number\n"
         "as it is (a reference, a switch set's bits, a character's code). See\n"
         "vorn2edit(1).\n"
         "\n"
         "  -R, --read-only  open GAMEFILE for viewing; nothing can change it\n"
         "  --help           show this text and exit\n"
         "  --version        show the version and exit\n"
         "  --               end of options (for a game file whose name starts with '-')\n";
}

// Relies on the operand counts parseCommandLine checks: args[0] exists for every command, and
// args[1] for --diff. Returns the command's own status unless an error below is caught.
int runCommand(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err) {
  // Only --diff uses 1 for an answer; its failures are 2, as diff(1) has it.
  const int failure = command.kind == CommandKind::Diff ? 2 : 1;
  try {
    const std::vector<std::string>& args = command.operands;
    switch (command.kind) {
      case CommandKind::Identify:
        return identifyCommand(args[0], out, err);
      case CommandKind::Dump:
        return dumpCommand(args[0], command.output, out, err);
      case CommandKind::SaveProfile:
        return saveProfileCommand(args[0], command.output, out, err);
      case CommandKind::LoadProfile:
        return loadProfileCommand(args[0], command.profile, command.dryRun, in, out, err);
      case CommandKind::Get:
        // json is tested before raw; modifierError never lets both through together.
        if (command.json) {
          return getJsonCommand(args[0], {args.begin() + 1, args.end()}, command.script, in, out,
                                err);
        }
        return getCommand(args[0], {args.begin() + 1, args.end()}, command.raw, command.script, in,
                          out, err);
      case CommandKind::Set:
        return setCommand(args[0], {args.begin() + 1, args.end()}, command.script, command.dryRun,
                          in, out, err);
      case CommandKind::Diff:
        // --script is tested before --json; modifierError never lets both through together.
        if (command.diffScript) return diffScriptCommand(args[0], args[1], out, err);
        if (command.json) return diffJsonCommand(args[0], args[1], out, err);
        return diffCommand(args[0], args[1], out, err);
      case CommandKind::LoadRules:
        return loadRulesCommand(args[0], command.rules, command.partial, command.dryRun, in, out,
                                err);
      case CommandKind::List:
        if (command.json) {
          // An absent section path goes on as an empty text.
          return listJsonCommand(args[0], args.size() > 1 ? args[1] : std::string(), out, err);
        }
        return listCommand(args[0], args.size() > 1 ? args[1] : std::string(), out, err);
      // Kinds that need a terminal or are answered before running fall through to the message
      // below with status 2.
      case CommandKind::Edit:
      case CommandKind::Help:
      case CommandKind::Version:
      case CommandKind::Usage:
        break;
    }
    err << "vorn2edit: not a command that runs without a terminal\n";
    return 2;
  } catch (const OutputOntoGameFile& error) {
    err << "vorn2edit: " << error.what() << "\n";
    return failure;
  } catch (const IoError& error) {
    // Every other IoError, a write into a read-only game file included, gets the prefix; its text
    // passes through userTextForTerminal first.
    err << "vorn2edit: input/output error: " << userTextForTerminal(error.what()) << "\n";
    return failure;
  }
}

// Runs on the real standard streams; a failed write to standard output then replaces the command's
// status with 2 for --diff and 1 otherwise, the third argument left at its default.
int runCommand(const CommandLine& command) {
  const int status = runCommand(command, std::cin, std::cout, std::cerr);
  return standardOutputStatus(status, command.kind == CommandKind::Diff ? 2 : 1);
}

int standardOutputStatus(int status, int failureStatus, int writeError) {
  // std::cout writes through stdout's buffer: its flush is the one that can fail now, and
  // the system's reason is known only right after it. The streams' own states remember a
  // failure of an earlier write.
  errno = 0;
  // errno is cleared first so a value left by an earlier call is not taken for the flush's reason.
  const bool flushed = std::fflush(stdout) == 0;
  // Read at once, before the std::cout flush and any further call can change errno.
  const int error = errno;
  std::cout.flush();
  if (flushed && std::cout && !std::ferror(stdout)) return status;
  std::cerr << "vorn2edit: cannot write to standard output";
  // The flush's own reason is used when it failed and set one; otherwise writeError, and with
  // neither the line ends without a reason.
  const int reason = !flushed && error != 0 ? error : writeError;
  if (reason != 0) std::cerr << ": " << std::strerror(reason);
  std::cerr << "\n";
  return failureStatus;
}

}  // namespace vorn
