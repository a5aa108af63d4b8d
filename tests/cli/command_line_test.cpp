// Parsing the command line: which command, which operands, and the usage errors.
#include "cli/command_line.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

// With no command option the parser yields CommandKind::Edit and keeps every bare word as an
// operand; -R or --read-only only sets readOnly and changes neither the kind nor the operands.
TEST(CommandLine, GameFileAndNoArgumentOpenTheEditor) {
  // An empty argument list is not a usage error: it still opens the editor, with no operand.
  EXPECT_EQ(parseCommandLine({}).kind, CommandKind::Edit);
  const CommandLine edit = parseCommandLine({"game.exe"});
  EXPECT_EQ(edit.kind, CommandKind::Edit);
  EXPECT_EQ(edit.operands, std::vector<std::string>{"game.exe"});
  // After "--" even a name that looks like a command is a game file.
  const CommandLine dashed = parseCommandLine({"--", "--dump"});
  EXPECT_EQ(dashed.kind, CommandKind::Edit);
  EXPECT_EQ(dashed.operands, std::vector<std::string>{"--dump"});
  // readOnly defaults to false when neither spelling of the option was given.
  EXPECT_FALSE(edit.readOnly);
  // Both spellings are tried, each placed after the game file, so the option is not required to
  // come first.
  for (const char* option : {"-R", "--read-only"}) {
    const CommandLine view = parseCommandLine({"game.exe", option});
    EXPECT_EQ(view.kind, CommandKind::Edit);
    EXPECT_TRUE(view.readOnly);
    EXPECT_EQ(view.operands, std::vector<std::string>{"game.exe"});
  }
  // "--" ends option parsing for -R too: it becomes the game file's name instead of switching to
  // read-only.
  EXPECT_EQ(parseCommandLine({"--", "-R"}).operands, std::vector<std::string>{"-R"});
}

// Command options, modifiers and operands may be interleaved: the command option can come last,
// and --output, --profile and --from accept both the separate-argument form and the "name=value"
// form.
TEST(CommandLine, CommandsTakeTheirOperandsAndModifiersInAnyOrder) {
  const CommandLine dump = parseCommandLine({"g.exe", "--output", "-", "--dump"});
  EXPECT_EQ(dump.kind, CommandKind::Dump);
  EXPECT_EQ(dump.operands, std::vector<std::string>{"g.exe"});
  // The output value is kept exactly as given; "-" stays "-" and is not turned into a path here.
  EXPECT_EQ(dump.output, "-");
  EXPECT_EQ(parseCommandLine({"--save-profile", "g", "--output=p.ini"}).output, "p.ini");
  EXPECT_EQ(parseCommandLine({"--load-profile", "g", "--profile", "p.ini"}).profile, "p.ini");
  // operands holds the file followed by every path, so one file and two paths give a size of 3.
  const CommandLine get = parseCommandLine({"--get", "--raw", "g", "Units/A/Cost", "Units/B/Cost"});
  EXPECT_EQ(get.kind, CommandKind::Get);
  EXPECT_TRUE(get.raw);
  EXPECT_EQ(get.operands.size(), 3u);
  // A negative number after "=" stays part of the assignment operand and does not disturb the Set
  // kind.
  EXPECT_EQ(parseCommandLine({"--set", "g", "Units/A/Cost=-5"}).kind, CommandKind::Set);
  // With a script the command line's assignments are optional.
  const CommandLine script = parseCommandLine({"--set", "g", "--from", "-"});
  EXPECT_EQ(script.kind, CommandKind::Set);
  EXPECT_EQ(script.script, "-");
  // --from may come before the command option and in its "=" form.
  EXPECT_EQ(parseCommandLine({"--from=s.txt", "--set", "g", "Units/A/Cost=1"}).script, "s.txt");
  // --from also goes with --get, where the script supplies paths instead of assignments.
  const CommandLine paths = parseCommandLine({"--get", "g", "--from", "-"});
  EXPECT_EQ(paths.kind, CommandKind::Get);
  EXPECT_EQ(paths.script, "-");
  EXPECT_EQ(parseCommandLine({"--diff", "a", "b"}).kind, CommandKind::Diff);
  EXPECT_EQ(parseCommandLine({"--identify", "a"}).kind, CommandKind::Identify);
  EXPECT_EQ(parseCommandLine({"--list", "a"}).kind, CommandKind::List);
  // --list keeps the file and one section as two operands even with the command option last.
  EXPECT_EQ(parseCommandLine({"a", "Units/Trike", "--list"}).operands.size(), 2u);
  // --help overrides a command given beside it, operands and all.
  EXPECT_EQ(parseCommandLine({"--dump", "g", "--help"}).kind, CommandKind::Help);
  EXPECT_EQ(parseCommandLine({"--version"}).kind, CommandKind::Version);
}

// Every malformed line yields CommandKind::Usage with an error text that is compared exactly, so
// changing a message means changing this table.
TEST(CommandLine, UsageErrorsNameTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The cases cover an unknown option, operand counts for each command, option values that are
  // missing or empty, a repeated --from, modifiers paired with the wrong command, two commands
  // together, and read-only with a command in either order.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--identify"}, "--identify takes one FILE"},
      {{"--identify", "a", "b"}, "--identify takes one FILE"},
      {{"--dump"}, "--dump takes one FILE"},
      {{"--load-profile"}, "--load-profile takes one FILE"},
      {{"--get", "g"}, "--get takes FILE and at least one PATH (or --from SCRIPT)"},
      {{"--set", "g"}, "--set takes FILE and at least one PATH=VALUE (or --from SCRIPT)"},
      {{"--set", "g", "--from"}, "--from needs a SCRIPT (or - for standard input)"},
      {{"--set", "g", "--from", "a", "--from=b"}, "--from goes once"},
      {{"--diff", "a", "b", "--from", "s"}, "--from goes with --get or --set"},
      {{"--diff", "a"}, "--diff takes FILE_A and FILE_B"},
      {{"--diff", "a", "b", "c"}, "--diff takes FILE_A and FILE_B"},
      {{"--list"}, "--list takes FILE and at most one SECTION or SECTION/ITEM"},
      {{"--list", "g", "Units", "Trike"},
       "--list takes FILE and at most one SECTION or SECTION/ITEM"},
      {{"--dump", "g", "--output"}, "--output needs a PATH (or - for standard output)"},
      {{"--load-profile", "g", "--profile="}, "--profile needs a PATH (or - for standard input)"},
      {{"--get", "g", "p", "--output", "x"}, "--output goes with --dump or --save-profile"},
      {{"--dump", "g", "--profile", "x"}, "--profile goes with --load-profile"},
      {{"--set", "g", "p=1", "--raw"}, "--raw goes with --get"},
      {{"--output", "x", "g"}, "--output goes with --dump or --save-profile"},
      {{"--dump", "g", "--get", "p"}, "--dump and --get cannot be combined"},
      {{"--set", "g", "p=1", "-R"}, "--read-only goes with the editor, not with a command"},
      {{"--read-only", "--dump", "g"}, "--read-only goes with the editor, not with a command"},
  };
  for (const Case& c : cases) {
    const CommandLine command = parseCommandLine(c.args);
    // The expected message is streamed only so that a failure shows which case it came from.
    EXPECT_EQ(command.kind, CommandKind::Usage) << c.error;
    EXPECT_EQ(command.error, c.error);
  }
}

// The help text must begin with the usage text, and every command must appear in the usage and
// have an example line in the rest of the help.
TEST(CommandLine, HelpNamesEveryCommandWithAnExample) {
  // ASSERT rather than EXPECT, since the substr below is only meaningful when the usage text is a
  // prefix.
  ASSERT_TRUE(helpText().starts_with(usageText()));
  const std::string help = helpText().substr(usageText().size());
  for (const char* command : {"--identify", "--dump", "--save-profile", "--load-profile", "--get",
                              "--set", "--diff", "--list", "--load-rules"}) {
    EXPECT_NE(usageText().find(command), std::string::npos) << command;
    // The trailing space requires the example to name exactly this command, followed by its
    // operands, rather than a longer option with the same start.
    EXPECT_NE(help.find(std::string("    vorn2edit ") + command + " "), std::string::npos)
        << command;
  }
}

// The keys paragraph gives every function key with its letter, as the key legend and the
// help screen write them.
TEST(CommandLine, HelpNamesEveryFunctionKeyWithItsLetter) {
  for (const char* key : {"F1/h", "F2/b", "F3/x", "F4/d", "F5/D", "F7/s", "F8/l", "F9/v", "F10/n",
                          "F11/r", "F12/i"}) {
    // Each "key/letter" pair must appear verbatim in the help text.
    EXPECT_NE(helpText().find(key), std::string::npos) << key;
  }
}

TEST(CommandLine, ScriptJsonRulesAndPartialGoWithTheirCommands) {
  // --partial and the command option may surround the file, and --rules takes its "=" form with
  // "-".
  const CommandLine load = parseCommandLine({"--partial", "g", "--load-rules", "--rules=-"});
  EXPECT_EQ(load.kind, CommandKind::LoadRules);
  EXPECT_EQ(load.rules, "-");
  EXPECT_TRUE(load.partial);
  EXPECT_EQ(load.operands, std::vector<std::string>{"g"});
  // Without --rules the rules member is empty and tests false.
  EXPECT_FALSE(parseCommandLine({"--load-rules", "g"}).rules);
  EXPECT_TRUE(parseCommandLine({"--diff", "a", "b", "--script"}).diffScript);
  // Accepted --json placements: before or after the file, before the command option, and together
  // with --from.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--get", "g", "--json", "p"},
        {"--list", "--json", "g"},
        {"--json", "--diff", "a", "b"},
        {"--get", "g", "--json", "--from", "-"}}) {
    const CommandLine json = parseCommandLine(args);
    // The error is streamed so an unexpected refusal explains itself.
    EXPECT_NE(json.kind, CommandKind::Usage) << json.error;
    EXPECT_TRUE(json.json);
  }
  // Each refused line must give Usage with exactly this message: operand counts, a missing --rules
  // value, modifiers with the wrong command, and pairs of modifiers or commands that conflict.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--load-rules"}, "--load-rules takes one FILE"},
      {{"--load-rules", "g", "d.ini"}, "--load-rules takes one FILE"},
      {{"--load-rules", "g", "--rules"}, "--rules needs a DUMP (or - for standard input)"},
      {{"--load-profile", "g", "--rules", "d"}, "--rules goes with --load-rules"},
      {{"--set", "g", "p=1", "--partial"}, "--partial goes with --load-rules"},
      {{"--get", "g", "p", "--script"}, "--script goes with --diff"},
      {{"--set", "g", "p=1", "--json"}, "--json goes with --get, --list or --diff"},
      {{"--load-rules", "g", "--json"}, "--json goes with --get, --list or --diff"},
      {{"--get", "g", "p", "--raw", "--json"}, "--raw and --json cannot be combined"},
      {{"--diff", "a", "b", "--script", "--json"}, "--script and --json cannot be combined"},
      {{"--load-rules", "g", "--load-profile"},
       "--load-rules and --load-profile cannot be combined"},
  };
  for (const auto& [args, error] : refused) {
    const CommandLine command = parseCommandLine(args);
    EXPECT_EQ(command.kind, CommandKind::Usage) << error;
    EXPECT_EQ(command.error, error);
  }
}

TEST(CommandLine, HelpFitsAnEightyColumnTerminal) {
  const std::string help = helpText();
  // Each pass measures the line from start up to the next newline, then resumes just past that
  // newline.
  for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    // The offending line is printed so an overlong one can be found.
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace vorn
