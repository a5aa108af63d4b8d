// Test support: work that could hang the test process (a read that blocks) or need more
// memory than it may have, run in a child process under a deadline and, optionally, a
// limit on its address space.
#pragma once

#include <functional>
#include <string>

namespace vorn::testing {

struct ChildLimits {
  unsigned seconds = 10;              // the child is ended by SIGALRM after this time
  std::size_t extraAddressSpace = 0;  // when not 0: address space beyond what it has at start
};

// Runs work in a child process. Returns "" when work returned true within the limits,
// otherwise what happened ("timed out", "failed", "ended by signal N", "exit status N").
std::string runInChild(const std::function<bool()>& work, const ChildLimits& limits = {});

// True when the tests run under AddressSanitizer, which reserves more address space than
// any limit a test could set.
bool addressSpaceIsUnlimited();

}  // namespace vorn::testing
