// Test support: what a directory holds, to check that a write left no stray file behind.
#pragma once

#include <string>
#include <vector>

namespace vorn::testing {

// The names in directory, "." and ".." left out, sorted; empty when it cannot be read.
std::vector<std::string> directoryEntries(const std::string& directory);

}  // namespace vorn::testing
