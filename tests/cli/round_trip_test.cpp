// What --get prints, --set takes back: the raw value of every field that can be written
// (and on the samples the text of every field whose text names one stored value), given
// back as one script, writes every value and changes no byte, on every release and on
// files of odd values.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "builder/game_file_builder.h"
#include "cli/command_line.h"
#include "cli/field_path.h"
#include "model/catalogue.h"
#include "platform/terminal_text.h"
#include "support/command_run.h"
#include "support/game_fixture.h"

namespace vorn {
namespace {

using builder::GameImage;

using Result = testing::CommandResult;

Result run(const std::vector<std::string>& args, const std::string& input = {}) {
  return testing::runCommandLine(args, input);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// Every field in the order "Section/*/*" prints them, section by section.
std::vector<FieldPath> everyField(const Game& game) {
  std::vector<FieldPath> fields;
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    const std::vector<FieldPath> named =
        expandPattern(game, PathPattern{section, std::nullopt, std::nullopt, false});
    fields.insert(fields.end(), named.begin(), named.end());
  }
  return fields;
}

std::string everyFieldPaths() {
  std::string paths;
  for (int section = kFirstSection; section <= kLastSection; ++section) {
    paths += std::string(sectionDef(section).label) + "/*/*\n";
  }
  return paths;
}

bool isReadOnly(const FieldPath& path) {
  return dataType((*sectionDef(path.section).fields)[path.field].type).editor ==
         Editor::ScriptListing;
}

// The "PATH = VALUE" lines of --get as a script of "PATH=VALUE" lines, leaving out the
// fields for which keep says no; how many it holds in count.
std::string assignmentsOf(const Game& game, const std::string& printed,
                          const std::function<bool(const FieldPath&, const std::string&)>& keep,
                          int& count) {
  const std::vector<FieldPath> fields = everyField(game);
  const std::vector<std::string> got = lines(printed);
  EXPECT_EQ(got.size(), fields.size());
  std::string script;
  count = 0;
  for (std::size_t k = 0; k < std::min(got.size(), fields.size()); ++k) {
    const std::string path = gameTextForTerminal(fieldPathText(game, fields[k]));
    EXPECT_TRUE(got[k].starts_with(path + " = ")) << got[k] << " for " << path;
    const std::string value = got[k].substr(path.size() + 3);
    if (!keep(fields[k], value)) continue;
    script += path + "=" + value + "\n";
    ++count;
  }
  return script;
}

void expectRoundTrip(const GameImage& image, bool raw) {
  testing::OpenGame open(image);
  const std::string& path = open.path;
  std::vector<std::string> get = {"--get", path, "--from", "-"};
  if (raw) get.push_back("--raw");
  const Result printed = run(get, everyFieldPaths());
  ASSERT_EQ(printed.status, 0) << printed.err;
  int count = 0;
  const std::string script = assignmentsOf(
      open.game, printed.out,
      [&](const FieldPath& field, const std::string& value) {
        // A string reference shows its string: only --get --raw gives its reference back.
        const bool string =
            dataType((*sectionDef(field.section).fields)[field.field].type).display ==
                Display::Reference &&
            value != "<no reference>";
        // Nor does a text that names no value ("<Invalid>" for an index beyond the list).
        const bool named = value != "<Invalid>" && value != "<Unknown>";
        return !isReadOnly(field) && (raw || (!string && named));
      },
      count);
  const Result set = run({"--set", path, "--from", "-"}, script);
  EXPECT_EQ(set.status, 0);
  EXPECT_EQ(set.err, "vorn2edit: " + std::to_string(count) + " values written, 0 changed\n")
      << set.err.substr(0, 2000);
  EXPECT_EQ(open.bytes(), image.bytes());
}

TEST(RoundTrip, EveryRawValueGivenBackChangesNoByte) {
  for (int version = 0; version < kVersionCount; ++version) {
    SCOPED_TRACE(version);
    expectRoundTrip(builder::makeSampleImage(version), true);
    expectRoundTrip(builder::makeOddImage(version, 5u + static_cast<unsigned>(version)), true);
  }
}

TEST(RoundTrip, EveryValueTextOfTheSamplesGivenBackChangesNoByte) {
  for (int version = 0; version < kVersionCount; ++version) {
    SCOPED_TRACE(version);
    expectRoundTrip(builder::makeSampleImage(version), false);
  }
}

// Read-only fields are refused by name, raw value or text alike; nothing is written.
TEST(RoundTrip, AnAnimationScriptIsRefusedByName) {
  const GameImage image = builder::makeSampleImage();
  testing::OpenGame open(image);
  const std::string field = "Structures/Palace/Anim: Normal";
  const std::string raw = lines(run({"--get", "--raw", open.path, field}).out).at(0);
  const Result set = run({"--set", open.path, field + "=" + raw.substr(raw.find(" = ") + 3)});
  EXPECT_EQ(set.status, 1);
  EXPECT_NE(set.err.find(": \"Anim: Normal\" cannot be set: animation scripts are read-only\n"),
            std::string::npos)
      << set.err;
  EXPECT_EQ(open.bytes(), image.bytes());
}

}  // namespace
}  // namespace vorn
