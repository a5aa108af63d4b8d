/*
 * Lets tests drive the command-line front end inside the test process: arguments pass through the
 * same parser as a real run and the three standard streams are string streams.
 */
#include "support/command_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "builder/game_file_builder.h"
#include "cli/command_line.h"
#include "support/game_fixture.h"

namespace vorn::testing {

CommandResult runCommandLine(const std::vector<std::string>& args, const std::string& input) {
  const CommandLine command = parseCommandLine(args);
  // EXPECT rather than ASSERT, so a usage error is reported yet the command still runs and its
  // result is returned.
  EXPECT_NE(command.kind, CommandKind::Usage) << command.error;
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = runCommand(command, in, out, err);
  return {status, out.str(), err.str()};
}

std::string fileContents(const std::string& path) {
  const std::vector<std::uint8_t> bytes = builder::readWholeFile(path);
  return {bytes.begin(), bytes.end()};
}

std::string writeTextFile(const std::string& name, const std::string& text) {
  const std::string path = tempPath(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace vorn::testing
