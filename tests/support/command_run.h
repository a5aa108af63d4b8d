// Test support: a command of the command line run in-process, with its standard streams
// as strings.
#pragma once

#include <string>
#include <vector>

namespace vorn::testing {

struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

// Parses args as the command line (a usage error fails the test) and runs the command
// with input as its standard input.
CommandResult runCommandLine(const std::vector<std::string>& args, const std::string& input = {});

// The whole file as text; text written to a new file in its own temporary directory.
std::string fileContents(const std::string& path);
std::string writeTextFile(const std::string& name, const std::string& text);

}  // namespace vorn::testing
