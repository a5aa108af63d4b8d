// Output held back: released whole and in order, whether it stayed in memory or went to the
// temporary file in pieces.
#include "cli/held_output.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vorn {
namespace {

TEST(HeldOutput, ReleasesEverythingInOrder) {
  for (const int lines : {0, 3, 20000}) {
    SCOPED_TRACE(lines);
    HeldOutput held;
    std::string expected;
    for (int k = 0; k < lines; ++k) {
      const std::string line = "Files/#" + std::to_string(k) + "/File size = " +
                               std::string(static_cast<std::size_t>(k % 97), 'x') + "\n";
      held.append(line);
      expected += line;
    }
    std::ostringstream out;
    held.release(out);
    EXPECT_EQ(out.str(), expected);
    held.append("again\n");
    std::ostringstream more;
    held.release(more);
    EXPECT_EQ(more.str(), "again\n");
  }
}

}  // namespace
}  // namespace vorn
