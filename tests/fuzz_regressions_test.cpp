// The fuzz targets' checks over their seeds and over every input that once made a target
// fail, so that the properties the fuzzers check hold in every test run as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The corpus and regressions directories are looked up under a fuzz directory next to tests. The
// path comes from this source file's own location, so the inputs are found no matter which
// directory the test runs from.
const fs::path kFuzzDirectory = fs::path(__FILE__).parent_path().parent_path() / "fuzz";

struct FuzzTarget {
  const char* name;
  void (*check)(fuzz::Input);
};

// Makes gtest print a parameter by its target name in failure messages, not as raw bytes.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
  *out << target.name;
}

constexpr FuzzTarget kTargets[] = {
    {"profile_reader", fuzz::checkProfileReader}, {"value_texts", fuzz::checkValueTexts},
    {"set_parser", fuzz::checkSetParser},         {"key_translation", fuzz::checkKeyTranslation},
    {"rules_load", fuzz::checkRulesLoad},
};

// Collects the regular files in corpus/<target> and then in regressions/<target>. A missing
// directory adds nothing, and the order within a directory is whatever the directory iterator
// yields.
std::vector<fs::path> savedInputs(const std::string& target) {
  std::vector<fs::path> files;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path directory = kFuzzDirectory / kind / target;
    if (!fs::is_directory(directory)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  return files;
}

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzRegressions : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzRegressions, SeedsAndSavedCrashesPassTheTargetsChecks) {
  const FuzzTarget& target = GetParam();
  const std::vector<fs::path> inputs = savedInputs(target.name);
  // A target with no saved inputs fails outright instead of passing with nothing checked.
  ASSERT_FALSE(inputs.empty()) << "no seeds under " << (kFuzzDirectory / "corpus" / target.name);
  for (const fs::path& path : inputs) {
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    // An exception thrown for one input is recorded with that input's path, and the loop moves on.
    // Every failing input of a target therefore shows up in a single run.
    try {
      target.check(bytes);
    } catch (const std::exception& e) {
      ADD_FAILURE() << path << ": " << e.what();
    }
  }
}

// Each instance is named after its target, for example
// Targets/FuzzRegressions.SeedsAndSavedCrashesPassTheTargetsChecks/set_parser.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vorn
