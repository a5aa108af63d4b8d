// Writes a synthetic sample game file (release 1.07-US unless --release names another;
// invented values) to the path given, so that the editor can be tried without the game.
//
// usage: make_sample [--release KEY] PATH
// Exit status 0 when the file was written, 1 when it could not be, 2 for a usage error (then
// nothing is written).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "builder/game_file_builder.h"
#include "model/versions.h"

namespace {

constexpr std::string_view kDefaultRelease = "1.07-US";

// The index of the release whose key is given, or -1.
int releaseIndex(std::string_view key) {
  for (int index = 0; index < vorn::kVersionCount; ++index) {
    if (vorn::versionCatalogue()[index].key == key) return index;
  }
  return -1;
}

// "DEMO, DEMO-CD, 1.00, 1.07-US, 1.07-EU, 1.07-TB"
std::string releaseKeys() {
  std::string keys;
  for (int index = 0; index < vorn::kVersionCount; ++index) {
    if (!keys.empty()) keys += ", ";
    keys += vorn::versionCatalogue()[index].key;
  }
  return keys;
}

std::string usageText() {
  return "usage: make_sample [--release KEY] PATH\n";
}

std::string helpText() {
  return usageText() +
         "\n"
         "Writes a synthetic game file of Vorn II (invented values, no byte of the real game)\n"
         "to PATH, creating the directories it needs, so that vorn2edit can be tried\n"
         "without the game.\n"
         "\n"
         "  --release KEY  the release to imitate (default " +
         std::string(kDefaultRelease) +
         "), one of:\n"
         "                 " +
         releaseKeys() +
         "\n"
         "  --help         show this text and exit\n"
         "  --             end of options (for a PATH that starts with '-')\n";
}

struct Request {
  enum Kind { Write, Help, Usage } kind = Write;
  int release = releaseIndex(kDefaultRelease);
  std::string path;
  std::string error;  // for Usage
};

Request usageError(std::string message) {
  Request request;
  request.kind = Request::Usage;
  request.error = std::move(message);
  return request;
}

Request parseArguments(const std::vector<std::string>& args) {
  Request request;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      request.kind = Request::Help;
      return request;
    } else if (arg == "--release" || arg.starts_with("--release=")) {
      std::string key;
      if (arg.size() > 9) {
        key = arg.substr(10);
      } else if (i + 1 < args.size()) {
        key = args[++i];
      }
      if (key.empty()) return usageError("--release needs a KEY: one of " + releaseKeys());
      request.release = releaseIndex(key);
      if (request.release < 0) {
        return usageError("no release \"" + key + "\": the keys are " + releaseKeys());
      }
    } else {
      return usageError("unknown option '" + arg + "'");
    }
  }
  if (operands.size() != 1) {
    return usageError(operands.empty() ? "no PATH given" : "only one PATH, please");
  }
  request.path = operands.front();
  return request;
}

// Creates the directories that path needs, then the file.
void writeSample(const Request& request) {
  const std::filesystem::path parent = std::filesystem::path(request.path).parent_path();
  std::error_code error;
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  if (error) {
    throw std::runtime_error("cannot create the directory \"" + parent.string() +
                             "\": " + error.message());
  }
  vorn::builder::makeSampleImage(request.release).writeTo(request.path);
}

}  // namespace

int main(int argc, char** argv) {
  const Request request = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (request.kind) {
    case Request::Help:
      std::fputs(helpText().c_str(), stdout);
      return 0;
    case Request::Usage:
      std::fprintf(stderr, "make_sample: %s\n%s", request.error.c_str(), usageText().c_str());
      return 2;
    case Request::Write:
      break;
  }
  try {
    writeSample(request);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_sample: %s\n", error.what());
    return 1;
  }
  return 0;
}
